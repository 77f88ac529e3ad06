// Signs MDF-e documents of 100 KiB, 500 KiB (the batch limit), 1 MiB, 2 MiB
// and 10 MiB in place through fncAssinarXMLPathidx, beside `xmlsec1 --sign`
// on the same documents (each with its signature template) and the same
// key, in one run, and prints wall times and ratios: ours against xmlsec1
// per size, and ours against itself across sizes (linear would be 10x from
// 1 MiB to 10 MiB). The documents grow the way a large manifest does: more
// delivered NF-e under one unloading municipality.
//
//   bench_selvarin_scaling [runs]
//
// Everything lives in a private folder in memory when there is one, so that
// the disk does not weigh on either side; every signed result is checked
// with xmlsec1 --verify outside the timed runs.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "selvarin.h"
#include "testsupport/core/files.h"
#include "testsupport/core/peers.h"
#include "testsupport/core/pki.h"
#include "testsupport/core/process.h"
#include "testsupport/core/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kId = "MDFe35251211222333000181580010000001231123456780";

// The bundled sample with as many more delivered NF-e as make it `bytes` long.
std::string DocumentOfSize(std::size_t bytes) {
  std::string text = mdfe::platform::ReadWholeFile(mdfe::testcore::SourceFolder() / "examples/data/mdfe-exemplo.xml");
  const std::string entry =
      "\n        <infNFe>\n          <chNFe>35251211222333000181550010000004561987654320</chNFe>\n        </infNFe>";
  const std::string anchor = "</infNFe>";
  const std::size_t count = bytes > text.size() ? (bytes - text.size()) / entry.size() + 1 : 0;
  std::string more;
  more.reserve(count * entry.size());
  for (std::size_t i = 0; i < count; ++i) more += entry;
  return text.insert(text.find(anchor) + anchor.size(), more);
}

// The document with the empty Signature that xmlsec1 --sign fills in: the
// signature the library makes, KeyInfo holding the certificate only.
std::string Template(const std::string& document) {
  const std::string signature =
      std::string("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                  "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                  "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                  "<Reference URI=\"#") +
      kId +
      "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
      "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
      "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/></Reference></SignedInfo>"
      "<SignatureValue/><KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature>";
  std::string text = document;
  return text.insert(text.rfind("</MDFe>"), signature);
}

struct Timing {
  double best = 1e30;
  double median = 0;
};

Timing Summarize(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return {seconds.front(), seconds[seconds.size() / 2]};
}

void Require(const mdfe::testcore::ProcessResult& result) {
  if (!result.Succeeded()) throw std::runtime_error(result.Describe());
}

int Bench(int runs) {
  const fs::path parent = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const mdfe::testcore::TempFolder run("bench-selvarin-scaling-", parent);
  const fs::path& root = run.Path();
  const fs::path store = root / "data" / "mdfe" / "MY";
  fs::create_directories(store);
  mdfe::testcore::PkiBuilder pki("bench-selvarin-scaling-pki-");
  const mdfe::testcore::IssuedCertificate identity = pki.SelfSigned({.subject = "/C=BR/O=Bench/CN=Bench", .days = 30});
  // One file for both: the store row, which xmlsec1 reads its key from too.
  const fs::path row = store / "a.pem";
  mdfe::testcore::WriteFile(row, identity.certificatePem + identity.keyPem, 0600);
  fs::remove(identity.keyFile);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

  struct Size {
    const char* name;
    std::size_t bytes;
  };
  const Size sizes[] = {{"100 KiB", 100u << 10}, {"500 KiB", 500u << 10}, {"1 MiB", 1u << 20}, {"2 MiB", 2u << 20},
                        {"10 MiB", 10u << 20}};
  std::printf("signing MDF-e files in place, RSA 2048, %s; wall time, best and median of %d runs (ms)\n",
              parent.c_str(), runs);
  std::printf("  %-8s %10s %9s %9s %9s %9s %12s %14s\n", "size", "bytes", "ours", "median", "xmlsec1", "median",
              "ours/xmlsec1", "ours per MiB");
  std::vector<Timing> ours, peers;
  for (const Size& size : sizes) {
    const std::string document = DocumentOfSize(size.bytes);
    const fs::path file = root / "mdfe.xml", templ = root / "template.xml", signedByPeer = root / "xmlsec1.xml";
    mdfe::testcore::WriteFile(templ, Template(document));
    std::vector<double> our, peer;
    for (int i = 0; i < runs; ++i) {
      mdfe::testcore::WriteFile(file, document);
      auto start = Clock::now();
      int32_t result = -9;
      if (fncAssinarXMLPathidx(file.c_str(), 0, &result) != SELVARIN_OK || result != 0)
        throw std::runtime_error("fncAssinarXMLPathidx did not sign");
      our.push_back(std::chrono::duration<double>(Clock::now() - start).count());

      start = Clock::now();
      Require(mdfe::testcore::RunProcess({"xmlsec1", "--sign", "--privkey-pem",
                                          row.string() + "," + identity.certificateFile.string(), "--id-attr:Id",
                                          "infMDFe", "--output", signedByPeer.string(), templ.string()},
                                         {.timeLimit = std::chrono::minutes(10)}));
      peer.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // Both results are signatures a verifier takes.
    for (const fs::path& result : {file, signedByPeer})
      Require(mdfe::testcore::VerifyWithXmlsec(
          result, {.trusted = identity.certificateFile, .idElement = "infMDFe"}));
    ours.push_back(Summarize(our));
    peers.push_back(Summarize(peer));
    std::printf("  %-8s %10zu %9.1f %9.1f %9.1f %9.1f %11.2fx %13.1f\n", size.name, document.size(),
                ours.back().best * 1e3, ours.back().median * 1e3, peers.back().best * 1e3, peers.back().median * 1e3,
                ours.back().best / peers.back().best, ours.back().best * 1e3 / (static_cast<double>(document.size()) / (1 << 20)));
  }
  std::printf("  500 KiB, ours / xmlsec1: %.2fx (aim: within 1.5x)\n", ours[1].best / peers[1].best);
  std::printf("  10 MiB / 1 MiB, ours: %.1fx (aim: within 12x; xmlsec1: %.1fx)\n", ours[4].best / ours[2].best,
              peers[4].best / peers[2].best);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each size as soon as it is measured
  try {
    return Bench(argc > 1 ? std::max(1, std::atoi(argv[1])) : 3);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_selvarin_scaling: %s\n", e.what());
    return 1;
  }
}
