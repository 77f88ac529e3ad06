// Signs a 10 KiB MDF-e file in place, over and over: once through the
// library's export fncAssinarXMLPathidx (store listing, document form,
// picker, tree index, KeyInfo reduction, atomic write), once with the engine
// alone doing the same load, sign and atomic save with a certificate read
// beforehand. Prints the time per call of each and the export's overhead.
//
//   bench_selvarin [calls]
//
// The key and certificate are made for the run with the openssl command line
// in a temporary store and removed afterwards.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/certstore/certificate_store.h"
#include "selvarin.h"
#include "xmlsig/dsig/dsig.h"
#include "xmlsig/xml/dom.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int Run(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& path, const std::string& bytes, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ::chmod(path.c_str(), mode);
}

// The bundled sample with as many more delivered NF-e as make it 10 KiB.
std::string TenKiBDocument() {
  std::string text = Read(fs::path(MDFE_EXAMPLES_DATA) / "mdfe-exemplo.xml");
  const std::string entry =
      "\n        <infNFe>\n          <chNFe>35251211222333000181550010000004561987654320</chNFe>\n        </infNFe>";
  const std::string anchor = "</infNFe>";
  const auto at = text.find(anchor) + anchor.size();
  std::string more;
  while (text.size() + more.size() < 10 * 1024) more += entry;
  return text.insert(at, more);
}

// The same road as the document form, with the engine's classes alone.
void SignWithTheEngine(const std::string& path, sv::TSvX509Certificate& certificate) {
  auto document = sv::TSvXMLDOMDocument::Create();
  {
    sv::TSvFileStream in(path);
    document->LoadFromStream(in, u"utf-8");
  }
  sv::TSvXMLDOMElement* target =
      document->DocumentElement()->FindChildElement(u"infMDFe");
  sv::TSvXMLReferenceList references;
  auto reference = std::make_unique<sv::TSvXMLReference>();
  reference->DigestMethod = 1;
  reference->URINode = target;
  reference->SetURI(u"#" + target->GetAttribute(u"Id"));
  reference->TransformChain().Add(std::make_unique<sv::TSvXMLEnvelopedSignatureTransform>());
  reference->TransformChain().Add(std::make_unique<sv::TSvXMLC14NTransform>());
  references.Add(std::move(reference));
  sv::TSvXMLSigner signer;
  signer.SignatureType = sv::xstEnveloped;
  signer.SetCanonicalizationMethod(sv::xcmCanon);
  signer.SignatureMethodType = sv::xmtSig;
  signer.SignatureMethod = sv::xsmRSA_SHA1;
  signer.IncludeKey = true;
  signer.References = &references;
  sv::TSvXMLKeyInfoX509Data keyData(false);
  keyData.Certificate = &certificate;
  signer.KeyData = &keyData;
  signer.UpdateReferencesDigest();
  signer.GenerateSignature();
  signer.Signature()->NamespacePrefixList = u"#default";
  sv::TSvXMLDOMNode* placement = document->DocumentElement();
  signer.Save(placement);
  sv::TSvAtomicFileStream out(path);
  document->SaveToStream(out, sv::xcmNone, u"utf-8");
  out.Commit();
}

// Median seconds of `calls` timed runs of `work`, the file restored before each.
double MedianSeconds(int calls, const std::function<void()>& restore, const std::function<bool()>& work) {
  std::vector<double> times;
  for (int i = 0; i < calls; ++i) {
    restore();
    const auto start = Clock::now();
    if (!work()) {
      std::fprintf(stderr, "bench_selvarin: a signing failed\n");
      std::exit(1);
    }
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;

  char templ[] = "/tmp/bench-selvarin-XXXXXX";
  if (!::mkdtemp(templ)) return 1;
  const fs::path root = templ;
  const fs::path store = root / "data" / "mdfe" / "MY";
  fs::create_directories(store);
  const std::string key = (root / "key.pem").string(), cert = (root / "cert.pem").string();
  if (Run({"openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", key}) != 0 ||
      Run({"openssl", "req", "-x509", "-new", "-key", key, "-subj", "/CN=Bench", "-days", "30", "-out", cert}) != 0) {
    std::fprintf(stderr, "bench_selvarin: openssl failed\n");
    return 1;
  }
  Write(store / "a.pem", Read(cert) + Read(key), 0600);
  fs::remove(key);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

  const std::string document = TenKiBDocument();
  const fs::path file = root / "mdfe.xml";
  const auto restore = [&] { Write(file, document); };

  // The engine's certificate, read once, as a picker would have it.
  mdfe::platform::StoreListing listing = mdfe::platform::CertificateStore(store).List();
  sv::TSvX509Certificate certificate;
  certificate.LoadFromOctets(listing.rows.at(0).certificate);
  certificate.AttachPrivateKey(listing.rows.at(0).privateKey);

  // Interleaved rounds, so that a busy machine weighs on both alike.
  double engine = 1e30, library = 1e30;
  for (int round = 0; round < 3; ++round) {
    engine = std::min(engine, MedianSeconds(calls / 3 + 1, restore, [&] {
                        SignWithTheEngine(file.string(), certificate);
                        return true;
                      }));
    library = std::min(library, MedianSeconds(calls / 3 + 1, restore, [&] {
                         int32_t result = -9;
                         return fncAssinarXMLPathidx(file.c_str(), 0, &result) == SELVARIN_OK && result == 0;
                       }));
  }
  std::printf("document: %zu bytes, %d calls each (median per call, best of 3 rounds)\n", document.size(), calls);
  std::printf("engine alone (load, sign, atomic save): %8.3f ms\n", engine * 1e3);
  std::printf("fncAssinarXMLPathidx:                  %8.3f ms\n", library * 1e3);
  std::printf("export overhead over the engine:       %+7.1f %%\n", (library / engine - 1) * 100);
  fs::remove_all(root);
  return 0;
}
