// The HTTPS client over libcurl: the only file of the tree that includes it.
#include "platform/https/https_client.h"

#include <curl/curl.h>

#include <memory>

#include "platform/certstore/certificate_store.h"
#include "platform/https/detail/tls_context.h"
#include "platform/https/detail/trust_store.h"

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
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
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

[[noreturn]] void Fail(CURL* easy, CURLcode code, const char* errorBuffer, const Exchange& exchange,
                       const HttpsRequest& request) {
  const HttpsLimits& limits = request.limits;
  const std::string why = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
  // A refusal of our certificate may come in the handshake or, under TLS
  // 1.3, as the first thing read after it: whatever libcurl reports then.
  if (const int alert = exchange.tls->ReceivedAlert(); detail::IsCertificateAlert(alert))
    throw HttpsError(HttpsFailure::ClientCertificateRefused,
                     "O servidor recusou o certificado do cliente (alerta TLS \"" + detail::AlertName(alert) +
                         "\"): confira se o certificado escolhido é o da empresa, se está na validade e se o arquivo "
                         "dele no repositório de certificados traz a cadeia de certificação (as AC intermediárias).",
                     why);
  long connectCode = 0;
  curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
  if (connectCode == 407) {
    const bool sent = request.proxy && (!request.proxy->userName.empty() || !request.proxy->password.empty());
    throw HttpsError(HttpsFailure::ProxyAuthentication,
                     sent ? "O proxy recusou o usuário e a senha informados (HTTP 407)."
                          : "O proxy pede autenticação (HTTP 407), e nenhum usuário e senha foram informados.",
                     why);
  }
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      throw HttpsError(HttpsFailure::Connect, "Não foi possível conectar: " + why);
    case CURLE_OPERATION_TIMEDOUT: {
      curl_off_t secured = 0;
      curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &secured);
      if (secured == 0)
        throw HttpsError(HttpsFailure::Timeout, "Tempo esgotado: a conexão com o servidor não se completou em " +
                                                    Duration(std::min(limits.connectTimeout, limits.totalTimeout)) +
                                                    ".");
      throw HttpsError(HttpsFailure::Timeout,
                       "Tempo esgotado: o servidor não concluiu a resposta em " + Duration(limits.totalTimeout) + ".");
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

  if (request.proxy) {
    Set(e, CURLOPT_PROXY, request.proxy->address.c_str());
    Set(e, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    Set(e, CURLOPT_HTTPPROXYTUNNEL, 1L);
    Set(e, CURLOPT_NOPROXY, "");  // the proxy named by the caller serves every host
    // Whichever of these the proxy asks for; Basic only when it offers nothing better.
    Set(e, CURLOPT_PROXYAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST | CURLAUTH_NTLM | CURLAUTH_NEGOTIATE);
    if (!request.proxy->userName.empty() || !request.proxy->password.empty()) {
      Set(e, CURLOPT_PROXYUSERNAME, request.proxy->userName.c_str());
      Set(e, CURLOPT_PROXYPASSWORD, request.proxy->password.c_str());
    }
  }

  const CURLcode code = curl_easy_perform(e);
  if (code != CURLE_OK) Fail(e, code, errorBuffer, exchange, request);
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  exchange.reply.status = static_cast<int>(status);
  return std::move(exchange.reply);
}

}  // namespace mdfe::platform
