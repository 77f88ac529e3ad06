// The service-status query, over and over, against the loopback server
// through a loopback CONNECT proxy, both run by the mdfe-loopback program in
// a process of their own (so that serving does not weigh on the calls
// measured): through the library's export fncMDFeStatusServico (settings
// files, envelope, store listing, whose key the store decodes on the first
// call and keeps while its file is unchanged, picker, the kept trust store,
// a new TLS connection with the client certificate, reply extraction); as a
// libcurl caller that keeps its handle and with it libcurl's cache of the
// CA store, posting the same envelope through the same proxy with the same
// client certificate, whose key it decoded once beforehand, on a new
// connection and a full handshake for each call (no TLS session kept), and
// trusting what the library trusts (the system's store and the run's CA);
// and the floor: OpenSSL and sockets directly, the CONNECT through the same
// proxy, a fresh TLS 1.3 connection with the client certificate over a
// context and trust store made once, one POST of the same envelope and its
// reply. Prints the time per call of each and the export's ratios to the
// other two.
//
//   bench_pondaviz [calls]
//
// The store, the CA and the server's certificate are made for the run with
// the openssl command line in a temporary folder and removed afterwards;
// "DefCertificado.res" and "proxy_config.res" are written beside this
// program for the run and removed afterwards.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <thread>

#include "bench/support/bench_support.h"
#include "platform/files/files.h"
#include "pondaviz.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kHost = "mdfe-homologacao.svrs.rs.gov.br";
constexpr const char* kMessage =
    "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
    "<xServ>STATUS</xServ></consStatServMDFe>";
constexpr const char* kReplyElement =
    "<retConsStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
    "<verAplic>SVRS202612</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>"
    "<dhRecbto>2026-12-16T10:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServMDFe>";

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Files beside this program that live for the run only.
class HostSettings {
public:
  HostSettings(const std::string& proxy) {
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* name : {"DefCertificado.res", "proxy_config.res"})
      if (fs::exists(folder / name)) throw std::runtime_error((folder / name).string() + " exists already");
    files_ = {folder / "DefCertificado.res", folder / "proxy_config.res"};
    mdfe::bench::WriteFile(files_[0], "0\r\n");
    mdfe::bench::WriteFile(files_[1], proxy + "\r\n\r\n\r\n");
  }
  ~HostSettings() {
    std::error_code ec;
    for (const fs::path& file : files_) fs::remove(file, ec);
  }

private:
  std::vector<fs::path> files_;
};

// The loopback server and proxy, mdfe-loopback in a process of its own,
// its output in a file of the run; ended when the run is.
class LoopbackProcess {
public:
  LoopbackProcess(const std::vector<std::string>& arguments, const fs::path& output) {
    std::vector<std::string> argv{MDFE_LOOPBACK_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error = posix_spawn(&pid_, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error(std::string("mdfe-loopback could not start: ") + std::strerror(error));
    // It says where it listens as soon as it does.
    for (int i = 0; i < 200 && proxyPort_ == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      std::string text;
      try {
        text = mdfe::platform::ReadWholeFile(output);
      } catch (const std::exception&) {
      }
      const auto at = text.find("\nproxy 127.0.0.1:");
      if (at != std::string::npos && text.find('\n', at + 1) != std::string::npos)
        proxyPort_ = std::atoi(text.c_str() + at + 17);
    }
    if (proxyPort_ == 0) throw std::runtime_error("mdfe-loopback did not start listening");
  }
  ~LoopbackProcess() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  LoopbackProcess(const LoopbackProcess&) = delete;
  LoopbackProcess& operator=(const LoopbackProcess&) = delete;

  int ProxyPort() const { return proxyPort_; }

private:
  pid_t pid_ = 0;
  int proxyPort_ = 0;
};

// The bare POST's client key and certificate, decoded once, and the run's
// CA, which it trusts beside the system's store as the library does.
struct PeerIdentity {
  X509* certificate = nullptr;
  EVP_PKEY* key = nullptr;
  X509* ca = nullptr;
  ~PeerIdentity() {
    X509_free(certificate);
    EVP_PKEY_free(key);
    X509_free(ca);
  }
};

CURLcode UsePeerIdentity(CURL*, void* ssl, void* user) {
  const auto* identity = static_cast<const PeerIdentity*>(user);
  auto* ctx = static_cast<SSL_CTX*>(ssl);
  return SSL_CTX_use_certificate(ctx, identity->certificate) == 1 &&
                 SSL_CTX_use_PrivateKey(ctx, identity->key) == 1 &&
                 X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), identity->ca) == 1
             ? CURLE_OK
             : CURLE_SSL_CERTPROBLEM;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// A libcurl caller that keeps its handle, and so libcurl's cache of the CA
// store it loads from the system's bundle; per call a new connection and a
// full handshake, as the library makes them.
class KeptHandleCaller {
public:
  KeptHandleCaller(const std::string& envelope, const std::string& proxy, const PeerIdentity& identity)
      : curl_(curl_easy_init()), envelope_(envelope), proxy_(proxy) {
    if (!curl_) throw std::runtime_error("no libcurl handle");
    headers_ = curl_slist_append(nullptr, "Content-Type: application/soap+xml; charset=utf-8");
    headers_ = curl_slist_append(headers_,
                                 "SOAPAction: \"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/"
                                 "mdfeStatusServicoMDF\"");
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(curl_, CURLOPT_URL,
                     "https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeStatusServico/MDFeStatusServico.asmx");
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl_, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, envelope_.data());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope_.size()));
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(curl_, CURLOPT_PROXY, proxy_.c_str());
    curl_easy_setopt(curl_, CURLOPT_HTTPPROXYTUNNEL, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_CTX_FUNCTION, UsePeerIdentity);
    curl_easy_setopt(curl_, CURLOPT_SSL_CTX_DATA, &identity);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &reply_);
    // Like with like: no connection and no TLS session carried from one call
    // to the next, only the handle and its CA cache.
    curl_easy_setopt(curl_, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl_, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    // libcurl caches a store that comes from a bundle file alone: the
    // system's bundle, without the certificate folder it names beside it.
    curl_easy_setopt(curl_, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  ~KeptHandleCaller() {
    curl_slist_free_all(headers_);
    curl_easy_cleanup(curl_);
  }
  KeptHandleCaller(const KeptHandleCaller&) = delete;
  KeptHandleCaller& operator=(const KeptHandleCaller&) = delete;

  bool Post() {
    reply_.clear();
    const CURLcode code = curl_easy_perform(curl_);
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    return code == CURLE_OK && status == 200 && reply_.find(kReplyElement) != std::string::npos;
  }

private:
  CURL* curl_;
  curl_slist* headers_ = nullptr;
  std::string envelope_, proxy_, reply_;
};

// The floor: what a call cannot do without. One TLS context for the run,
// whose store holds the system's bundle and the run's CA, the client's
// certificate and key in it; per call a new socket to the proxy, the
// CONNECT, a new TLS 1.3 session, the POST and the whole reply.
class FloorClient {
public:
  FloorClient(const PeerIdentity& identity, const std::string& systemBundle) : ctx_(SSL_CTX_new(TLS_client_method())) {
    if (!ctx_) throw std::runtime_error("no TLS context");
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    X509_STORE* store = SSL_CTX_get_cert_store(ctx_);
    if ((!systemBundle.empty() && X509_STORE_load_file(store, systemBundle.c_str()) != 1) ||
        X509_STORE_add_cert(store, identity.ca) != 1 || SSL_CTX_use_certificate(ctx_, identity.certificate) != 1 ||
        SSL_CTX_use_PrivateKey(ctx_, identity.key) != 1)
      throw std::runtime_error("the floor's context could not be set up");
    X509_VERIFY_PARAM_set1_host(SSL_CTX_get0_param(ctx_), kHost, 0);
  }
  ~FloorClient() { SSL_CTX_free(ctx_); }
  FloorClient(const FloorClient&) = delete;
  FloorClient& operator=(const FloorClient&) = delete;

  bool Post(int proxyPort, const std::string& request) const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(proxyPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && Tunnel(fd);
    SSL* ssl = ok ? SSL_new(ctx_) : nullptr;
    std::string reply;
    if (ssl) {
      ok = SSL_set_fd(ssl, fd) == 1 && SSL_set_tlsext_host_name(ssl, kHost) == 1 && SSL_connect(ssl) == 1 &&
           SSL_write(ssl, request.data(), static_cast<int>(request.size())) == static_cast<int>(request.size());
      char buffer[16384];
      for (int n; ok && (n = SSL_read(ssl, buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    ERR_clear_error();
    ::close(fd);
    return ok && reply.starts_with("HTTP/1.1 200 ") && reply.find(kReplyElement) != std::string::npos;
  }

private:
  static bool Tunnel(int fd) {
    const std::string connect = std::string("CONNECT ") + kHost + ":443 HTTP/1.1\r\nHost: " + kHost + ":443\r\n\r\n";
    if (::send(fd, connect.data(), connect.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(connect.size())) return false;
    std::string head;
    char c = 0;
    while (!head.ends_with("\r\n\r\n") && head.size() < 4096 && ::recv(fd, &c, 1, 0) == 1) head.push_back(c);
    return head.starts_with("HTTP/1.1 200 ");
  }

  SSL_CTX* ctx_;
};

// What the library posts, as one HTTP/1.1 request.
std::string FloorRequest(const std::string& envelope) {
  return std::string("POST /ws/MDFeStatusServico/MDFeStatusServico.asmx HTTP/1.1\r\nHost: ") + kHost +
         "\r\nContent-Type: application/soap+xml; charset=utf-8\r\n"
         "SOAPAction: \"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF\"\r\n"
         "Content-Length: " +
         std::to_string(envelope.size()) + "\r\n\r\n" + envelope;
}

struct Figures {
  double fastest, median;
};

// The variants in turn, a short block of calls each, so that a busy machine
// does not favour one of them; the first call of each block only warms up.
std::vector<Figures> Seconds(int calls, const std::vector<std::function<bool()>>& variants) {
  constexpr int kBlock = 10;
  std::vector<std::vector<double>> times(variants.size());
  for (int done = 0; done < calls; done += kBlock - 1) {
    for (std::size_t v = 0; v < variants.size(); ++v) {
      for (int i = 0; i < kBlock; ++i) {
        const double start = WallSeconds();
        if (!variants[v]()) throw std::runtime_error("a call failed");
        if (i > 0) times[v].push_back(WallSeconds() - start);
      }
    }
  }
  std::vector<Figures> figures;
  for (std::vector<double>& t : times) {
    std::sort(t.begin(), t.end());
    figures.push_back({t.front(), t[t.size() / 2]});
  }
  return figures;
}

void Openssl(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"openssl"};
  argv.insert(argv.end(), args.begin(), args.end());
  if (mdfe::bench::RunQuiet(argv) != 0) throw std::runtime_error("openssl " + args.front() + " failed");
}

int Bench(int calls) {
  const mdfe::bench::RunFolder run(fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp", "bench-pondaviz-");
  const fs::path& root = run.Path();
  const fs::path store = root / "data" / "mdfe" / "MY", trust = root / "data" / "mdfe" / "CA";
  fs::create_directories(store);
  fs::create_directories(trust);

  // The client certificate: an RSA row of the store, as the authorities' users have.
  const mdfe::bench::KeyFiles client = mdfe::bench::MakeKeyAndCertificate(root, 2048, 30);
  mdfe::bench::WriteStoreRow(client, store / "a.pem");
  PeerIdentity identity;
  {
    const std::string cert = mdfe::platform::ReadWholeFile(client.certificate);
    const std::string key = mdfe::platform::ReadWholeFile(client.key);
    BIO* c = BIO_new_mem_buf(cert.data(), static_cast<int>(cert.size()));
    BIO* k = BIO_new_mem_buf(key.data(), static_cast<int>(key.size()));
    identity.certificate = PEM_read_bio_X509(c, nullptr, nullptr, nullptr);
    identity.key = PEM_read_bio_PrivateKey(k, nullptr, nullptr, nullptr);
    BIO_free(c);
    BIO_free(k);
  }
  fs::remove(client.key);
  const auto pemCertificate = [](const fs::path& file) {
    const std::string text = mdfe::platform::ReadWholeFile(file);
    BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return certificate;
  };

  // The server: a P-256 certificate for the homologation host from a CA of the run.
  const std::vector<std::string> newKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
  const auto p = [&](const char* name) { return (root / name).string(); };
  std::vector<std::string> ca = {"req", "-x509", "-keyout", p("ca.key"), "-out", (trust / "ca.pem").string(), "-subj",
                                 "/CN=Raiz de Teste", "-days", "2"};
  ca.insert(ca.begin() + 2, newKey.begin(), newKey.end());
  Openssl(ca);
  std::vector<std::string> csr = {"req", "-keyout", p("server.key"), "-out", p("server.csr"), "-subj",
                                  std::string("/CN=") + kHost, "-addext", std::string("subjectAltName=DNS:") + kHost};
  csr.insert(csr.begin() + 1, newKey.begin(), newKey.end());
  Openssl(csr);
  Openssl({"x509", "-req", "-in", p("server.csr"), "-CA", (trust / "ca.pem").string(), "-CAkey", p("ca.key"),
           "-CAcreateserial", "-days", "2", "-copy_extensions", "copy", "-out", p("server.pem")});
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

  const int requests = 3 * (calls + calls / 9 + 20) + 2;
  const std::string reply = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/"
                            "2003/05/soap-envelope\"><soap:Body><mdfeStatusServicoMDFResult xmlns=\"http://www."
                            "portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\">" +
                            std::string(kReplyElement) + "</mdfeStatusServicoMDFResult></soap:Body></soap:Envelope>";
  mdfe::bench::WriteFile(root / "reply.xml", reply);
  const LoopbackProcess loopback({"--certificate", p("server.pem"), "--key", p("server.key"), "--reply",
                                  p("reply.xml"), "--route", std::string(kHost) + ":443", "--requests",
                                  std::to_string(requests), "--seconds", "3600"},
                                 root / "loopback.log");
  const std::string proxyAddress = "127.0.0.1:" + std::to_string(loopback.ProxyPort());
  const HostSettings settings(proxyAddress);

  const auto throughTheLibrary = [] {
    const std::string result = fncMDFeStatusServico(kMessage, 35, 2, "3.00", 0, 0);
    return result == std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kReplyElement;
  };
  if (!throughTheLibrary()) throw std::runtime_error("the library's call failed");
  // What the library posts, for the other two: the raw exchange is the
  // request as posted, then the reply.
  const std::string raw = fncMDFeStatusServico(kMessage, 35, 2, "3.00", 1, 0);
  if (!raw.ends_with(reply)) throw std::runtime_error("the library's raw exchange is not the request and the reply");
  const std::string envelope = raw.substr(0, raw.size() - reply.size());
  identity.ca = pemCertificate(trust / "ca.pem");
  // The floor trusts what the library trusts: libcurl's system bundle and the run's CA.
  std::string systemBundle;
  if (CURL* probe = curl_easy_init()) {
    char* path = nullptr;
    curl_easy_getinfo(probe, CURLINFO_CAINFO, &path);
    if (path) systemBundle = path;
    curl_easy_cleanup(probe);
  }
  const FloorClient floor(identity, systemBundle);
  const std::string floorRequest = FloorRequest(envelope);
  KeptHandleCaller libcurl(envelope, proxyAddress, identity);
  const std::vector<Figures> seconds =
      Seconds(calls, {throughTheLibrary, [&] { return libcurl.Post(); },
                      [&] { return floor.Post(loopback.ProxyPort(), floorRequest); }});
  const Figures &library = seconds[0], &kept = seconds[1], &floorFigures = seconds[2];
  std::printf("service-status call over a new TLS 1.3 connection through a loopback CONNECT proxy (server and proxy\n"
              "in a process of their own), RSA-2048 client certificate, %d calls each, in turns of blocks; wall time\n"
              "per call, fastest and median:\n",
              calls);
  const auto row = [](const char* what, const Figures& f) {
    std::printf("  %-68s %7.3f ms  %7.3f ms\n", what, f.fastest * 1e3, f.median * 1e3);
  };
  row("fncMDFeStatusServico (store listed, its key kept, trust kept)", library);
  row("libcurl, handle kept (key decoded once, CA cache kept, no TLS session)", kept);
  row("floor: OpenSSL and sockets (context and trust store made once)", floorFigures);
  std::printf("export over the floor: ratio %.3f (fastest), %.3f (median); aim: 2 or less on the median\n",
              library.fastest / floorFigures.fastest, library.median / floorFigures.median);
  std::printf("export over libcurl with its handle kept: ratio %.3f (fastest), %.3f (median); aim: 1 or less on the "
              "median\n",
              library.fastest / kept.fastest, library.median / kept.median);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Bench(argc > 1 ? std::max(1, std::atoi(argv[1])) : 200);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_pondaviz: %s\n", e.what());
    return 1;
  }
}
