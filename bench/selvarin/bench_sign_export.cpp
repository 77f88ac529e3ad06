// Signs a 10 KiB MDF-e file in place, over and over: through the library's
// export fncAssinarXMLPathidx (store listing, document form, picker, tree
// index, KeyInfo reduction, atomic write), and with the engine doing the same
// load, the form's own signing step and the same atomic save, in two ways:
// with the certificate and key read once beforehand, and with them read from
// the store for each document, as the library must do (a key is never kept
// beyond the call that uses it; a key fresh from the store also makes
// OpenSSL's first signature with it slower). Prints the time per call of each
// and the export's overhead over the engine doing the same work.
//
//   bench_selvarin [calls]
//
// The key and certificate are made for the run with the openssl command line
// in a temporary store and removed afterwards.
#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/certstore/certificate_store.h"
#include "platform/files/files.h"
#include "selvarin.h"
#include "signing/mainform/sign_element.h"
#include "testsupport/core/files.h"
#include "testsupport/core/peers.h"
#include "testsupport/core/pki.h"
#include "testsupport/core/temp_folder.h"
#include "xmlsig/dsig/dsig.h"
#include "xmlsig/xml/dom.h"

namespace {

namespace fs = std::filesystem;
// The calling thread's processor time: the work is all on that thread, and
// other programs on a busy machine change it much less than wall time.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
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

// The document form's load, signing step and atomic save, without the form,
// its picker and its index.
void SignWithTheEngine(const std::string& path, sv::TSvX509Certificate& certificate) {
  auto document = sv::TSvXMLDOMDocument::Create();
  {
    sv::TSvFileStream in(path);
    document->LoadFromStream(in, u"utf-8");
  }
  sv::TSvXMLDOMElement* target = document->DocumentElement()->FindChildElement(u"infMDFe");
  mdfe::signing::SignElement(*document, *target, target->GetAttribute(u"Id"), &certificate);
  sv::TSvAtomicFileStream out(path);
  document->SaveToStream(out, sv::xcmNone, u"utf-8");
  out.Commit();
}

struct Figures {
  double fastest, median;
};

// Runs the variants in turn, a short block of calls each, with the file
// restored before every call; the fastest and the median seconds per
// variant. Taking turns keeps a busy machine from favouring one of them; the
// first call of each block only warms the caches up (the library's code and
// the benchmark's own copy of the engine are two different pieces of code),
// so that every variant is measured as a host calling it repeatedly sees it.
std::vector<Figures> Seconds(int calls, const std::function<void()>& restore,
                             const std::vector<std::function<bool()>>& variants) {
  constexpr int kBlock = 10;
  std::vector<std::vector<double>> times(variants.size());
  for (int done = 0; done < calls; done += kBlock - 1) {
    for (std::size_t v = 0; v < variants.size(); ++v) {
      for (int i = 0; i < kBlock; ++i) {
        restore();
        const double start = ThreadSeconds();
        if (!variants[v]()) throw std::runtime_error("a signing failed");
        if (i > 0) times[v].push_back(ThreadSeconds() - start);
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

int Bench(int calls) {
  // In memory when the machine has a tmpfs, so that the disk's flush times do
  // not drown what is measured; both sides write the same way either way.
  const mdfe::testcore::TempFolder run("bench-selvarin-", fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
  const fs::path& root = run.Path();
  const fs::path store = root / "data" / "mdfe" / "MY";
  fs::create_directories(store);
  // Far enough from its end for no warning; the key stays in the store row only.
  mdfe::testcore::PkiBuilder pki("bench-selvarin-pki-");
  const mdfe::testcore::IssuedCertificate key = pki.SelfSigned({.subject = "/C=BR/O=Bench/CN=Bench", .days = 30});
  mdfe::testcore::WriteFile(store / "a.pem", key.certificatePem + key.keyPem, 0600);
  fs::remove(key.keyFile);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

  const std::string document = TenKiBDocument();
  const fs::path file = root / "mdfe.xml";
  const auto restore = [&] { mdfe::testcore::WriteFile(file, document); };

  // The engine's certificate with its key, as a store row gives it.
  const auto fromStore = [&](sv::TSvX509Certificate& certificate) {
    mdfe::platform::StoreListing listing = mdfe::platform::CertificateStore(store).List();
    certificate.LoadFromOctets(listing.rows.at(0).certificate);
    certificate.AttachPrivateKey(listing.rows.at(0).privateKey);
  };
  sv::TSvX509Certificate kept;
  fromStore(kept);

  const std::vector<Figures> seconds = Seconds(calls, restore, {
      [&] {
        SignWithTheEngine(file.string(), kept);
        return true;
      },
      [&] {
        sv::TSvX509Certificate certificate;
        fromStore(certificate);
        SignWithTheEngine(file.string(), certificate);
        return true;
      },
      [&] {
        int32_t result = -9;
        return fncAssinarXMLPathidx(file.c_str(), 0, &result) == SELVARIN_OK && result == 0;
      }});
  const Figures &engine = seconds[0], &engineFresh = seconds[1], &library = seconds[2];
  std::printf("signing a %zu-byte MDF-e file in place (%s), %d calls each, in turns of blocks;\n"
              "processor time per call, fastest and median:\n",
              document.size(), root.parent_path().c_str(), calls);
  const auto row = [](const char* what, const Figures& f) {
    std::printf("  %-48s %7.3f ms  %7.3f ms\n", what, f.fastest * 1e3, f.median * 1e3);
  };
  row("engine, certificate and key read once", engine);
  row("engine, certificate and key read for each call", engineFresh);
  row("fncAssinarXMLPathidx", library);
  std::printf("export over the engine doing the same work: %+.1f %% (fastest), %+.1f %% (median)\n",
              (library.fastest / engineFresh.fastest - 1) * 100, (library.median / engineFresh.median - 1) * 100);
  std::printf("export over the engine keeping its key:     %+.1f %% (fastest), %+.1f %% (median)\n",
              (library.fastest / engine.fastest - 1) * 100, (library.median / engine.median - 1) * 100);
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
