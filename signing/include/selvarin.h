/* Selvarin, the MDF-e signing library: signs MDF-e documents and events
 * (enveloped XML signature, RSA-SHA1, with a certificate of the current
 * user's store) and builds the 44-digit access key.
 *
 * Every export returns a 32-bit status: SELVARIN_OK when it completed,
 * SELVARIN_E_UNEXPECTED when it could not (out of memory, a NULL result
 * pointer, a call made from inside another call of this library, or, for
 * fncDVMDFe, a character that is no decimal digit). Its result goes through
 * the trailing pointer, and only with status SELVARIN_OK. Treat any other
 * status as a failure of the call.
 *
 * Texts are UTF-8. A NULL text argument counts as empty text.
 *
 * Calls are serialized: one runs at a time in a process; a call from
 * another thread waits. The signing exports may show the certificate picker
 * and message boxes, modally, on the calling thread: as Qt dialogs in a Qt
 * host, through the mdfe-dialog program installed beside this library in
 * other hosts with a display, and nowhere without one (messages go to
 * standard error and the picker counts as cancelled).
 *
 * Certificates come from the current user's store, the folder
 * ${XDG_DATA_HOME:-$HOME/.local/share}/mdfe/MY/ (one file per certificate,
 * in file-name order). "DefCertificado.res" in the folder of the running
 * program, when present, names the row to take without asking.
 */
#ifndef SELVARIN_H
#define SELVARIN_H

#include <stdint.h>

#include "mdfe_strings.h"

#ifdef __cplusplus
extern "C" {
#endif

#define SELVARIN_OK 0u
#define SELVARIN_E_UNEXPECTED 0x8000FFFFu

/* Results of the signing exports. */
#define SELVARIN_SIGNING_ERROR "-1  Erro durante assinatura da NFe"
#define SELVARIN_CANCELLED "-2  Usuário cancelou a operação de assinatura"
#define SELVARIN_FILE_SIGNED 0
#define SELVARIN_FILE_NOT_SIGNED (-1)
#define SELVARIN_FILE_MISSING (-3)

/* Signs the document held in XML, one line per entry (UTF-8), with the
 * certificate of "DefCertificado.res" or, without that file, the one the
 * user picks. The element signed is the first infMDFe, else the first
 * infEvento; the reference is "#" + its Id attribute.
 *
 * `result` is a string the caller created; it is emptied first, then set to:
 *   - the signed document: the UTF-8 byte-order mark, the declaration
 *     <?xml version="1.0" encoding="utf-8"?> when the document had one, the
 *     document with its new Signature, every line ending in CR LF; XML then
 *     holds the lines of that document;
 *   - SELVARIN_CANCELLED followed by CR LF when the user cancelled the picker;
 *     XML then holds that one line;
 *   - SELVARIN_SIGNING_ERROR for any failure (a document that does not load,
 *     no infMDFe or infEvento, no Id, no usable certificate, a document
 *     already signed with the certificate chosen and unchanged since, as for
 *     fncAssinarXMLPath); XML is left as it was.
 * The caller keeps ownership of XML and result. */
uint32_t fncAssinarXML(mdfe_string_list* XML, mdfe_string* result);

/* As fncAssinarXML with the certificate in row `idx` (0-based) of the
 * store, taken without asking; -1 behaves as fncAssinarXML. */
uint32_t fncAssinarXMLidx(mdfe_string_list* XML, int32_t idx, mdfe_string* result);

/* Signs the document file `Path` in place, with the certificate of
 * "DefCertificado.res" or the one the user picks. *result becomes
 * SELVARIN_FILE_SIGNED (0) when the signed document replaced the file,
 * SELVARIN_FILE_NOT_SIGNED (-1) when the user cancelled or signing failed
 * (the file is left untouched), SELVARIN_FILE_MISSING (-3) when `Path` names
 * no regular file.
 *
 * The file is replaced only when the caller may write it (write access to
 * the file itself, not only to its folder); the new file keeps its mode, and
 * its owner and group where the caller may set them. When another program
 * saves the file during the call, its version stays and the result is -1.
 * An earlier signature of the same element is checked first: one that no
 * longer holds (its digest, or its SignatureValue under the certificate its
 * KeyInfo carries) is replaced by the new one. One that holds is replaced
 * when another certificate is chosen; with the certificate that made it the
 * document is not signed again (-1, the file untouched), after the picker
 * when the call shows it. The reason for such a -1, as for a file that
 * could not be written (a full disk, say), is shown in a message box when
 * the call shows the picker, and written to standard error as one line
 * otherwise. */
uint32_t fncAssinarXMLPath(const char* Path, int32_t* result);

/* As fncAssinarXMLPath with the certificate in row `idx`; -1 behaves as
 * fncAssinarXMLPath. */
uint32_t fncAssinarXMLPathidx(const char* Path, int32_t idx, int32_t* result);

/* The access key cUF + AAMM + CNPJ + mod + serie + nMDF + tpEmis + cMDF,
 * followed by its check digit when DV is not 0, or the text of the first
 * field that is wrong ("-2  ERRO: ..." to "-10 ERRO: ..."; "-1 ERRO: ..." for
 * any other failure). Nothing is padded: pass nMDF as 9 digits, cMDF as 8,
 * serie as 3, tpEmis as 1 and the CNPJ as its 14 digits.
 *
 * *result points to text of the library, valid until this thread's next
 * call of fncGeraChave_v100; copy it at once. */
uint32_t fncGeraChave_v100(const char* cUF, const char* AAMM, const char* CNPJ, const char* mod,
                           const char* serie, const char* nMDF, const char* tpEmis, const char* cMDF,
                           uint8_t DV, const char** result);

/* The modulo-11 check digit of `key` (the first 43 digits of an access
 * key), one character; "0" for empty text. A character that is no decimal
 * digit gives SELVARIN_E_UNEXPECTED. *result is valid until this thread's
 * next call of fncDVMDFe. */
uint32_t fncDVMDFe(const char* key, const char** result);

#ifdef __cplusplus
}
#endif

#endif
