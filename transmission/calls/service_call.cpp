#include "transmission/calls/service_call.h"

#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/files.h"
#include "platform/strings/text_lines.h"
#include "transmission/transport/before_post.h"
#include "transmission/transport/proxy_config.h"
#include "transmission/webservices/message_file.h"
#include "transmission/webservices/reply_decoding.h"
#include "transmission/webservices/soap_envelope.h"
#include "transmission/webservices/utf8_bom.h"
#include "xmlsig/core/text.h"

namespace mdfe::transmission {

namespace {

using platform::JoinLines;
using platform::SplitLines;

// The transport of one call, with the proxy of "proxy_config.res" when it names one.
void SetUp(THTTPReqResp& transport, const Endpoint& endpoint, bool bIgnoreInvalidCerts,
           const CallSettings& settings) {
  transport.OnBeforePost = HTTPReqRespBeforePost;
  transport.UseUTF8InHeader = true;
  transport.IgnoreInvalidCerts = bIgnoreInvalidCerts;
  transport.URL = endpoint.url;
  transport.SoapAction = endpoint.soapAction;
  transport.Settings = settings.transport;
  std::string proxy, userName, password;
  bool passwordIgnored = false;
  if (fncCarregaProxyConfig(proxy, userName, password, &passwordIgnored, &transport.ProxyConfigProblem)) {
    transport.Proxy = proxy;
    transport.UserName = userName;
    transport.Password = password;
    transport.ProxyPasswordIgnored = passwordIgnored;
  }
  if (!password.empty()) explicit_bzero(password.data(), password.size());
}

// What one call came to: the result element, the raw exchange, or an error text.
struct Outcome {
  enum Kind { Element, Raw, Error } kind;
  std::string text;
};

Outcome Transmit(Service service, std::string_view XML, int iUF, int iTipo, std::string_view versaoDados, bool bRaw,
                 bool bIgnoreInvalidCerts, const CallSettings& settings) {
  EndpointTable table;
  switch (fncCarregaWebServices(iUF, iTipo, table, settings.hosts)) {
    case kUnknownEnvironment: return {Outcome::Error, std::string(kUnknownEnvironmentText)};
    case kUnknownState: return {Outcome::Error, std::string(kUnknownStateText)};
    default: break;
  }
  // The envelope says UTF-8: a message in another encoding would reach the
  // authorizer as other characters than the caller's.
  if (!IsValidUtf8(XML)) return {Outcome::Error, std::string(kTransmissionErrorPrefix).append(kMessageNotUtf8)};
  const Endpoint& endpoint = table[service];
  const std::u16string envelope = fncMontaEnvelopeSOAP(sv::Utf8ToU16(endpoint.namespaceUri),
                                                       sv::Utf8ToU16(MessageForEnvelope(XML)), iUF,
                                                       sv::Utf8ToU16(versaoDados));
  // The request as a string list writes it: every line followed by CR LF.
  const std::string request = JoinLines(SplitLines(sv::U16ToUtf8(envelope)));

  THTTPReqResp transport;
  SetUp(transport, endpoint, bIgnoreInvalidCerts, settings);
  std::string exchange = request;
  transport.Execute(request, exchange);

  if (!bRaw) {
    // Looked for in the reply only: the request may name the element too.
    const std::string_view reply = std::string_view(exchange).substr(request.size());
    if (const auto element = ExtractResultElement(reply, Definition(service).resultElement))
      return {Outcome::Element, std::string(kReplyDeclaration) + *element};
  }
  return {Outcome::Raw, std::move(exchange)};
}

Outcome TransmitOrError(Service service, std::string_view XML, int iUF, int iTipo, std::string_view versaoDados,
                        bool bRaw, bool bIgnoreInvalidCerts, const CallSettings& settings) {
  try {
    return Transmit(service, XML, iUF, iTipo, versaoDados, bRaw, bIgnoreInvalidCerts, settings);
  } catch (const std::exception& e) {
    return {Outcome::Error, std::string(kTransmissionErrorPrefix) + e.what()};
  } catch (...) {
    return {Outcome::Error, std::string(kTransmissionErrorPrefix) + "falha desconhecida."};
  }
}

// Checks, before anything is sent, that the reply can go to `out`, so that a
// reply (a batch's receipt) is never lost for want of a place to write it:
// not the message file itself (the same device and inode, also through a
// link or a second name), and an existing file only where the writer's rule
// lets it be replaced. Then an existing `out` is removed, so that a reply
// file of an earlier call never passes for this call's; a link there is
// removed, not followed. Returns the new file the reply is to be, or nothing
// when it may not be; raises platform::FileError likewise.
std::optional<platform::WriteTarget> MakeWayForTheReply(const std::filesystem::path& in,
                                                        const std::filesystem::path& out) {
  if (out.empty()) return std::nullopt;
  struct stat found{};
  const bool exists = ::lstat(out.c_str(), &found) == 0;
  if (exists && !S_ISLNK(found.st_mode)) {
    struct stat message{};
    if (!in.empty() && ::stat(in.c_str(), &message) == 0 && message.st_dev == found.st_dev &&
        message.st_ino == found.st_ino)
      return std::nullopt;
    platform::CheckWriteTarget(out, platform::LinkPolicy::Follow);
  }
  if (exists && ::unlink(out.c_str()) != 0) return std::nullopt;
  return platform::CheckWriteTarget(out, platform::LinkPolicy::Refuse);
}

}  // namespace

std::string TransmitText(Service service, std::string_view XML, int iUF, int iTipo, std::string_view versaoDados,
                         bool bRaw, bool bIgnoreInvalidCerts, const CallSettings& settings) {
  Outcome outcome = TransmitOrError(service, XML, iUF, iTipo, versaoDados, bRaw, bIgnoreInvalidCerts, settings);
  // A text result ends at its first NUL: the caller would get a reply cut short.
  if (outcome.kind == Outcome::Raw && outcome.text.find('\0') != std::string::npos)
    return std::string(kTransmissionErrorPrefix).append(kReplyHoldsNul);
  return std::move(outcome.text);
}

int TransmitFile(Service service, std::string_view pInFile, std::string_view pOutFile, int iUF, int iTipo,
                 std::string_view versaoDados, bool bRaw, bool bIgnoreInvalidCerts, const CallSettings& settings) {
  namespace fs = std::filesystem;
  const fs::path in(pInFile), out(pOutFile);
  std::optional<platform::WriteTarget> replyFile;
  try {
    replyFile = MakeWayForTheReply(in, out);
  } catch (...) {
    return kFileFailed;
  }
  if (!replyFile) return kFileFailed;
  std::error_code ec;
  if (in.empty() || !fs::is_regular_file(in, ec)) return kInputMissing;
  try {
    // Read as the XML it is, whatever encoding it declares; sent as UTF-8.
    const std::optional<std::string> text = DecodeMessageFile(platform::ReadWholeFile(in, platform::kDocumentFile));
    if (!text) return kFileFailed;
    const std::string message = JoinLines(SplitLines(*text));
    // The file takes the whole exchange, whatever octets the reply holds.
    const Outcome outcome =
        TransmitOrError(service, message, iUF, iTipo, versaoDados, bRaw, bIgnoreInvalidCerts, settings);
    if (outcome.text.empty()) return kFileFailed;
    std::vector<std::string> lines = SplitLines(outcome.text);
    int result = kReplyWritten;
    if (outcome.kind == Outcome::Error)
      result = kErrorTextWritten;
    else
      fncConverteUTF8BOM(lines);
    platform::WriteFileAtomic(*replyFile, JoinLines(lines));
    return result;
  } catch (...) {
    return kFileFailed;
  }
}

}  // namespace mdfe::transmission
