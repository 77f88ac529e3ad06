// Signs a 10 KiB MDF-e file in place, over and over, three ways, beside the
// floor under all of them, and prints the time per call of each and the
// export's ratios to the others:
//   floor    one RSA-2048 signature (PKCS #1 v1.5 over a SHA-1 digest) with
//            the key kept in the process: no document at all;
//   export   fncAssinarXMLPathidx of libSelvarin.so: store listing (the
//            decoded key kept in the process while its file is unchanged,
//            each row's permission and sameness checked on every call),
//            document form, picker by index, the checks of the element and
//            its Id, the check for an earlier signature, KeyInfo reduction,
//            the file checked again and replaced atomically;
//   engine   the same read, our engine's load, the form's own signing step
//            with a certificate and key held by the benchmark, the same
//            save and replacement: what the export costs at best;
//   xmlsec   the same read, libxml2's load, xmlsec's signature with its key
//            loaded once, libxml2's save and the same replacement.
// Once in a folder in memory (processor time of the calling thread: the
// work is all there) and once in a folder on disk (wall time: the two
// flushes that make the signed file survive a power cut are part of it).
//
//   bench_selvarin [calls]
//
// The key and certificate are made for the run by the PKI builder, in a
// private folder removed afterwards; the key lives in the store row only.
#include <stdlib.h>
#include <sys/vfs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/sign/xmlsec_signer.h"
#include "platform/certstore/certificate_store.h"
#include "platform/files/files.h"
#include "selvarin.h"
#include "signing/mainform/sign_element.h"
#include "testsupport/core/files.h"
#include "testsupport/core/peers.h"
#include "testsupport/core/pki.h"
#include "testsupport/core/temp_folder.h"
#include "xmlsig/crypto/private_key.h"
#include "xmlsig/dsig/dsig.h"
#include "xmlsig/xml/dom.h"

namespace {

namespace fs = std::filesystem;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The bundled sample with as many more delivered NF-e as make it 10 KiB.
std::string TenKiBDocument() {
  std::string text = mdfe::platform::ReadWholeFile(mdfe::testcore::SourceFolder() / "examples/data/mdfe-exemplo.xml");
  const std::string entry =
      "\n        <infNFe>\n          <chNFe>35251211222333000181550010000004561987654320</chNFe>\n        </infNFe>";
  const std::string anchor = "</infNFe>";
  const auto at = text.find(anchor) + anchor.size();
  std::string more;
  while (text.size() + more.size() < 10 * 1024) more += entry;
  return text.insert(at, more);
}

// Our engine: the export's work without the library around it.
void SignWithTheEngine(const fs::path& path, sv::TSvX509Certificate& certificate) {
  const mdfe::platform::UserDocument file(path);
  auto document = sv::TSvXMLDOMDocument::Create();
  document->LoadFromBytes(file.Bytes(), u"utf-8");
  sv::TSvXMLDOMElement* target = document->DocumentElement()->FindChildElement(u"infMDFe");
  mdfe::signing::SignElement(*document, *target, target->GetAttribute(u"Id"), &certificate);
  file.Replace(document->SaveToBytes(sv::xcmNone, u"utf-8", sv::ByteOrderMark::Write));
}

void SignWithXmlsec(const fs::path& path, mdfe::bench::XmlsecSigner& xmlsec) {
  const mdfe::platform::UserDocument file(path);
  file.Replace(xmlsec.Sign(file.Bytes()));
}

struct Figures {
  double fastest, median;
};

// Runs the variants in turn, a short block of calls each, with the file
// restored before every call; the fastest and the median seconds per
// variant. Taking turns keeps a busy machine from favouring one of them; the
// first call of each block only warms the caches up, so that every variant
// is measured as a host calling it repeatedly sees it.
std::vector<Figures> Seconds(int calls, double (*clock)(), const std::function<void()>& restore,
                             const std::vector<std::function<bool()>>& variants) {
  constexpr int kBlock = 10;
  std::vector<std::vector<double>> times(variants.size());
  for (int done = 0; done < calls; done += kBlock - 1) {
    for (std::size_t v = 0; v < variants.size(); ++v) {
      for (int i = 0; i < kBlock; ++i) {
        restore();
        const double start = clock();
        if (!variants[v]()) throw std::runtime_error("a signing failed");
        if (i > 0) times[v].push_back(clock() - start);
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

bool InMemory(const fs::path& folder) {
  struct statfs fs{};
  return ::statfs(folder.c_str(), &fs) == 0 && (fs.f_type == 0x01021994 /* tmpfs */ || fs.f_type == 0x858458f6 /* ramfs */);
}

// One folder: a store with one row, the document, the three variants.
void Measure(const fs::path& parent, bool wallTime, int calls, const mdfe::testcore::IssuedCertificate& identity,
             mdfe::bench::XmlsecSigner& xmlsec) {
  const mdfe::testcore::TempFolder run("bench-selvarin-", parent);
  const fs::path& root = run.Path();
  const fs::path store = root / "data" / "mdfe" / "MY";
  fs::create_directories(store);
  mdfe::testcore::WriteFile(store / "a.pem", identity.certificatePem + identity.keyPem, 0600);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

  const std::string document = TenKiBDocument();
  const fs::path file = root / "mdfe.xml";
  const auto restore = [&] { mdfe::testcore::WriteFile(file, document); };

  // The engine's certificate with its key, as a store row gives it, kept for the run.
  sv::TSvX509Certificate kept;
  const mdfe::platform::StoreListing listing = mdfe::platform::CertificateStore(store).List();
  kept.LoadFromOctets(listing.rows.at(0).certificate);
  kept.AttachPrivateKey(listing.rows.at(0).privateKey);

  const std::shared_ptr<const sv::PrivateKeyOperation> key = listing.rows.at(0).privateKey;
  const sv::Octets digest(20, 0x5A);
  const std::vector<Figures> seconds = Seconds(calls, wallTime ? &WallSeconds : &ThreadSeconds, restore, {
      [&] { return key->SignDigest(sv::HashAlgorithm::SHA1, digest).size() == 256; },
      [&] {
        SignWithTheEngine(file, kept);
        return true;
      },
      [&] {
        SignWithXmlsec(file, xmlsec);
        return true;
      },
      [&] {
        int32_t result = -9;
        return fncAssinarXMLPathidx(file.c_str(), 0, &result) == SELVARIN_OK && result == 0;
      }});
  const Figures &floor = seconds[0], &engine = seconds[1], &peer = seconds[2], &library = seconds[3];
  std::printf("\n%s, %s (%s), %d calls each; %s per call, fastest and median:\n",
              wallTime ? "folder on disk" : "folder in memory", parent.c_str(), InMemory(root) ? "tmpfs" : "not tmpfs",
              calls, wallTime ? "wall time" : "processor time");
  const auto row = [](const char* what, const Figures& f) {
    std::printf("  %-44s %7.3f ms  %7.3f ms\n", what, f.fastest * 1e3, f.median * 1e3);
  };
  row("RSA-2048 signature, key kept (the floor)", floor);
  row("engine keeping its key", engine);
  row("xmlsec in-process, keeping its key", peer);
  row("fncAssinarXMLPathidx", library);
  const auto ratio = [](const char* what, const Figures& a, const Figures& b, const char* aim) {
    std::printf("  %-34s %.2fx fastest, %.2fx median%s\n", what, a.fastest / b.fastest, a.median / b.median, aim);
  };
  ratio("export / the floor:", library, floor, wallTime ? "" : " (aim: within 1.60x)");
  ratio("xmlsec in-process / the floor:", peer, floor, "");
  ratio("engine keeping its key / the floor:", engine, floor, "");
  ratio("export / engine keeping its key:", library, engine, " (aim: under 1.25x)");
  ratio("export / xmlsec in-process:", library, peer, " (aim: 1.00x or less)");
}

int Bench(int calls) {
  mdfe::testcore::PkiBuilder pki("bench-selvarin-pki-");
  // Far enough from its end for no expiry note.
  const mdfe::testcore::IssuedCertificate identity = pki.SelfSigned({.subject = "/C=BR/O=Bench/CN=Bench", .days = 30});
  fs::remove(identity.keyFile);
  mdfe::bench::XmlsecSigner xmlsec(identity.keyPem, identity.certificatePem,
                                   mdfe::bench::XmlsecKeyInfo::AsTheLibraryLeavesIt);
  std::printf("signing a %zu-byte MDF-e file in place, RSA 2048, in turns of blocks of calls\n", TenKiBDocument().size());
  Measure(fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path(), false, calls, identity, xmlsec);
  Measure("/var/tmp", true, calls, identity, xmlsec);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Bench(argc > 1 ? std::max(1, std::atoi(argv[1])) : 300);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_selvarin: %s\n", e.what());
    return 1;
  }
}
