// The HTTPS client over libcurl: the only file of the tree that includes it.
#include "platform/https/https_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/certstore/certificate_store.h"
#include "platform/https/detail/tls_context.h"
#include "platform/https/detail/trust_store.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform {

namespace {

struct EasyFree {
  void operator()(CURL* easy) const noexcept { curl_easy_cleanup(easy); }
};
struct ListFree {
  void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
using EasyPtr = std::unique_ptr<CURL, EasyFree>;
using ListPtr = std::unique_ptr<curl_slist, ListFree>;

// What the callbacks of one exchange fill in.
struct Exchange {
  HttpsReply reply;
  std::size_t limit = 0;
  bool tooLarge = false;
  bool statusLineSeen = false;
  const detail::TlsContextSetup* tls = nullptr;
  // The tunnel requests as the debug callback sees them go out and their
  // answers come in: whether one carried the proxy's credentials is known
  // by the header's name alone, and nothing after the name is looked at.
  bool connectOut = false;       // the request last sent is a CONNECT
  bool connectCarried = false;   // it carried Proxy-Authorization
  bool connectAnswered = false;  // the status line of its answer came
  bool answeredCarried = false;  // the last CONNECT answered carried Proxy-Authorization
  std::vector<std::string> offered;  // the schemes of the last answer's Proxy-Authenticate lines

  // Ready for another attempt on the same handle.
  void Restart() {
    reply = HttpsReply{};
    tooLarge = statusLineSeen = false;
    connectOut = connectCarried = connectAnswered = answeredCarried = false;
    offered.clear();
  }
};

// How the proxy's credentials are offered on this request.
struct ProxyPlan {
  unsigned long allowed = 0;  // the schemes CURLOPT_PROXYAUTH allows
  // There are none to send; for the system's proxy, none that did not go
  // with the first request (libcurl sends Basic at once).
  bool knownWithoutCredentials = false;
  unsigned long retriedWith = 0;  // the single scheme of the second attempt, or 0
};

constexpr unsigned long kPasswordSchemes = CURLAUTH_BASIC | CURLAUTH_DIGEST | CURLAUTH_NTLM;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sv::SameTextAscii(text.substr(0, prefix.size()), prefix);
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  if (exchange.reply.body.size() + n > exchange.limit) {
    exchange.tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  exchange.reply.body.append(data, n);
  return n;
}

// Status line and Content-Type. A new status line starts a new header block
// (an interim 1xx reply), so what an earlier block said is forgotten.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  const std::string_view line = Trim(std::string_view(data, n));
  if (line.starts_with("HTTP/")) {
    exchange.statusLineSeen = true;
    exchange.reply.contentType.clear();
    exchange.reply.contentEncoding.clear();
    exchange.reply.reason.clear();
    // "HTTP/1.1 404 Not Found": the reason is what follows the code.
    const auto first = line.find(' ');
    const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second != std::string_view::npos) exchange.reply.reason = std::string(Trim(line.substr(second + 1)));
  } else if (StartsWithIgnoringCase(line, "content-type:")) {
    exchange.reply.contentType = std::string(Trim(line.substr(13)));
  } else if (StartsWithIgnoringCase(line, "content-encoding:")) {
    exchange.reply.contentEncoding = std::string(Trim(line.substr(17)));
  }
  return n;
}

bool HasName(std::string_view line, std::string_view lowerCaseName) {
  return line.size() > lowerCaseName.size() && line[lowerCaseName.size()] == ':' &&
         StartsWithIgnoringCase(line, lowerCaseName);
}

// The scheme a Proxy-Authenticate value starts with ("Negotiate", "Basic
// realm=..."); "" for anything that is not a plain token.
std::string SchemeOf(std::string_view value) {
  value = Trim(value);
  const std::string_view token = value.substr(0, value.find_first_of(" ,"));
  if (token.empty() || token.size() > 32) return "";
  for (const char c : token)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return "";
  return std::string(token);
}

void OnHeaderLineOut(Exchange& exchange, std::string_view line) {
  if (line.starts_with("CONNECT ")) {
    exchange.connectOut = true;
    exchange.connectCarried = exchange.connectAnswered = false;
  } else if (line.starts_with("POST ")) {
    exchange.connectOut = false;
  } else if (exchange.connectOut && HasName(line, "proxy-authorization")) {
    exchange.connectCarried = true;
  }
}

void OnHeaderLineIn(Exchange& exchange, std::string_view line) {
  if (!exchange.connectOut) return;  // the server's answer, through the tunnel
  if (line.starts_with("HTTP/")) {
    if (exchange.connectAnswered) return;
    exchange.connectAnswered = true;
    exchange.answeredCarried = exchange.connectCarried;
    exchange.offered.clear();
  } else if (HasName(line, "proxy-authenticate")) {
    const std::string scheme = SchemeOf(line.substr(line.find(':') + 1));
    if (!scheme.empty() && std::find(exchange.offered.begin(), exchange.offered.end(), scheme) == exchange.offered.end())
      exchange.offered.push_back(scheme);
  }
}

int OnDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
  if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN) return 0;
  auto& exchange = *static_cast<Exchange*>(user);
  std::string_view block(data, size);
  while (!block.empty()) {
    const auto end = block.find('\n');
    const std::string_view line = Trim(block.substr(0, end));
    block.remove_prefix(end == std::string_view::npos ? block.size() : end + 1);
    if (type == CURLINFO_HEADER_OUT)
      OnHeaderLineOut(exchange, line);
    else
      OnHeaderLineIn(exchange, line);
  }
  return 0;
}

CURLcode OnSslContext(CURL*, void* sslContext, void* user) {
  const auto& exchange = *static_cast<const Exchange*>(user);
  return exchange.tls->Apply(sslContext) ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

std::string Duration(std::chrono::milliseconds value) {
  const auto ms = value.count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

std::string Size(std::size_t bytes) {
  return bytes % (std::size_t{1} << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

// The host name of an https URL, as the certificate must name it.
std::string HostOf(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  url = url.substr(0, url.find_first_of("/?#"));
  if (const auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
  if (url.starts_with('[')) return std::string(url.substr(0, url.find(']') + 1));
  return std::string(url.substr(0, url.find(':')));
}

// The port of an https URL: what follows the host, else 443.
std::string PortOf(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  url = url.substr(0, url.find_first_of("/?#"));
  if (const auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
  if (url.starts_with('[')) url.remove_prefix(std::min(url.size(), url.find(']') + 1));
  const auto colon = url.rfind(':');
  return colon == std::string_view::npos || colon + 1 == url.size() ? "443" : std::string(url.substr(colon + 1));
}

// A proxy address as the user may be shown it: without a "user:password@"
// someone wrote into it.
std::string WithoutCredentials(std::string_view address) {
  const auto scheme = address.find("://");
  const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  const auto at = address.substr(start, address.find('/', start) - start).rfind('@');
  if (at == std::string_view::npos) return std::string(address);
  return std::string(address.substr(0, start)) + std::string(address.substr(start + at + 1));
}

// The variable libcurl takes a proxy for https from when none is set, as it
// looks for them; "https_proxy" when none is set.
std::string SystemProxyVariable() {
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    if (const char* value = std::getenv(name); value && *value) return name;
  return "https_proxy";
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && sv::SameTextAscii(text.substr(text.size() - tail.size()), tail);
}

// Whether no_proxy (or NO_PROXY) names `host`: "*", the host itself, or a
// domain it is in, as libcurl reads the list.
bool ExcludedFromProxy(std::string_view host) {
  const char* list = std::getenv("no_proxy");
  if (!list || !*list) list = std::getenv("NO_PROXY");
  if (!list) return false;
  std::string_view rest(list);
  while (!rest.empty()) {
    const auto end = rest.find_first_of(", ");
    std::string_view entry = Trim(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (entry == "*") return true;
    if (entry.starts_with('.')) entry.remove_prefix(1);
    if (entry.empty() || !EndsWithIgnoringCase(host, entry)) continue;
    if (host.size() == entry.size() || host[host.size() - entry.size() - 1] == '.') return true;
  }
  return false;
}

// The system's proxy libcurl goes through for `host` when the caller names
// none, without credentials written into it; none when it goes direct.
std::optional<std::string> SystemProxyFor(const std::string& host) {
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    if (const char* value = std::getenv(name); value && *value)
      return ExcludedFromProxy(host) ? std::nullopt : std::optional<std::string>(WithoutCredentials(value));
  return std::nullopt;
}

// The schemes named in the proxy's last answer, else those libcurl read from it.
std::string OfferedSchemes(const Exchange& exchange, long available) {
  std::string names;
  const auto add = [&](const std::string& name) { names += (names.empty() ? "" : ", ") + name; };
  for (const std::string& scheme : exchange.offered) add(scheme);
  if (names.empty()) {
    const struct {
      long bit;
      const char* name;
    } known[] = {{static_cast<long>(CURLAUTH_NEGOTIATE), "Negotiate"},
                 {static_cast<long>(CURLAUTH_NTLM), "NTLM"},
                 {static_cast<long>(CURLAUTH_DIGEST), "Digest"},
                 {static_cast<long>(CURLAUTH_BASIC), "Basic"}};
    for (const auto& k : known)
      if (available & k.bit) add(k.name);
  }
  return names;
}

// The tunnel was refused with 407 or 401: what became of the credentials.
HttpsError ProxyRefused(long status, long available, bool brokeAfterChallenge, const Exchange& exchange,
                        const HttpsRequest& request, const ProxyPlan& plan, const std::string& why) {
  HttpsProxyRefusal refusal;
  refusal.status = static_cast<int>(status);
  refusal.offered = OfferedSchemes(exchange, available);
  const std::string code = "(HTTP " + std::to_string(status) + ")";
  const unsigned long offered = static_cast<unsigned long>(available);
  std::string sentence;
  const bool negotiateTried = (offered & plan.allowed & CURLAUTH_NEGOTIATE) != 0;
  if (exchange.answeredCarried || plan.retriedWith == CURLAUTH_BASIC) {
    refusal.credentials = ProxyCredentials::Refused;
    if (!request.proxy)
      sentence = "O proxy recusou o usuário e a senha de " + SystemProxyVariable() + " " + code + ".";
    else if (plan.knownWithoutCredentials)  // what went was the computer's own Negotiate
      sentence = "O proxy recusou a autenticação Negotiate deste computador " + code +
                 ": confira se ele está no domínio ou peça a quem administra o proxy que aceite também Basic ou "
                 "Digest, com usuário e senha.";
    else
      sentence = "O proxy recusou o usuário e a senha informados " + code + ".";
  } else if (brokeAfterChallenge && (offered & CURLAUTH_NTLM) && !(offered & (CURLAUTH_BASIC | CURLAUTH_DIGEST))) {
    refusal.credentials = ProxyCredentials::NtlmNeedsOneConnection;
    sentence = "O proxy só aceita autenticação NTLM e encerra a conexão depois de cada resposta 407, mas o NTLM "
               "precisa de uma só conexão do começo ao fim " + code +
               ": peça a quem administra o proxy que aceite também Basic ou Digest.";
  } else if ((offered & kPasswordSchemes & plan.allowed) == 0 && negotiateTried) {
    refusal.credentials = ProxyCredentials::UnusableSchemes;
    sentence = "O proxy só aceita autenticação Negotiate " + code +
               ", que não pôde ser feita: este computador não tem um tíquete Kerberos do domínio. Peça a quem "
               "administra o proxy que aceite também Basic ou Digest, com usuário e senha.";
  } else if ((offered & kPasswordSchemes & plan.allowed) == 0) {
    refusal.credentials = ProxyCredentials::UnusableSchemes;
    const bool digest = (plan.allowed & CURLAUTH_DIGEST) != 0;
    sentence = "O proxy só aceita autenticação " + (refusal.offered.empty() ? "desconhecida" : refusal.offered) + " " +
               code + ", que esta biblioteca não faz com usuário e senha: peça a quem administra o proxy que aceite "
               "também " + (digest ? "Basic ou Digest." : "Basic.");
  } else if (plan.knownWithoutCredentials) {
    refusal.credentials = ProxyCredentials::NotGiven;
    sentence = "O proxy pede autenticação " + code + ", e nenhum usuário e senha foram informados.";
  } else {
    refusal.credentials = ProxyCredentials::NotSent;
    sentence = "O proxy encerrou a conexão antes que o usuário e a senha pudessem ser enviados " + code +
               ": tente de novo e, se continuar, peça a quem administra o proxy que mantenha a conexão aberta depois "
               "de pedir a autenticação.";
  }
  return HttpsError(HttpsFailure::ProxyAuthentication, sentence, why, std::move(refusal));
}

// What the server's certificate check said, as the user can act on it.
HttpsError ServerCertificateProblem(long verifyResult, const HttpsRequest& request, const std::string& why) {
  switch (detail::ServerCertificateIssueOf(verifyResult)) {
    case detail::ServerCertificateIssue::Dates:
      return HttpsError(HttpsFailure::ServerOutOfDate,
                        "O certificado do servidor está fora do prazo de validade: confira a data e a hora deste "
                        "computador.",
                        why);
    case detail::ServerCertificateIssue::Name:
      return HttpsError(HttpsFailure::ServerNameMismatch,
                        "O certificado do servidor não é do endereço \"" + HostOf(request.url) + "\".", why);
    case detail::ServerCertificateIssue::Other:
      return HttpsError(HttpsFailure::Tls, "Falha na conexão segura com o servidor: " + why);
    case detail::ServerCertificateIssue::Chain:
      break;
  }
  const std::filesystem::path folder = request.trustFolder.empty() ? HttpsTrustFolder() : request.trustFolder;
  return HttpsError(HttpsFailure::ServerNotTrusted,
                    "O certificado do servidor não é de uma autoridade confiável: ponha na pasta \"" +
                        folder.string() +
                        "\" os certificados raiz e intermediários da ICP-Brasil (arquivos .crt, .cer, .der ou .pem).",
                    why);
}

// The connection broke (nothing, or not all, came back), as it does when a
// proxy closes after its 407 and libcurl asks again on that connection.
bool Broke(CURLcode code) { return code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR; }

const char* const kTryLater = " A rede ou o servidor está lento: tente de novo mais tarde.";
const char* const kSetTheProxy = "confira a rede deste computador ou, se ela só chega à internet por um proxy, configure "
                                 "o proxy.";

[[noreturn]] void Fail(CURL* easy, CURLcode code, const char* errorBuffer, const Exchange& exchange,
                       const HttpsRequest& request, const ProxyPlan& plan) {
  const HttpsLimits& limits = request.limits;
  const std::string why = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
  // A refusal of our certificate may come in the handshake or, under TLS
  // 1.3, as the first thing read after it: whatever libcurl reports then.
  if (const int alert = exchange.tls->ReceivedAlert(); detail::IsCertificateAlert(alert))
    throw HttpsError(HttpsFailure::ClientCertificateRefused,
                     "O servidor recusou o certificado do cliente (alerta TLS \"" + detail::AlertName(alert) +
                         "\"): " + std::string(kClientCertificateAdvice),
                     why);
  long connectCode = 0;
  curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
  if (connectCode == 407 || connectCode == 401) {
    long available = 0;
    curl_easy_getinfo(easy, CURLINFO_PROXYAUTH_AVAIL, &available);
    throw ProxyRefused(connectCode, available, Broke(code), exchange, request, plan, why);
  }
  const std::string host = HostOf(request.url), port = PortOf(request.url);
  if (connectCode != 0 && connectCode / 100 != 2) {
    const std::string status = " (HTTP " + std::to_string(connectCode) + ")";
    if (connectCode == 403)
      throw HttpsError(HttpsFailure::TunnelRefused,
                       "O proxy não permite a conexão com \"" + host + "\" na porta " + port + status +
                           ": peça a quem administra o proxy que libere esse endereço.",
                       why);
    if (connectCode / 100 == 5)
      throw HttpsError(HttpsFailure::TunnelRefused,
                       "O proxy não conseguiu chegar a \"" + host + "\" na porta " + port + status +
                           ": peça a quem administra o proxy que confira o acesso dele a esse endereço.",
                       why);
    throw HttpsError(HttpsFailure::TunnelRefused,
                     "O proxy recusou a conexão com \"" + host + "\" na porta " + port + status +
                         ": peça a quem administra o proxy que libere esse endereço.",
                     why);
  }
  const std::string proxy = request.proxy ? "\"" + WithoutCredentials(request.proxy->address) + "\"" : "";
  const std::optional<std::string> systemProxy = request.proxy ? std::nullopt : SystemProxyFor(host);
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
      throw HttpsError(HttpsFailure::ProxyUnreachable,
                       request.proxy ? "O endereço do proxy " + proxy + " não foi encontrado: confira o nome e a porta "
                                       "do proxy."
                                     : "O endereço do proxy de " + SystemProxyVariable() +
                                           " não foi encontrado: confira o nome e a porta do proxy.",
                       why);
    case CURLE_COULDNT_RESOLVE_HOST:
      throw HttpsError(HttpsFailure::NameNotResolved,
                       "O endereço de \"" + host + "\" não foi encontrado: " + kSetTheProxy, why);
    case CURLE_COULDNT_CONNECT:
      if (request.proxy)
        throw HttpsError(HttpsFailure::ProxyUnreachable,
                         "Não foi possível conectar ao proxy " + proxy + ": confira o endereço e a porta do proxy.",
                         why);
      if (systemProxy)
        throw HttpsError(HttpsFailure::ProxyUnreachable,
                         "Não foi possível conectar ao proxy de " + SystemProxyVariable() + " (\"" + *systemProxy +
                             "\"): confira o endereço e a porta do proxy.",
                         why);
      throw HttpsError(HttpsFailure::Connect,
                       "Não foi possível conectar a \"" + host + "\" na porta " + port + ": " + kSetTheProxy, why);
    case CURLE_OPERATION_TIMEDOUT: {
      curl_off_t connected = 0, secured = 0;
      curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
      curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &secured);
      const std::string allowed = Duration(std::min(limits.connectTimeout, limits.totalTimeout));
      if ((request.proxy || systemProxy) && connected == 0)
        throw HttpsError(HttpsFailure::ProxyUnreachable,
                         (request.proxy ? "O proxy " + proxy
                                        : "O proxy de " + SystemProxyVariable() + " (\"" + *systemProxy + "\")") +
                             " não aceitou a conexão em " + allowed + ": confira o endereço e a porta do proxy.",
                         why);
      if (secured == 0)
        throw HttpsError(HttpsFailure::Timeout,
                         "Tempo esgotado: a conexão com o servidor não se completou em " + allowed + "." + kTryLater);
      throw HttpsError(HttpsFailure::Timeout, "Tempo esgotado: o servidor não concluiu a resposta em " +
                                                  Duration(limits.totalTimeout) + "." + kTryLater);
    }
    case CURLE_FILESIZE_EXCEEDED:
      throw HttpsError(HttpsFailure::TooLarge, "A resposta do servidor passa do limite de " +
                                                   Size(limits.maxReplyBytes) + "; a transmissão foi interrompida.");
    case CURLE_WRITE_ERROR:
      if (exchange.tooLarge)
        throw HttpsError(HttpsFailure::TooLarge, "A resposta do servidor passa do limite de " +
                                                     Size(limits.maxReplyBytes) + "; a transmissão foi interrompida.");
      break;
    case CURLE_GOT_NOTHING:
      throw HttpsError(HttpsFailure::Truncated, "O servidor encerrou a conexão sem responder.");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
      if (exchange.statusLineSeen)
        throw HttpsError(HttpsFailure::Truncated,
                         "A conexão foi encerrada antes do fim da resposta do servidor (" + why + ").");
      break;
    case CURLE_PEER_FAILED_VERIFICATION: {
      long verifyResult = 0;
      curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
      throw ServerCertificateProblem(verifyResult, request, why);
    }
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CLIENTCERT:
      throw HttpsError(HttpsFailure::Tls, "Falha na conexão segura com o servidor: " + why);
    default:
      break;
  }
  throw HttpsError(HttpsFailure::Other, "Falha na comunicação com o servidor: " + why);
}

// The one scheme to ask again with, on a new connection, after a proxy
// closed the connection on which its 407 came: the credentials then go with
// the first request. Basic goes at once; Digest answers the challenge libcurl
// kept from that 407. 0 when no second attempt can help (no credentials, or
// NTLM only, which needs its three steps on one connection).
unsigned long SecondAttemptScheme(CURL* easy, CURLcode code, const Exchange& exchange, const ProxyPlan& plan) {
  if (!Broke(code) || plan.knownWithoutCredentials || plan.retriedWith != 0) return 0;
  // No answer came to a tunnel request that carried them.
  if (exchange.answeredCarried) return 0;
  long connectCode = 0, available = 0;
  curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
  curl_easy_getinfo(easy, CURLINFO_PROXYAUTH_AVAIL, &available);
  if (connectCode != 407 || available == 0) return 0;
  const unsigned long usable = static_cast<unsigned long>(available) & plan.allowed;
  if (usable & CURLAUTH_DIGEST) return CURLAUTH_DIGEST;
  if (usable & CURLAUTH_BASIC) return CURLAUTH_BASIC;
  return 0;
}

template <class T>
void Set(CURL* easy, CURLoption option, T value) {
  if (curl_easy_setopt(easy, option, value) != CURLE_OK)
    throw HttpsError(HttpsFailure::Other, "Não foi possível preparar a requisição HTTPS.");
}

}  // namespace

std::filesystem::path HttpsTrustFolder() { return CertificateStore::DefaultFolder().parent_path() / "CA"; }

std::uint64_t HttpsTrustStoreBuilds() { return detail::TrustStoreBuilds(); }

HttpsReply PostHttps(const HttpsRequest& request) {
  EasyPtr easy(curl_easy_init());
  if (!easy) throw HttpsError(HttpsFailure::Other, "Não foi possível preparar a requisição HTTPS.");
  CURL* e = easy.get();

  // The system's trust is what libcurl would load itself on every call.
  detail::TrustSources sources;
  char* systemBundle = nullptr;
  char* systemFolder = nullptr;
  curl_easy_getinfo(e, CURLINFO_CAINFO, &systemBundle);
  curl_easy_getinfo(e, CURLINFO_CAPATH, &systemFolder);
  if (systemBundle) sources.systemBundle = systemBundle;
  if (systemFolder) sources.systemFolder = systemFolder;
  sources.trustFolder = request.trustFolder.empty() ? HttpsTrustFolder() : request.trustFolder;
  const detail::TlsContextSetup tls(request.clientIdentity, detail::KeptTrustStore(sources, request.note),
                                    request.waiveHostNameAndDates, HostOf(request.url));
  Exchange exchange;
  exchange.limit = request.limits.maxReplyBytes;
  exchange.tls = &tls;
  char errorBuffer[CURL_ERROR_SIZE] = "";

  ListPtr headers;
  for (const std::string& header : request.headers) {
    curl_slist* more = curl_slist_append(headers.get(), header.c_str());
    if (!more) throw HttpsError(HttpsFailure::Other, "Não foi possível preparar a requisição HTTPS.");
    headers.release();
    headers.reset(more);
  }
  // An empty "Expect:" keeps curl from asking for "100-continue" first.
  if (curl_slist* more = curl_slist_append(headers.get(), "Expect:")) {
    headers.release();
    headers.reset(more);
  }
  ListPtr connectTo;
  for (const std::string& entry : request.connectTo) {
    curl_slist* more = curl_slist_append(connectTo.get(), entry.c_str());
    if (!more) throw HttpsError(HttpsFailure::Other, "Não foi possível preparar a requisição HTTPS.");
    connectTo.release();
    connectTo.reset(more);
  }

  Set(e, CURLOPT_ERRORBUFFER, errorBuffer);
  Set(e, CURLOPT_NOSIGNAL, 1L);
  Set(e, CURLOPT_URL, request.url.c_str());
  Set(e, CURLOPT_PROTOCOLS_STR, "https");
  Set(e, CURLOPT_FOLLOWLOCATION, 0L);
  Set(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  Set(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  Set(e, CURLOPT_POST, 1L);
  Set(e, CURLOPT_POSTFIELDS, request.body.data());
  Set(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  Set(e, CURLOPT_HTTPHEADER, headers.get());
  Set(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.limits.connectTimeout.count()));
  Set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.totalTimeout.count()));
  Set(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxReplyBytes));
  Set(e, CURLOPT_WRITEFUNCTION, OnBody);
  Set(e, CURLOPT_WRITEDATA, &exchange);
  Set(e, CURLOPT_HEADERFUNCTION, OnHeader);
  Set(e, CURLOPT_HEADERDATA, &exchange);
  Set(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

  // The chain is always checked; the caller may waive the name and (in the
  // context setup) the dates. The context setup gives the connection the
  // kept trust store: libcurl loads no certificates of its own and keeps no
  // store between calls.
  Set(e, CURLOPT_SSL_VERIFYPEER, 1L);
  Set(e, CURLOPT_SSL_VERIFYHOST, request.waiveHostNameAndDates ? 0L : 2L);
  Set(e, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
  Set(e, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  Set(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  Set(e, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
  Set(e, CURLOPT_SSL_CTX_DATA, &exchange);
  if (connectTo) Set(e, CURLOPT_CONNECT_TO, connectTo.get());

  // What goes out to a proxy and what it answers, header names only.
  if (request.proxy || SystemProxyFor(HostOf(request.url))) {
    Set(e, CURLOPT_DEBUGFUNCTION, OnDebug);
    Set(e, CURLOPT_DEBUGDATA, &exchange);
    Set(e, CURLOPT_VERBOSE, 1L);
  }

  // A proxy from the system's settings gets libcurl's own choice: Basic,
  // sent with the first request when its URL holds credentials.
  ProxyPlan plan{CURLAUTH_BASIC, true, 0};
  if (request.proxy) {
    const bool credentials = !request.proxy->userName.empty() || !request.proxy->password.empty();
    Set(e, CURLOPT_PROXY, request.proxy->address.c_str());
    Set(e, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    Set(e, CURLOPT_HTTPPROXYTUNNEL, 1L);
    Set(e, CURLOPT_NOPROXY, "");  // the proxy named by the caller serves every host
    // Whichever of these the proxy asks for; Basic only when it offers
    // nothing better. Negotiate never uses a user name and password, and
    // libcurl, once it took Negotiate, would not go back to Basic when the
    // computer has no domain ticket: it is offered only without them.
    plan.allowed = credentials ? kPasswordSchemes : kPasswordSchemes | CURLAUTH_NEGOTIATE;
    plan.knownWithoutCredentials = !credentials;
    Set(e, CURLOPT_PROXYAUTH, plan.allowed);
    if (credentials) {
      Set(e, CURLOPT_PROXYUSERNAME, request.proxy->userName.c_str());
      Set(e, CURLOPT_PROXYPASSWORD, request.proxy->password.c_str());
    }
  }

  CURLcode code = curl_easy_perform(e);
  // A proxy that closes the connection after its 407 without saying so
  // never gets the credentials libcurl sends on that connection: once more,
  // on a new one, with the scheme it offered.
  if (const unsigned long scheme = code == CURLE_OK ? 0 : SecondAttemptScheme(e, code, exchange, plan)) {
    plan.retriedWith = scheme;
    Set(e, CURLOPT_FRESH_CONNECT, 1L);
    Set(e, CURLOPT_PROXYAUTH, scheme);
    exchange.Restart();
    errorBuffer[0] = '\0';
    code = curl_easy_perform(e);
  }
  if (code != CURLE_OK) Fail(e, code, errorBuffer, exchange, request, plan);
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  exchange.reply.status = static_cast<int>(status);
  exchange.reply.clientCertificateRequested = tls.CertificateRequested();
  return std::move(exchange.reply);
}

}  // namespace mdfe::platform
