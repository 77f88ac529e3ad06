/*
 * Builds throwaway certificate hierarchies with the openssl command line, in a temporary folder
 * owned by the builder. The constructor writes an openssl.cnf and an issued folder. SelfSigned,
 * Authority and Leaf differ only in the issuer and the default extensions they pass to Issue.
 * Issue makes a key and a request, resets the database and the serial file, signs with openssl ca,
 * converts the result to DER and reads everything back. Pkcs12 bundles an issued certificate and
 * its key, with an optional chain. Any openssl command that fails throws std::runtime_error with
 * the process description.
 */
#include "testsupport/core/pki.h"

#include <time.h>

#include <stdexcept>

#include "testsupport/core/files.h"
#include "testsupport/core/peers.h"

namespace mdfe::testcore {

namespace fs = std::filesystem;

namespace {

// Requests are written by `openssl req` with UTF-8 strings; `openssl ca`
// signs them with the validity, serial and extensions asked for, keeping the
// subject as the request has it (no policy, -preserveDN). Each issue starts
// from an empty database, so a serial may be given twice.
std::string Config(const fs::path& folder) {
  // Backslash, dollar, quote and hash are escaped, so a folder of /tmp/a$b gives
  // /tmp/a\$b/index.txt.
  const auto value = [&](const char* name) {  // absolute, escaped for the config syntax
    std::string text;
    for (const char c : (folder / name).string()) {
      if (c == '\\' || c == '$' || c == '"' || c == '#') text += '\\';
      text += c;
    }
    return text;
  };
  return "[ca]\n"
         "default_ca = issuer\n"
         "[issuer]\n"
         "database = " + value("index.txt") + "\n"
         "new_certs_dir = " + value("issued") + "\n"
         "serial = " + value("serial.txt") + "\n"
         "default_md = sha256\n"
         "policy = any\n"
         "unique_subject = no\n"
         "copy_extensions = none\n"
         "[any]\n"
         "[req]\n"
         "distinguished_name = dn\n"
         "string_mask = utf8only\n"
         "utf8 = yes\n"
         "prompt = no\n"
         "[dn]\n"
         "CN = unused\n";
}

void Run(const std::vector<std::string>& arguments, const std::string& input = {}) {
  const ProcessResult r = RunOpenSsl(arguments, input);
  if (!r.Succeeded()) throw std::runtime_error(r.Describe());
}

// "YYYYMMDDHHMMSSZ", as openssl ca takes it.
std::string OpenSslTime(std::chrono::sys_seconds t) {
  // Uses UTC through gmtime_r; the epoch itself becomes "19700101000000Z".
  const time_t seconds = static_cast<time_t>(t.time_since_epoch().count());
  tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  strftime(text, sizeof text, "%Y%m%d%H%M%SZ", &parts);
  return text;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What each kind of certificate carries unless the request says otherwise.
const std::vector<std::string> kSelfSignedExtensions = {  // what `openssl req -x509` adds
    "subjectKeyIdentifier=hash", "authorityKeyIdentifier=keyid:always,issuer", "basicConstraints=critical,CA:true"};
// An authority may sign certificates and revocation lists.
const std::vector<std::string> kAuthorityExtensions = {
    "basicConstraints=critical,CA:TRUE", "keyUsage=critical,keyCertSign,cRLSign", "subjectKeyIdentifier=hash",
    "authorityKeyIdentifier=keyid:always"};
// A leaf is not a CA and may only sign data; its authority key identifier is not marked "always".
const std::vector<std::string> kLeafExtensions = {
    "basicConstraints=CA:FALSE", "keyUsage=critical,digitalSignature,nonRepudiation", "subjectKeyIdentifier=hash",
    "authorityKeyIdentifier=keyid"};

}  // namespace

PkiBuilder::PkiBuilder(std::string_view prefix) : folder_(prefix) {
  WriteFile(File("openssl.cnf"), Config(Folder()));
  fs::create_directory(File("issued"));
}

IssuedCertificate PkiBuilder::SelfSigned(const CertificateRequest& request) {
  return Issue(nullptr, request, kSelfSignedExtensions);
}

IssuedCertificate PkiBuilder::Authority(const CertificateRequest& request) {
  return Issue(nullptr, request, kAuthorityExtensions);
}

IssuedCertificate PkiBuilder::Leaf(const IssuedCertificate& issuer, const CertificateRequest& request) {
  return Issue(&issuer, request, kLeafExtensions);
}

IssuedCertificate PkiBuilder::Issue(const IssuedCertificate* issuer, const CertificateRequest& request,
                                    const std::vector<std::string>& extensionDefaults) {
  IssuedCertificate out;
  // Unnamed requests get certificate1, certificate2 and so on from made_; a name given twice
  // overwrites the earlier files.
  out.name = request.name.empty() ? "certificate" + std::to_string(++made_) : request.name;
  out.certificateFile = File(out.name + ".pem");
  out.derFile = File(out.name + ".der");
  out.keyFile = File(out.name + ".key.pem");
  const fs::path csr = File(out.name + ".csr"), extensions = File(out.name + ".ext");
  const std::string config = File("openssl.cnf").string();

  Run({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:" + std::to_string(request.bits), "-out",
       out.keyFile.string()});
  // The key file is limited to owner read and write.
  fs::permissions(out.keyFile, fs::perms::owner_read | fs::perms::owner_write);
  // -multivalue-rdn lets a '+' in the subject join attributes into one RDN, and -utf8 reads the
  // subject as UTF-8.
  Run({"req", "-new", "-config", config, "-key", out.keyFile.string(), "-subj", request.subject, "-multivalue-rdn", "-utf8",
       "-out", csr.string()});

  // The start defaults to now, and the end to the start plus request.days, unless the request
  // gives explicit times.
  const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::chrono::sys_seconds start = request.notBefore.value_or(now);
  const std::chrono::sys_seconds end = request.notAfter.value_or(start + std::chrono::days(request.days));
  // An empty database for every issue lets serials and subjects repeat across certificates.
  WriteFile(File("index.txt"), "");
  // openssl reads the serial file in whole octets.
  const std::string serial = request.serial.empty() ? "01" : request.serial;
  // An odd-length serial gains a leading zero, so "ABC" is written as "0ABC".
  WriteFile(File("serial.txt"), (serial.size() % 2 != 0 ? "0" : "") + serial + "\n");
  WriteFile(extensions, Lines(request.extensions.value_or(extensionDefaults)));

  std::vector<std::string> args{"ca", "-batch", "-config", config, "-notext", "-preserveDN", "-multivalue-rdn",
                                "-md", "sha256", "-extfile", extensions.string(), "-startdate", OpenSslTime(start),
                                "-enddate", OpenSslTime(end), "-in", csr.string(), "-out", out.certificateFile.string()};
  // Without a serial, openssl picks a random one.
  if (request.serial.empty()) args.push_back("-rand_serial");
  if (issuer != nullptr) {
    // A leaf is signed with its issuer's certificate and key; the other kinds are signed with
    // their own key through -selfsign.
    args.insert(args.end(), {"-cert", issuer->certificateFile.string(), "-keyfile", issuer->keyFile.string()});
  } else {
    args.insert(args.end(), {"-selfsign", "-keyfile", out.keyFile.string()});
  }
  Run(args);
  Run({"x509", "-in", out.certificateFile.string(), "-outform", "DER", "-out", out.derFile.string()});

  // Only the intermediate files are removed; the key, PEM and DER files stay in the folder.
  fs::remove(csr);
  fs::remove(extensions);
  out.certificatePem = ReadFile(out.certificateFile);
  out.certificateDer = ReadFile(out.derFile);
  out.keyPem = ReadFile(out.keyFile);
  return out;
}

Pkcs12File PkiBuilder::Pkcs12(const IssuedCertificate& certificate, const Pkcs12Request& request) {
  Pkcs12File out;
  // The bundle is named after the certificate unless the request names it, giving "<name>.p12".
  const std::string name = request.name.empty() ? certificate.name : request.name;
  out.file = File(name + ".p12");
  std::vector<std::string> args{"pkcs12", "-export", "-inkey", certificate.keyFile.string(), "-in",
                                certificate.certificateFile.string(), "-passout", "stdin", "-out", out.file.string()};
  if (!request.chain.empty()) {
    std::string chain;
    // The chain certificates are joined in the order given into one PEM file.
    for (const IssuedCertificate* c : request.chain) chain += c->certificatePem;
    const fs::path chainFile = File(name + ".chain.pem");
    WriteFile(chainFile, chain);
    args.insert(args.end(), {"-certfile", chainFile.string()});
  }
  // -legacy asks openssl for its legacy algorithms; the password sent below ends with a newline
  // because it is read as one line.
  if (request.legacy) args.push_back("-legacy");
  // The password goes through standard input, never the command line.
  Run(args, request.password + "\n");
  // The bundle is returned both as a path and as bytes.
  out.bytes = ReadFile(out.file);
  return out;
}

}  // namespace mdfe::testcore
