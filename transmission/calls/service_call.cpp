#include "transmission/calls/service_call.h"

#include <string.h>

#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files/files.h"
#include "signing/mainform/text_lines.h"
#include "transmission/transport/before_post.h"
#include "transmission/transport/proxy_config.h"
#include "transmission/webservices/reply_decoding.h"
#include "transmission/webservices/soap_envelope.h"
#include "transmission/webservices/utf8_bom.h"
#include "xmlsig/core/text.h"

namespace mdfe::transmission {

namespace {

using signing::JoinLines;
using signing::SplitLines;

// The transport of one call, with the proxy of "proxy_config.res" when it names one.
void SetUp(THTTPReqResp& transport, const TEndpoint& endpoint, bool bIgnoreInvalidCerts,
           const CallSettings& settings) {
  transport.OnBeforePost = HTTPReqRespBeforePost;
  transport.UseUTF8InHeader = true;
  transport.IgnoreInvalidCerts = bIgnoreInvalidCerts;
  transport.URL = endpoint.url;
  transport.SoapAction = endpoint.soapAction;
  transport.Settings = settings.transport;
  std::string proxy, userName, password;
  if (fncCarregaProxyConfig(proxy, userName, password)) {
    transport.Proxy = proxy;
    transport.UserName = userName;
    transport.Password = password;
  }
  if (!password.empty()) explicit_bzero(password.data(), password.size());
}

std::string Transmit(TService service, std::string_view XML, int iUF, int iTipo, std::string_view versaoDados,
                     bool bRaw, bool bIgnoreInvalidCerts, const CallSettings& settings) {
  TEndpointTable table;
  switch (fncCarregaWebServices(iUF, iTipo, table, settings.hosts)) {
    case kUnknownEnvironment: return std::string(kUnknownEnvironmentText);
    case kUnknownState: return std::string(kUnknownStateText);
    default: break;
  }
  const TEndpoint& endpoint = table[service];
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
      return std::string(kReplyDeclaration) + *element;
  }
  return exchange;
}

}  // namespace

std::string TransmitText(TService service, std::string_view XML, int iUF, int iTipo, std::string_view versaoDados,
                         bool bRaw, bool bIgnoreInvalidCerts, const CallSettings& settings) {
  try {
    return Transmit(service, XML, iUF, iTipo, versaoDados, bRaw, bIgnoreInvalidCerts, settings);
  } catch (const std::exception& e) {
    return std::string(kTransmissionErrorPrefix) + e.what();
  } catch (...) {
    return std::string(kTransmissionErrorPrefix) + "falha desconhecida.";
  }
}

int TransmitFile(TService service, std::string_view pInFile, std::string_view pOutFile, int iUF, int iTipo,
                 std::string_view versaoDados, bool bRaw, bool bIgnoreInvalidCerts, const CallSettings& settings) {
  namespace fs = std::filesystem;
  const fs::path in(pInFile), out(pOutFile);
  std::error_code ec;
  // A reply file of an earlier call never passes for this call's.
  if (!out.empty()) {
    const fs::file_status status = fs::symlink_status(out, ec);
    if (fs::exists(status) && !fs::is_directory(status) && !fs::remove(out, ec)) return kFileFailed;
  }
  if (in.empty() || !fs::is_regular_file(in, ec)) return kInputMissing;
  try {
    const std::string message = JoinLines(SplitLines(platform::ReadWholeFile(in)));
    const std::string reply = TransmitText(service, message, iUF, iTipo, versaoDados, bRaw, bIgnoreInvalidCerts,
                                           settings);
    if (reply.empty()) return kFileFailed;
    std::vector<std::string> lines = SplitLines(reply);
    int result = kReplyWritten;
    if (JoinLines(lines).starts_with('-'))
      result = kErrorTextWritten;
    else
      fncConverteUTF8BOM(lines);
    platform::WriteFileAtomic(out, JoinLines(lines));
    return result;
  } catch (...) {
    return kFileFailed;
  }
}

}  // namespace mdfe::transmission
