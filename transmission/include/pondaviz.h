/* Pondaviz, the MDF-e transmission library: sends one message of the MDF-e
 * web services to the tax authority's authorizer over HTTPS, with a
 * certificate of the current user's store as the TLS client certificate,
 * and hands back the service's reply.
 *
 * Every web service has two exports: a text one, which takes the message and
 * returns the reply as text, and a file one, which reads the message from a
 * file and writes the reply to a file. Their parameters:
 *
 *   pXML          the message (UTF-8 XML): enviMDFe, consReciMDFe,
 *                 consSitMDFe, consStatServMDFe, eventoMDFe or
 *                 consMDFeNaoEnc. A text that is not valid UTF-8 is not
 *                 sent (PONDAVIZ_ERROR_PREFIX and a sentence saying so). A
 *                 leading byte-order mark, XML declaration and the blanks
 *                 around it are dropped; nothing else is changed, escaped
 *                 or checked.
 *   pInFile       the message file (file exports), read as the XML it is:
 *                 its byte-order mark and its declaration say its encoding
 *                 (UTF-8 when neither does; UTF-16, ISO-8859-1,
 *                 windows-1252 and the others the XML engine reads), and it
 *                 is sent in UTF-8. A file over 256 MiB, or whose first
 *                 character past its byte-order mark and blanks is not "<"
 *                 (an error text of an earlier call, a file of zeros), is
 *                 refused before it is read
 *   pOutFile      the reply file (file exports)
 *   iUF           the state's two-digit IBGE code (cUF): 11-17, 21-29,
 *                 31-33, 35, 41-43, 50-53. Every state is served by the
 *                 same authorizer.
 *   iTipo         1 production ("mdfe.svrs.rs.gov.br"),
 *                 2 homologation ("mdfe-homologacao.svrs.rs.gov.br")
 *   pVersaoDados  the versaoDados header element, sent as it is ("3.00")
 *   bRaw          nonzero: return the raw exchange
 *   bIgnoreInvalidCerts
 *                 nonzero: take a server certificate whose host name or
 *                 dates are invalid (its chain is still checked; a note on
 *                 standard error says so)
 *
 * Booleans are 32-bit values of which only the low octet counts (0x100 is
 * false). A NULL text counts as empty text.
 *
 * The text exports return a NUL-terminated UTF-8 text owned by the library,
 * valid until the same thread's next call into the library; copy it at once.
 * It is one of:
 *   - <?xml version="1.0" encoding="utf-8"?> followed by the service's
 *     result element, taken from the reply as well-formed UTF-8 XML (as
 *     markup in the SOAP body, or escaped as the text of the operation's
 *     result, which is then unescaped once); what is cut out is loaded as a
 *     document of its own under the strict reading of the signing library,
 *     and an element that does not load (a character XML forbids, an end
 *     tag inside a quoted attribute value that cut it short) is no result;
 *   - the raw exchange: the request as posted (the SOAP 1.2 envelope, every
 *     line ending in CR LF), then the reply body as received; when bRaw is
 *     set, or when the reply does not hold the result element as above. A
 *     raw exchange that holds a NUL octet cannot travel in a text: the
 *     result is then PONDAVIZ_ERROR_PREFIX and a sentence saying so (the
 *     file exports write it whole);
 *   - an error text beginning with "-": PONDAVIZ_UNKNOWN_ITIPO,
 *     PONDAVIZ_UNKNOWN_IUF (iTipo is checked first), or PONDAVIZ_ERROR_PREFIX
 *     followed by the reason (no connection, TLS, proxy, timeout, an HTTP
 *     status of 300 or more other than 500, a reply of type text/html or
 *     text/plain, a reply sent compressed, a reply over 16 MiB, a reply cut
 *     short, no client certificate). Where the user can act, the reason
 *     begins with a Portuguese sentence saying what to do (the server
 *     refused the client certificate, with a TLS alert or with HTTP 400 or
 *     403 after asking for it; the row picked has a key that cannot be
 *     used, and the store's reason; the server's chain is not trusted,
 *     naming the trust folder; the server's certificate is outside its
 *     dates; its name is not the server's; the proxy asks for credentials,
 *     refused those sent, closed before they could be sent, offers only
 *     schemes they cannot serve, or the password of "proxy_config.res" was
 *     not used; the proxy cannot be reached, naming its address, or cannot
 *     reach or does not allow the authority; the authority's name is not
 *     found without a proxy; a timeout), and libcurl's and OpenSSL's own
 *     text follows after " Detalhe: ". When "proxy_config.res" is there and
 *     was not used, a sentence saying why ends the text.
 *
 * The file exports first check that the reply can go to pOutFile, and
 * return PONDAVIZ_FILE_FAILED at once, with nothing sent and both files as
 * they were, when pOutFile is empty, is pInFile itself (the same name, a
 * second name of the same file, or a pInFile that is a symbolic link to
 * pOutFile), is an existing file the caller may not replace (not a regular
 * file, not writable, in a folder where no file can be made), or lies in a
 * folder that is missing or where no file can be made. Then they remove an
 * existing pOutFile (a symbolic link there is removed, not followed: a
 * pOutFile that is a link to pInFile goes, and the message stays as it was)
 * and return
 *   PONDAVIZ_FILE_WRITTEN (0)       the reply (element or the whole raw
 *                                   exchange) is in pOutFile as UTF-8 behind a
 *                                   byte-order mark (a raw exchange that is
 *                                   not valid UTF-8 is written as it is,
 *                                   without the mark);
 *   PONDAVIZ_FILE_INPUT_MISSING (-1) pInFile names no file; no pOutFile;
 *   PONDAVIZ_FILE_ERROR_WRITTEN (-2) pOutFile holds the error text;
 *   PONDAVIZ_FILE_FAILED (-3)       the message could not be read, was
 *                                   refused (over 256 MiB, not beginning
 *                                   with "<") or is not what its encoding
 *                                   says (nothing is sent), pOutFile failed
 *                                   the checks above (nothing is sent), or
 *                                   the reply could not be written; no
 *                                   pOutFile.
 * Every line of pOutFile ends in CR LF; it is written whole or not at all.
 *
 * A SOAP fault (HTTP 500) is read like any reply.
 *
 * The client certificate. The row named by "DefCertificado.res" in the
 * folder of the running program (shared with the signing library), else the
 * one the user picks in the certificate picker, of the store
 * ${XDG_DATA_HOME:-$HOME/.local/share}/mdfe/MY/ (one file per certificate,
 * in file-name order). It goes with its chain: the certificates its file
 * holds after it (an A1 export carries its AC intermediates), or, when it
 * holds none, its issuers found among the store's rows without a key and
 * the trusted certificates. The picker and its messages are shown modally on the
 * calling thread: as Qt dialogs in a Qt host, through the mdfe-dialog program
 * beside this library in other hosts with a display, and nowhere without one
 * (messages go to standard error and the picker counts as cancelled). When
 * no certificate is chosen, or the row has no private key, nothing is sent:
 * the result is PONDAVIZ_ERROR_PREFIX followed by the message the user saw.
 *
 * The server certificate is checked against the system's trust store and
 * the certificate files (*.crt, *.cer, *.der, *.pem) of
 * ${XDG_DATA_HOME:-$HOME/.local/share}/mdfe/CA/: a file holding a
 * "-----BEGIN CERTIFICATE-----" line is PEM of one or more certificates, any
 * other must be exactly one DER certificate; a file that cannot be used is
 * named on standard error. These are read once for the process and again
 * only when one of them (or the system's bundle or folder) changes.
 *
 * The proxy. "proxy_config.res" in the folder of the running program, three
 * lines: the proxy (host:port, or "http=host:3128;https=host:3128" as
 * Windows settings write it, of which the https entry counts), the user
 * name, the password. They go to the proxy only, never to the server, and
 * only when it asks for them, in the scheme it asks for: Basic, Digest or
 * NTLM when the file gives them, and also Negotiate (a domain ticket) when
 * it does not. A proxy that closes the connection after its 407 is asked
 * once more on a new connection. The password is used only when the file
 * has no group or other permission bits (chmod 600); otherwise the proxy is
 * used without it and a note on standard error names the file. Without the
 * file, or with a blank first line, the system's settings apply
 * (https_proxy, no_proxy); so they do with a file that cannot be used
 * (unreadable, fewer than three lines, no https entry), which a note on
 * standard error names.
 *
 * Every call opens its own connection: connect timeout 30 s, whole call
 * 120 s. No compression is asked for. Calls are serialized: one runs at a time in a process and a call
 * from another thread waits. A call made from inside a running call (a Qt
 * host's event loop while the picker is open) returns PONDAVIZ_CALL_RUNNING,
 * or PONDAVIZ_FILE_FAILED from a file export.
 */
#ifndef PONDAVIZ_H
#define PONDAVIZ_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PONDAVIZ_ERROR_PREFIX "-1 ERRO: Exception disparada durante transmissão. Mensagem: "
#define PONDAVIZ_UNKNOWN_ITIPO "-3 ERRO: Valor do parâmetro iTipo desconhecido pela Pondaviz.dll"
#define PONDAVIZ_UNKNOWN_IUF "-4 ERRO: Valor do parâmetro iUF desconhecido pela Pondaviz.dll"
#define PONDAVIZ_CALL_RUNNING PONDAVIZ_ERROR_PREFIX "Outra chamada da Pondaviz está em andamento."

#define PONDAVIZ_FILE_WRITTEN 0
#define PONDAVIZ_FILE_INPUT_MISSING (-1)
#define PONDAVIZ_FILE_ERROR_WRITTEN (-2)
#define PONDAVIZ_FILE_FAILED (-3)

/* MDFeRecepcao: sends an enviMDFe batch; the result element is retEnviMDFe. */
const char* fncMDFeRecepcao(const char* pXML, int32_t iUF, int32_t iTipo, const char* pVersaoDados, int32_t bRaw,
                            int32_t bIgnoreInvalidCerts);
/* fncMDFeRecepcao from pInFile to pOutFile. */
int32_t fncMDFeRecepcaoPath(const char* pInFile, const char* pOutFile, int32_t iUF, int32_t iTipo,
                            const char* pVersaoDados, int32_t bRaw, int32_t bIgnoreInvalidCerts);

/* MDFeRetRecepcao: queries a batch receipt (consReciMDFe); the result element
 * is the operation's result, mdfeRetRecepcaoResult, with the retConsReciMDFe
 * inside. */
const char* fncMDFeRetRecepcao(const char* pXML, int32_t iUF, int32_t iTipo, const char* pVersaoDados, int32_t bRaw,
                               int32_t bIgnoreInvalidCerts);
/* fncMDFeRetRecepcao from pInFile to pOutFile. */
int32_t fncMDFeRetRecepcaoPath(const char* pInFile, const char* pOutFile, int32_t iUF, int32_t iTipo,
                               const char* pVersaoDados, int32_t bRaw, int32_t bIgnoreInvalidCerts);

/* MDFeConsulta: queries the situation of an MDF-e (consSitMDFe); the result
 * element is retConsSitMDFe. */
const char* fncMDFeConsulta(const char* pXML, int32_t iUF, int32_t iTipo, const char* pVersaoDados, int32_t bRaw,
                            int32_t bIgnoreInvalidCerts);
/* fncMDFeConsulta from pInFile to pOutFile. */
int32_t fncMDFeConsultaPath(const char* pInFile, const char* pOutFile, int32_t iUF, int32_t iTipo,
                            const char* pVersaoDados, int32_t bRaw, int32_t bIgnoreInvalidCerts);

/* MDFeStatusServico: queries the service status (consStatServMDFe); the
 * result element is retConsStatServMDFe. */
const char* fncMDFeStatusServico(const char* pXML, int32_t iUF, int32_t iTipo, const char* pVersaoDados,
                                 int32_t bRaw, int32_t bIgnoreInvalidCerts);
/* fncMDFeStatusServico from pInFile to pOutFile. */
int32_t fncMDFeStatusServicoPath(const char* pInFile, const char* pOutFile, int32_t iUF, int32_t iTipo,
                                 const char* pVersaoDados, int32_t bRaw, int32_t bIgnoreInvalidCerts);

/* MDFeRecepcaoEvento: sends an event (eventoMDFe); the result element is
 * retEventoMDFe. */
const char* fncMDFeRecepcaoEvento(const char* pXML, int32_t iUF, int32_t iTipo, const char* pVersaoDados,
                                  int32_t bRaw, int32_t bIgnoreInvalidCerts);
/* fncMDFeRecepcaoEvento from pInFile to pOutFile. */
int32_t fncMDFeRecepcaoEventoPath(const char* pInFile, const char* pOutFile, int32_t iUF, int32_t iTipo,
                                  const char* pVersaoDados, int32_t bRaw, int32_t bIgnoreInvalidCerts);

/* MDFeConsNaoEnc: queries the MDF-e not yet closed (consMDFeNaoEnc); the
 * result element is retConsMDFeNaoEnc. */
const char* fncMDFeConsNaoEnc(const char* pXML, int32_t iUF, int32_t iTipo, const char* pVersaoDados, int32_t bRaw,
                              int32_t bIgnoreInvalidCerts);
/* fncMDFeConsNaoEnc from pInFile to pOutFile. */
int32_t fncMDFeConsNaoEncPath(const char* pInFile, const char* pOutFile, int32_t iUF, int32_t iTipo,
                              const char* pVersaoDados, int32_t bRaw, int32_t bIgnoreInvalidCerts);

#ifdef __cplusplus
}
#endif

#endif /* PONDAVIZ_H */
