// One web-service call of the transmission library, as each of its twelve
// exports makes it: the text flow (message in, extracted element, raw
// exchange or error text out) and the file flow over it.
#pragma once

#include <string>
#include <string_view>

#include "transmission/transport/http_req_resp.h"
#include "transmission/webservices/web_services.h"

namespace mdfe::transmission {

inline constexpr std::string_view kTransmissionErrorPrefix =
    "-1 ERRO: Exception disparada durante transmissão. Mensagem: ";
inline constexpr std::string_view kUnknownEnvironmentText =
    "-3 ERRO: Valor do parâmetro iTipo desconhecido pela Pondaviz.dll";
inline constexpr std::string_view kUnknownStateText = "-4 ERRO: Valor do parâmetro iUF desconhecido pela Pondaviz.dll";
inline constexpr std::string_view kReplyDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
// After kTransmissionErrorPrefix: a text message that is not UTF-8, and a
// reply that a text result cannot carry.
inline constexpr std::string_view kMessageNotUtf8 =
    "A mensagem não está em UTF-8 válido e não foi enviada: passe o XML em UTF-8.";
inline constexpr std::string_view kReplyHoldsNul =
    "A resposta do servidor contém um caractere NUL, que não cabe num texto de resultado; as exportações para "
    "arquivo (...Path) gravam a troca inteira.";

// Results of the file flow.
inline constexpr int kReplyWritten = 0;
inline constexpr int kInputMissing = -1;
inline constexpr int kErrorTextWritten = -2;
inline constexpr int kFileFailed = -3;

// What the exports fix and the tests of the core may change.
struct CallSettings {
  AuthorizerHosts hosts;
  TransportSettings transport;
};

// Sends `XML` (UTF-8) to the service of state iUF in environment iTipo and
// returns: kReplyDeclaration followed by the service's result element (well
// formed, in UTF-8); the raw exchange (the request as posted, then the reply
// body as received) when bRaw is set or the reply body does not hold the
// element; or an error text beginning with "-" (an XML that is not UTF-8 is
// not sent; a raw exchange holding a NUL octet is kReplyHoldsNul). Never
// raises.
std::string TransmitText(Service service, std::string_view XML, int iUF, int iTipo, std::string_view versaoDados,
                         bool bRaw, bool bIgnoreInvalidCerts, const CallSettings& settings = {});

// First checks that the reply can go to pOutFile: kFileFailed at once, with
// nothing sent and both files as they were, when pOutFile is pInFile itself
// (the same device and inode), an existing pOutFile the user may not replace
// (not a regular file, not writable, in a folder that takes no new file), or
// in a folder that is missing or takes no new file. Then removes an existing
// pOutFile (a link there, not what it points at), reads the message from
// pInFile as the XML it is (its mark and declaration name its encoding) and
// sends it as UTF-8, then writes what the call came to in pOutFile: an error
// text unchanged (kErrorTextWritten), anything else, the whole raw exchange
// whatever octets it holds, as UTF-8 behind a byte-order mark
// (kReplyWritten); every line ends in CR LF. kInputMissing when pInFile names
// no file, kFileFailed when the message cannot be read or decoded (nothing is
// sent) or the reply cannot be written; then no pOutFile is left.
int TransmitFile(Service service, std::string_view pInFile, std::string_view pOutFile, int iUF, int iTipo,
                 std::string_view versaoDados, bool bRaw, bool bIgnoreInvalidCerts, const CallSettings& settings = {});

}  // namespace mdfe::transmission
