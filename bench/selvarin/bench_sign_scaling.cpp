// Signs MDF-e documents of 100 KiB, 500 KiB (the batch limit), 1 MiB, 2 MiB
// and 10 MiB in place, with the same key, four ways that form two pairs of
// like with like, measured in the same run:
//   in this process   fncAssinarXMLPathidx of libSelvarin.so (the store's
//                     decoded key kept between calls) beside xmlsec in this
//                     process (the same read, libxml2's load, xmlsec's
//                     signature with its key loaded once, libxml2's save,
//                     the same replacement of the file);
//   whole processes   a host that makes that one call and ends
//                     (selvarin-sign-file) beside `xmlsec1 --sign` of the
//                     same document with its signature template, each run
//                     under GNU time (/usr/bin/time), which reports the peak
//                     resident memory of the process.
// Every size gets at least seven runs of each, the four taking turns in an
// order that rotates from run to run; the figures are medians. For each
// series the exponent of the power law fitted to its medians over the five
// sizes says how it grows (1 is linear; a fixed cost per call pulls it below).
//
//   bench_selvarin_scaling [runs]
//
// Everything lives in a private folder in memory when there is one, so that
// the disk weighs on no side; every signed result is checked with xmlsec1
// --verify outside the timed runs.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/sign/xmlsec_signer.h"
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
constexpr int kLeastRuns = 7;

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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The exponent k of y = c * x^k fitted by least squares to the logarithms.
double FittedExponent(const std::vector<double>& x, const std::vector<double>& y) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = static_cast<double>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double lx = std::log(x[i]), ly = std::log(y[i]);
    sx += lx;
    sy += ly;
    sxx += lx * lx;
    sxy += lx * ly;
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void Require(const mdfe::testcore::ProcessResult& result) {
  if (!result.Succeeded()) throw std::runtime_error(result.Describe());
}

// Runs argv under GNU time; the wall seconds and the peak resident memory in MiB.
struct ProcessFigures {
  double seconds = 0;
  double peakMiB = 0;
};

ProcessFigures RunTimed(std::vector<std::string> argv, const fs::path& report) {
  argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", report.string()});
  const auto start = Clock::now();
  Require(mdfe::testcore::RunProcess(argv, {.timeLimit = std::chrono::minutes(10)}));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return {seconds, std::stod(mdfe::testcore::ReadFile(report)) / 1024.0};
}

struct Series {
  const char* name;
  std::vector<double> medians;  // seconds, one per size
};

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
  mdfe::bench::XmlsecSigner xmlsec(identity.keyPem, identity.certificatePem,
                                   mdfe::bench::XmlsecKeyInfo::AsTheLibraryLeavesIt);

  struct Size {
    const char* name;
    std::size_t bytes;
  };
  const Size sizes[] = {{"100 KiB", 100u << 10}, {"500 KiB", 500u << 10}, {"1 MiB", 1u << 20}, {"2 MiB", 2u << 20},
                        {"10 MiB", 10u << 20}};
  std::printf("signing MDF-e files in place, RSA 2048, %s; medians of %d runs taking turns\n", parent.c_str(), runs);
  std::printf("  %-8s %9s | %-29s | %-29s | %s\n", "", "", "in this process (ms)", "whole process (ms)",
              "peak memory of the process (MiB)");
  std::printf("  %-8s %9s | %8s %8s %10s | %8s %8s %10s | %8s %8s %10s\n", "size", "bytes", "ours", "xmlsec",
              "ours/peer", "ours", "xmlsec1", "ours/peer", "ours", "xmlsec1", "ours/peer");
  Series series[] = {{"fncAssinarXMLPathidx in this process", {}},
                     {"xmlsec in this process", {}},
                     {"selvarin-sign-file, a whole process", {}},
                     {"xmlsec1 --sign, a whole process", {}}};
  std::vector<double> bytes;
  double oursPeak10 = 0, peerPeak10 = 0;
  for (const Size& size : sizes) {
    const std::string document = DocumentOfSize(size.bytes);
    bytes.push_back(static_cast<double>(document.size()));
    const fs::path file = root / "mdfe.xml", templ = root / "template.xml", signedByPeer = root / "xmlsec1.xml",
                   signedInProcess = root / "xmlsec.xml", report = root / "time.txt";
    mdfe::testcore::WriteFile(templ, Template(document));
    std::vector<double> times[4], peaks[2];
    const std::function<void()> variants[4] = {
        [&] {
          mdfe::testcore::WriteFile(file, document);
          const auto start = Clock::now();
          int32_t result = -9;
          if (fncAssinarXMLPathidx(file.c_str(), 0, &result) != SELVARIN_OK || result != 0)
            throw std::runtime_error("fncAssinarXMLPathidx did not sign");
          times[0].push_back(std::chrono::duration<double>(Clock::now() - start).count());
        },
        [&] {
          mdfe::testcore::WriteFile(signedInProcess, document);
          const auto start = Clock::now();
          const mdfe::platform::UserDocument target(signedInProcess);
          target.Replace(xmlsec.Sign(target.Bytes()));
          times[1].push_back(std::chrono::duration<double>(Clock::now() - start).count());
        },
        [&] {
          mdfe::testcore::WriteFile(file, document);
          const ProcessFigures f = RunTimed({SELVARIN_SIGN_FILE, file.string(), "0"}, report);
          times[2].push_back(f.seconds);
          peaks[0].push_back(f.peakMiB);
        },
        [&] {
          const ProcessFigures f =
              RunTimed({"xmlsec1", "--sign", "--privkey-pem", row.string() + "," + identity.certificateFile.string(),
                        "--id-attr:Id", "infMDFe", "--output", signedByPeer.string(), templ.string()},
                       report);
          times[3].push_back(f.seconds);
          peaks[1].push_back(f.peakMiB);
        }};
    for (int i = 0; i < runs; ++i)
      for (int v = 0; v < 4; ++v) variants[(v + i) % 4]();
    // Every result is a signature a verifier takes.
    for (const fs::path& result : {file, signedByPeer, signedInProcess})
      Require(mdfe::testcore::VerifyWithXmlsec(result, {.trusted = identity.certificateFile, .idElement = "infMDFe"}));
    double m[4];
    for (int v = 0; v < 4; ++v) series[v].medians.push_back(m[v] = Median(times[v]));
    const double oursPeak = Median(peaks[0]), peerPeak = Median(peaks[1]);
    std::printf("  %-8s %9zu | %8.1f %8.1f %9.2fx | %8.1f %8.1f %9.2fx | %8.1f %8.1f %9.2fx\n", size.name,
                document.size(), m[0] * 1e3, m[1] * 1e3, m[0] / m[1], m[2] * 1e3, m[3] * 1e3, m[2] / m[3], oursPeak,
                peerPeak, oursPeak / peerPeak);
    oursPeak10 = oursPeak;
    peerPeak10 = peerPeak;
  }
  std::printf("  exponent of the fitted power law, time against bytes (1 is linear):\n");
  for (const Series& s : series) std::printf("    %-40s %.2f\n", s.name, FittedExponent(bytes, s.medians));
  std::printf("  10 MiB, peak memory of one signing process, ours / xmlsec1 --sign: %.2fx (aim: 1.00x or less)\n",
              oursPeak10 / peerPeak10);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each size as soon as it is measured
  try {
    return Bench(argc > 1 ? std::max(kLeastRuns, std::atoi(argv[1])) : kLeastRuns);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_selvarin_scaling: %s\n", e.what());
    return 1;
  }
}
