#include "loopback/https_server.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <signal.h>
#include <sys/socket.h>

#include <charconv>
#include <stdexcept>

namespace mdfe::loopback {

namespace {

// One connection may not hold the server longer than this.
constexpr std::chrono::seconds kConnectionTime{30};
constexpr std::size_t kMaxBody = 32u << 20;
// How long a refused client may go on sending before the connection is closed.
constexpr std::chrono::seconds kDrainTime{5};

struct SslFree {
  void operator()(SSL* ssl) const noexcept { SSL_free(ssl); }
};

// Every certificate is taken: the server records it, the tests judge it.
int AcceptAnyClient(int, X509_STORE_CTX*) { return 1; }

// With roots given, OpenSSL's own check against them; else every certificate.
SSL_verify_cb VerifyCallbackFor(const ServerOptions& options) {
  return options.trustedClientRootsPem.empty() ? AcceptAnyClient : nullptr;
}

// Runs one OpenSSL step on the non-blocking socket until it is done; its
// result, or -1 when the limit is over first.
template <class Step>
int Drive(SSL* ssl, int fd, const Limit& limit, Step step) {
  for (;;) {
    const int rc = step();
    if (rc > 0) return rc;
    const int error = SSL_get_error(ssl, rc);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
      if (!WaitFor(fd, error == SSL_ERROR_WANT_WRITE, limit)) return -1;
      continue;
    }
    return rc;
  }
}

bool SendAll(SSL* ssl, int fd, std::string_view bytes, const Limit& limit) {
  while (!bytes.empty()) {
    const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 16));
    const int n = Drive(ssl, fd, limit, [&] { return SSL_write(ssl, bytes.data(), chunk); });
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Drives a renegotiation the server has asked for (SSL_renegotiate) to its
// end: the HelloRequest, then the client's new handshake, read as it comes.
// False when it fails or the limit is over first.
bool FinishRenegotiation(SSL* ssl, int fd, const Limit& limit) {
  if (Drive(ssl, fd, limit, [&] { return SSL_do_handshake(ssl); }) <= 0) return false;
  char byte = 0;
  while (SSL_renegotiate_pending(ssl) == 1) {
    const int n = SSL_read(ssl, &byte, 1);
    if (n > 0) return false;  // the client has nothing more to send before the answer
    const int error = SSL_get_error(ssl, n);
    if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return false;
    if (SSL_renegotiate_pending(ssl) != 1) break;
    if (!WaitFor(fd, error == SSL_ERROR_WANT_WRITE, limit)) return false;
  }
  return true;
}

std::string Der(X509* certificate) {
  unsigned char* der = nullptr;
  const int length = i2d_X509(certificate, &der);
  if (length <= 0) return "";
  std::string bytes(reinterpret_cast<char*>(der), static_cast<std::size_t>(length));
  OPENSSL_free(der);
  return bytes;
}

std::string StatusBlock(const Answer& answer, bool withLength) {
  std::string block = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
  for (const HeaderField& field : answer.headers) block += field.name + ": " + field.value + "\r\n";
  if (withLength) block += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
  return block + "Connection: close\r\n\r\n";
}

}  // namespace

struct HttpsServer::Tls {
  SSL_CTX* ctx = nullptr;
  ~Tls() { SSL_CTX_free(ctx); }
};

HttpsServer::HttpsServer(ServerOptions options, Responder responder)
    : options_(std::move(options)), responder_(std::move(responder)), tls_(std::make_unique<Tls>()) {
  tls_->ctx = SSL_CTX_new(TLS_server_method());
  if (!tls_->ctx) throw std::runtime_error("loopback: no TLS context");
  SSL_CTX_set_min_proto_version(tls_->ctx, TLS1_2_VERSION);
  BIO* certificates = BIO_new_mem_buf(options_.certificatePem.data(), static_cast<int>(options_.certificatePem.size()));
  BIO* key = BIO_new_mem_buf(options_.keyPem.data(), static_cast<int>(options_.keyPem.size()));
  X509* leaf = PEM_read_bio_X509(certificates, nullptr, nullptr, nullptr);
  EVP_PKEY* pkey = PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr);
  bool ok = leaf && pkey && SSL_CTX_use_certificate(tls_->ctx, leaf) == 1 &&
            SSL_CTX_use_PrivateKey(tls_->ctx, pkey) == 1 && SSL_CTX_check_private_key(tls_->ctx) == 1;
  while (X509* link = PEM_read_bio_X509(certificates, nullptr, nullptr, nullptr)) {
    ok = ok && SSL_CTX_add0_chain_cert(tls_->ctx, link) == 1;
    if (!ok) X509_free(link);
  }
  X509_free(leaf);
  EVP_PKEY_free(pkey);
  BIO_free(certificates);
  BIO_free(key);
  ERR_clear_error();
  if (!ok) throw std::runtime_error("loopback: unusable server certificate or key");
  if (options_.versions == TlsVersions::Only12) SSL_CTX_set_max_proto_version(tls_->ctx, TLS1_2_VERSION);
  if (options_.versions == TlsVersions::Only13) SSL_CTX_set_min_proto_version(tls_->ctx, TLS1_3_VERSION);
  if (!options_.trustedClientRootsPem.empty()) {
    BIO* roots = BIO_new_mem_buf(options_.trustedClientRootsPem.data(),
                                 static_cast<int>(options_.trustedClientRootsPem.size()));
    X509_STORE* store = SSL_CTX_get_cert_store(tls_->ctx);
    int added = 0;
    while (X509* root = PEM_read_bio_X509(roots, nullptr, nullptr, nullptr)) {
      added += X509_STORE_add_cert(store, root) == 1;
      X509_free(root);
    }
    BIO_free(roots);
    ERR_clear_error();
    if (added == 0) throw std::runtime_error("loopback: no usable client root");
  }
  // A client renegotiating offers its session again, which a server that
  // verifies its peers takes only within a named context.
  static constexpr unsigned char kSessionContext[] = "mdfe-loopback";
  SSL_CTX_set_session_id_context(tls_->ctx, kSessionContext, sizeof kSessionContext - 1);
  if (options_.requireClientCertificate && !options_.askClientCertificateAfterRequest)
    SSL_CTX_set_verify(tls_->ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, VerifyCallbackFor(options_));

  // A client that hangs up while the answer is written must not end the
  // process that hosts the server.
  ::signal(SIGPIPE, SIG_IGN);
  listening_ = ListenOnLoopback();
  port_ = PortOf(listening_);
  deadline_ = Clock::now() + options_.lifetime;
  thread_ = std::thread([this] { Serve(); });
}

HttpsServer::~HttpsServer() {
  Stop();
  Wait();
}

void HttpsServer::Stop() { stop_ = true; }

void HttpsServer::Wait() {
  if (thread_.joinable()) thread_.join();
}

std::vector<ReceivedRequest> HttpsServer::Received() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

void HttpsServer::Serve() {
  const Limit limit{deadline_, &stop_};
  for (int served = 0; served < options_.maxRequests;) {
    Socket connection = AcceptUntil(listening_, limit);
    if (!connection) break;
    const std::size_t before = Received().size();
    ServeConnection(std::move(connection));
    if (Received().size() > before) ++served;
  }
  listening_ = Socket();  // later clients are refused at once
}

void HttpsServer::ServeConnection(Socket connection) {
  const Limit limit{std::min(deadline_, Clock::now() + kConnectionTime), &stop_};
  const int fd = connection.Fd();
  std::unique_ptr<SSL, SslFree> ssl(SSL_new(tls_->ctx));
  if (!ssl || SSL_set_fd(ssl.get(), fd) != 1) return;
  if (Drive(ssl.get(), fd, limit, [&] { return SSL_accept(ssl.get()); }) <= 0) {
    ERR_clear_error();
    ++failedHandshakes_;
    // As servers end a connection they refuse: what the client still sends
    // (under TLS 1.3 it counts the handshake done and sends its request) is
    // read and dropped, so that it reads the alert and an orderly end rather
    // than a reset that would discard the alert unread.
    ::shutdown(fd, SHUT_WR);
    const Limit drain{std::min(limit.deadline, Clock::now() + kDrainTime), &stop_};
    char sink[4096];
    while (ReadSome(fd, sink, sizeof sink, drain) > 0) {
    }
    return;
  }

  ReceivedRequest request;
  request.protocol = SSL_get_version(ssl.get());

  // The head, then as much body as Content-Length says.
  std::string data;
  char buffer[16384];
  std::size_t headEnd = std::string::npos;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxHeadSize) return;
    const int n = Drive(ssl.get(), fd, limit, [&] { return SSL_read(ssl.get(), buffer, sizeof buffer); });
    if (n <= 0) return;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  std::optional<RequestHead> head = ParseRequestHead(std::string_view(data).substr(0, headEnd));
  if (!head) return;
  request.head = std::move(*head);
  const std::string lengthText = request.head.Header("Content-Length");
  std::size_t length = 0;
  if (std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length).ec != std::errc() &&
      !lengthText.empty())
    return;
  if (length > kMaxBody) return;
  request.body = data.substr(headEnd + 4);
  while (request.body.size() < length) {
    const int n = Drive(ssl.get(), fd, limit, [&] { return SSL_read(ssl.get(), buffer, sizeof buffer); });
    if (n <= 0) return;
    request.body.append(buffer, static_cast<std::size_t>(n));
  }
  if (options_.askClientCertificateAfterRequest) {
    // A full handshake, not the session resumed without a certificate.
    SSL_set_options(ssl.get(), SSL_OP_NO_SESSION_RESUMPTION_ON_RENEGOTIATION);
    SSL_set_verify(ssl.get(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, VerifyCallbackFor(options_));
    if (SSL_renegotiate(ssl.get()) != 1 || !FinishRenegotiation(ssl.get(), fd, limit)) {
      ERR_clear_error();
      ++failedHandshakes_;
      return;
    }
  }
  if (X509* peer = SSL_get0_peer_certificate(ssl.get())) request.clientCertificateDer = Der(peer);
  // On the server's side the chain holds what the client sent after its certificate.
  if (STACK_OF(X509)* chain = SSL_get_peer_cert_chain(ssl.get()))
    for (int i = 0; i < sk_X509_num(chain); ++i) request.clientChainDer.push_back(Der(sk_X509_value(chain, i)));
  const Answer answer = responder_(request);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(std::move(request));
  }

  switch (answer.ending) {
    case Ending::Complete:
      if (!SendAll(ssl.get(), fd, StatusBlock(answer, true) + answer.body, limit)) return;
      break;
    case Ending::NoLength:
      if (!SendAll(ssl.get(), fd, StatusBlock(answer, false) + answer.body, limit)) return;
      break;
    case Ending::CloseMidway:
      if (!SendAll(ssl.get(), fd, StatusBlock(answer, true) + answer.body.substr(0, answer.body.size() / 2), limit))
        return;
      break;
    case Ending::Stall:
      // Until the client gives up and closes its end.
      while (Drive(ssl.get(), fd, limit, [&] { return SSL_read(ssl.get(), buffer, sizeof buffer); }) > 0) {
      }
      ERR_clear_error();
      return;
  }
  Drive(ssl.get(), fd, limit, [&] { return SSL_shutdown(ssl.get()); });
  ERR_clear_error();
}

}  // namespace mdfe::loopback
