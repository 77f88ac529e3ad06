/*
 * Builds and posts one SOAP request. Execute puts the default headers into an HttpRequest, lets
 * the OnBeforePost hook rewrite them and bind the client identity, and stops if the request was
 * cancelled or has no identity. It then hands everything to platform::PostHttps and turns each
 * kind of failure into a TransportError. FailureText and ProxyRefusal word the failures of the
 * exchange itself, naming the proxy settings file where the proxy is concerned. Every message goes
 * out through Fail, which appends ProxyConfigProblem.
 */
#include "transmission/transport/http_req_resp.h"

#include <string.h>

#include "transmission/transport/client_certificate_texts.h"
#include "transmission/transport/notes.h"
#include "transmission/transport/proxy_config.h"
#include "xmlsig/core/text.h"

namespace mdfe::transmission {

namespace {

// Lowers ASCII letters only; every other byte, UTF-8 bytes included, passes through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Takes everything before the first colon, so a line without a colon is its own name.
std::string_view HeaderName(std::string_view line) { return line.substr(0, line.find(':')); }

// "text/html; charset=..." and the like: SOAP never comes in these.
bool IsPlainTextOrHtml(std::string_view contentType) {
  // Drops parameters after ';' and removes blanks, so " Text/HTML ; charset=x" compares as
  // "text/html".
  const std::string_view type = contentType.substr(0, contentType.find(';'));
  std::string lower;
  for (const char c : type)
    if (c != ' ' && c != '\t') lower.push_back(Lower(c));
  return lower == "text/plain" || lower == "text/html";
}

}  // namespace

void HttpRequest::HttpAddRequestHeaders(std::string_view line, bool replace) {
  if (replace) {
    // Only the first header with a matching name is replaced, in its place; any later duplicates
    // stay.
    for (std::string& header : headers_) {
      if (sv::SameTextAscii(HeaderName(header), HeaderName(line))) {
        header = std::string(line);
        return;
      }
    }
  }
  headers_.emplace_back(line);
}

bool HttpRequest::SetClientCertificate(const sv::TSvX509Certificate& certificate, std::vector<sv::Octets> chain,
                                       std::vector<sv::Octets> issuers) {
  std::shared_ptr<const sv::PrivateKeyOperation> key = certificate.PrivateKey();
  // A key and a DER encoding are both required; on false, identity_ keeps whatever it held.
  if (!key || certificate.EncodedOctets().empty()) return false;
  identity_ = platform::HttpsClientIdentity{certificate.EncodedOctets(), std::move(chain), std::move(issuers),
                                            std::move(key)};
  return true;
}

THTTPReqResp::~THTTPReqResp() {
  // Zeroes the password bytes before the string's storage is released.
  if (!Password.empty()) explicit_bzero(Password.data(), Password.size());
}

void THTTPReqResp::Execute(std::string_view request, std::string& response) {
  HttpRequest prepared;
  // Both defaults are appended with replace off, so the hook receives SOAPAction first and
  // Content-Type second, and can replace either in place.
  prepared.HttpAddRequestHeaders("SOAPAction: \"" + SoapAction + "\"", false);
  prepared.HttpAddRequestHeaders(UseUTF8InHeader ? "Content-Type: text/xml; charset=utf-8" : "Content-Type: text/xml",
                                 false);
  // Only the hook can bind an identity, so without a hook the check below always throws.
  if (OnBeforePost) OnBeforePost(*this, prepared);
  // Cancellation is checked before the identity so that the hook's own message is what the caller
  // sees.
  if (prepared.Cancelled()) throw TransportError(*prepared.Cancelled());
  if (!prepared.ClientIdentity()) throw TransportError(std::string(kClientCertificateNotSet));

  if (IgnoreInvalidCerts)
    Note("bIgnoreInvalidCerts: o certificado do servidor é aceito mesmo com nome ou validade inválidos; a cadeia de "
         "certificação continua sendo conferida.");

  platform::HttpsRequest post;
  post.url = URL;
  post.headers = prepared.Headers();
  post.body = std::string(request);
  // Points into prepared, which lives until Execute returns and so outlives the post.
  post.clientIdentity = &*prepared.ClientIdentity();
  post.waiveHostNameAndDates = IgnoreInvalidCerts;
  // Holds its own copy of the password, which is wiped on both paths: in the catch before Fail
  // throws, and after a completed call otherwise.
  platform::HttpsProxy proxy{Proxy, UserName, Password};
  if (!Proxy.empty()) post.proxy = &proxy;
  post.limits = Settings.limits;
  post.connectTo = Settings.connectTo;
  post.trustFolder = Settings.trustFolder;
  post.note = [](const std::string& note) { Note(note); };

  platform::HttpsReply reply;
  try {
    reply = platform::PostHttps(post);
  } catch (const platform::HttpsError& e) {
    if (!proxy.password.empty()) explicit_bzero(proxy.password.data(), proxy.password.size());
    Fail(FailureText(e) + " - URL:" + URL + " - SOAPAction:" + SoapAction);
  }
  if (!proxy.password.empty()) explicit_bzero(proxy.password.data(), proxy.password.size());

  // A 500 passes because SOAP faults arrive with it. For example, 200 and 500 go on, while 302 and
  // 404 fail here.
  if (reply.status >= 300 && reply.status != 500) {
    const std::string status = reply.reason + " (" + std::to_string(reply.status) + ") - '" + URL + "'";
    // Servers that want a certificate they did not get, or do not trust,
    // answer so at the HTTP level (400, 403) once they have asked for it.
    if ((reply.status == 400 || reply.status == 403) && reply.clientCertificateRequested)
      Fail("O servidor recusou o certificado do cliente: " + std::string(platform::kClientCertificateAdvice) + " " +
           status);
    // Reached only when no certificate request was seen, because the branch above throws first for
    // a 400 or 403 after a request.
    if (reply.status == 403)
      Fail("O servidor negou o acesso sem ter pedido o certificado do cliente, que a autoridade pode exigir: confira "
           "se o endereço do serviço é o da autoridade e se o certificado escolhido é o da empresa. " +
           status);
    Fail(status);
  }
  // Only text/plain and text/html are refused; an empty or any other type is read as SOAP.
  if (IsPlainTextOrHtml(reply.contentType))
    Fail("Received content of invalid Content-Type setting: " + reply.contentType + " - SOAP expects \"text/xml\"");
  // "identity" is compared regardless of case; any other encoding fails, because the body is not
  // decoded here.
  if (!reply.contentEncoding.empty() && !sv::SameTextAscii(reply.contentEncoding, "identity"))
    Fail("O servidor enviou a resposta codificada (Content-Encoding: " + reply.contentEncoding +
         "), o que não foi pedido; a resposta não pôde ser lida.");
  // Appends, so whatever response already held is kept in front.
  response += reply.body;
}

void THTTPReqResp::Fail(const std::string& message) const {
  // For example, with ProxyConfigProblem set, "X" becomes "X " followed by that sentence.
  throw TransportError(ProxyConfigProblem.empty() ? message : message + " " + ProxyConfigProblem);
}

std::string THTTPReqResp::FailureText(const platform::HttpsError& error) const {
  using platform::HttpsFailure;
  const std::string file = "\"" + ProxyConfigFile().string() + "\"";
  std::string sentence = error.Sentence();
  // Extra wording is added only where the proxy settings matter: a refused proxy login, a
  // configured proxy that cannot be reached, or a failed name lookup or connection when no proxy
  // is set.
  switch (error.Failure()) {
    case HttpsFailure::ProxyAuthentication:
      if (!Proxy.empty()) sentence = ProxyRefusal(error);
      break;
    case HttpsFailure::ProxyUnreachable:
      if (!Proxy.empty()) sentence += " O proxy é o da linha 1 de " + file + ".";
      break;
    case HttpsFailure::NameNotResolved:
    case HttpsFailure::Connect:
      if (Proxy.empty())
        sentence += " O proxy se escreve na linha 1 de " + file +
                    " (endereço:porta), e o usuário e a senha dele nas linhas 2 e 3.";
      break;
    default:
      break;
  }
  return error.Detail().empty() ? sentence : sentence + " Detalhe: " + error.Detail();
}

std::string THTTPReqResp::ProxyRefusal(const platform::HttpsError& error) const {
  using platform::ProxyCredentials;
  const std::string file = "\"" + ProxyConfigFile().string() + "\"";
  const auto& refusal = error.ProxyRefusal();
  // A refusal that carries no details is treated as Refused.
  const ProxyCredentials what = refusal ? refusal->credentials : ProxyCredentials::Refused;
  const bool given = !UserName.empty() || !Password.empty();
  // Whatever the scheme, the password the proxy needed was never read.
  if (ProxyPasswordIgnored && (what == ProxyCredentials::Refused || what == ProxyCredentials::NotGiven ||
                               what == ProxyCredentials::NotSent))
    return ProxyPasswordIgnoredText();
  // Credentials the proxy asked for but that the file left blank.
  if (what == ProxyCredentials::NotGiven && !given)
    return "O proxy pede usuário e senha: escreva-os nas linhas 2 e 3 de " + file + ".";
  // Blank credentials with a refusal fall through to the generic sentence.
  if (what == ProxyCredentials::Refused && given)
    return "O proxy recusou o usuário e a senha de " + file +
           (refusal && refusal->status == 401 ? " (HTTP 401)." : ".");
  return error.Sentence();
}

}  // namespace mdfe::transmission
