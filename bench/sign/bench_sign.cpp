// Signs a typical MDF-e (about 10 KiB) many times with our signer and with
// xmlsec, with the same 2048-bit key made for the run, and prints the time
// per signature and the ratios. Two figures:
//   whole job: the document is read from its bytes, signed as the signing
//              library signs it (enveloped, RSA-SHA1, KeyValue and X509Data)
//              and written back to bytes, and the tree is freed;
//   signing:   the signature alone, on a document read beforehand (reading,
//              writing and freeing are left out of the time).
// Both sides make the same signature of the same SignedInfo, which is checked.
// The best of a few rounds counts.
//
//   bench_sign [signatures] [rounds] [bits]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/sign/xmlsec_signer.h"
#include "platform/certstore/certificate_store.h"
#include "platform/files/files.h"
#include "signing/mainform/sign_element.h"
#include "testsupport/core/files.h"
#include "testsupport/core/peers.h"
#include "testsupport/core/pki.h"
#include "xmlsig/dsig/dsig.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The text between <tag> and </tag>, without line breaks (xmlsec wraps base64).
std::string Between(const std::string& text, const std::string& tag) {
  const std::size_t a = text.find("<" + tag + ">");
  const std::size_t b = text.find("</" + tag + ">", a);
  if (a == std::string::npos || b == std::string::npos) return "";
  std::string inner = text.substr(a + tag.size() + 2, b - a - tag.size() - 2);
  std::erase(inner, '\n');
  return inner;
}

// One batch of whole jobs, and one of signatures alone on documents read
// beforehand; seconds for the batch.
template <class Signer>
double WholeJobs(Signer& signer, const std::string& document, int signatures, std::size_t& sink) {
  const auto start = Clock::now();
  for (int i = 0; i < signatures; ++i) sink += signer.Sign(document).size();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class Signer>
double SigningAlone(Signer& signer, const std::string& document, int signatures, std::size_t& sink) {
  double total = 0;
  for (int i = 0; i < signatures; ++i) {
    auto doc = signer.Read(document);
    const auto start = Clock::now();
    signer.SignDocument(doc);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    sink += signer.Write(doc).size();
  }
  return total;
}

// Ours: the library's signing step, with the certificate as a store row hands it.
class OurSigner {
public:
  OurSigner(const mdfe::testcore::IssuedCertificate& key, const fs::path& store) {
    fs::create_directory(store);
    mdfe::testcore::WriteFile(store / "row.pem", key.certificatePem + key.keyPem, 0600);
    const auto listing = mdfe::platform::CertificateStore(store).List();
    if (listing.rows.size() != 1 || !listing.rows[0].HasPrivateKey()) throw std::runtime_error("no store row");
    certificate_.LoadFromOctets(listing.rows[0].certificate);
    certificate_.AttachPrivateKey(listing.rows[0].privateKey);
    sv::StartUpSignatureEngine();
  }

  using Document = std::unique_ptr<sv::TSvXMLDOMDocument>;

  Document Read(const std::string& bytes) {
    auto doc = sv::TSvXMLDOMDocument::Create();
    doc->LoadFromBytes(bytes, u"utf-8");
    return doc;
  }

  std::string Write(Document& doc) { return doc->SaveToBytes(sv::xcmNone, u"utf-8", sv::TSvByteOrderMark::Write); }

  std::string Sign(const std::string& bytes) {
    Document doc = Read(bytes);
    SignDocument(doc);
    return Write(doc);
  }

  void SignDocument(Document& doc) {
    sv::TSvXMLDOMElement* target = doc->DocumentElement()->FindChildElement(u"infMDFe");
    mdfe::signing::SignElement(*doc, *target, target->GetAttribute(u"Id"), &certificate_);
  }

private:
  sv::TSvX509Certificate certificate_;
};

}  // namespace

int main(int argc, char** argv) {
  try {
    const int signatures = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const int bits = argc > 3 ? std::atoi(argv[3]) : 2048;
    const std::string document =
        mdfe::platform::ReadWholeFile(mdfe::testcore::SourceFolder() / "xmlsig/dsig/tests/data/mdfe.xml");
    // A key and a certificate for this run only, in a private folder.
    mdfe::testcore::PkiBuilder pki("bench-sign-");
    const mdfe::testcore::IssuedCertificate key =
        pki.SelfSigned({.subject = "/C=BR/O=Bench/CN=Bench", .bits = bits, .days = 2});
    OurSigner ours(key, pki.Folder() / "store");
    mdfe::bench::XmlsecSigner peer(key.keyPem, key.certificatePem, mdfe::bench::XmlsecKeyInfo::AsTheSignerWritesIt);

    // Both make the same signature of the same SignedInfo.
    const std::string a = ours.Sign(document), b = peer.Sign(document);
    const bool same = Between(a, "DigestValue") == Between(b, "DigestValue") &&
                      Between(a, "SignatureValue") == Between(b, "SignatureValue") && !Between(a, "SignatureValue").empty();

    // The rounds alternate between the two, so that a busy machine weighs on both alike.
    std::size_t sink = 0;
    double peerWhole = 1e30, ourWhole = 1e30, peerSigning = 1e30, ourSigning = 1e30;
    for (int r = 0; r < rounds; ++r) {
      peerWhole = std::min(peerWhole, WholeJobs(peer, document, signatures, sink));
      ourWhole = std::min(ourWhole, WholeJobs(ours, document, signatures, sink));
      peerSigning = std::min(peerSigning, SigningAlone(peer, document, signatures, sink));
      ourSigning = std::min(ourSigning, SigningAlone(ours, document, signatures, sink));
    }

    const double perSignature = 1e6 / signatures;
    std::printf("Signing a %zu-byte MDF-e %d times, RSA %d bits, best of %d rounds (us per signature)\n",
                document.size(), signatures, bits, rounds);
    std::printf("               xmlsec      ours   ratio (xmlsec / ours)\n");
    std::printf("  whole job  %8.1f  %8.1f   %.2f\n", peerWhole * perSignature, ourWhole * perSignature,
                peerWhole / ourWhole);
    std::printf("  signing    %8.1f  %8.1f   %.2f\n", peerSigning * perSignature, ourSigning * perSignature,
                peerSigning / ourSigning);
    std::printf("  same signature value: %s  (%zu bytes written)\n", same ? "yes" : "NO", sink);
    return same ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_sign: %s\n", e.what());
    return 2;
  }
}
