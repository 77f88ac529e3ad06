// mdfe-loopback: a loopback stand-in of an authorizer for the example and the
// benchmark. It serves HTTPS on 127.0.0.1 with the given certificate, asks
// for the client certificate, answers every request with the given reply, and
// runs a CONNECT proxy that leads the given host name to it. It prints
//
//   servidor 127.0.0.1:<port>
//   proxy 127.0.0.1:<port>
//
// as soon as both listen, then one line per request it answered and per
// tunnel it opened, and ends after `--requests` requests or `--seconds`.
//
//   mdfe-loopback --certificate <pem> --key <pem> --reply <file> --route <host:port>
//                 [--requests N] [--seconds S]
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "loopback/connect_proxy.h"
#include "loopback/https_server.h"

namespace {

using namespace mdfe::loopback;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("não foi possível ler " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The subject of a DER certificate, as one line.
std::string Subject(const std::string& der) {
  if (der.empty()) return "(nenhum)";
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* certificate = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  if (!certificate) return "(ilegível)";
  char line[512];
  X509_NAME_oneline(X509_get_subject_name(certificate), line, sizeof line);
  X509_free(certificate);
  return line;
}

int Serve(const std::map<std::string, std::string>& options) {
  const auto option = [&](const char* name) {
    const auto at = options.find(name);
    if (at == options.end()) throw std::runtime_error(std::string("falta --") + name);
    return at->second;
  };
  const auto number = [&](const char* name, int fallback) {
    const auto at = options.find(name);
    return at == options.end() ? fallback : std::atoi(at->second.c_str());
  };

  ServerOptions server;
  server.certificatePem = ReadFile(option("certificate"));
  server.keyPem = ReadFile(option("key"));
  server.maxRequests = number("requests", 1);
  server.lifetime = std::chrono::seconds(number("seconds", 60));
  const std::string reply = ReadFile(option("reply"));

  HttpsServer https(server, [&](const ReceivedRequest& request) {
    std::printf("pedido: %s %s, SOAPAction %s, certificado do cliente %s\n", request.head.method.c_str(),
                request.head.target.c_str(), request.head.Header("SOAPAction").c_str(),
                Subject(request.clientCertificateDer).c_str());
    std::fflush(stdout);
    Answer answer;
    answer.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
    answer.body = reply;
    return answer;
  });
  ProxyOptions proxyOptions;
  proxyOptions.routes = {{option("route"), https.Port()}};
  proxyOptions.maxConnections = server.maxRequests;
  proxyOptions.lifetime = server.lifetime;
  ConnectProxy proxy(proxyOptions);

  std::printf("servidor 127.0.0.1:%d\nproxy 127.0.0.1:%d\n", https.Port(), proxy.Port());
  std::fflush(stdout);
  https.Wait();
  proxy.Stop();
  proxy.Wait();
  for (const ProxiedRequest& tunnel : proxy.Received())
    std::printf("proxy: %s %s%s\n", tunnel.head.method.c_str(), tunnel.head.target.c_str(),
                tunnel.routed ? "" : " (recusado)");
  return https.Received().empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (!name.starts_with("--")) break;
    options[name.substr(2)] = argv[i + 1];
  }
  try {
    return Serve(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mdfe-loopback: %s\n", e.what());
    return 2;
  }
}
