#include "dsig_test_support.h"

#include <cstdlib>
#include <mutex>
#include <sstream>

#include "platform/certstore/certificate_store.h"
#include "testsupport/program.h"
#include "xmlsig/xml/dom_walk.h"

namespace sv::test {

std::unique_ptr<TSvXMLDOMDocument> Load(std::string_view bytes) {
  auto doc = TSvXMLDOMDocument::Create();
  doc->LoadFromBytes(bytes, u"utf-8");
  return doc;
}

std::string Save(TSvXMLDOMDocument& doc) { return doc.SaveToBytes(xcmNone, u"utf-8", TSvByteOrderMark::Omit); }

TSvXMLDOMElement* FirstElement(TSvXMLDOMNode& root, std::u16string_view qualifiedName) {
  TSvXMLDOMElement* found = nullptr;
  WalkSubtreeGuided(root, [&](TSvXMLDOMNode& node) {
    if (!node.IsElement() || node.NodeName() != qualifiedName) return WalkStep::Enter;
    found = node.AsElement();
    return WalkStep::Stop;
  });
  return found;
}

std::string WithCRLF(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::filesystem::path FixturePath(const std::string& name) {
  const char* source = std::getenv("MDFE_SOURCE_DIR");
  const std::filesystem::path root = source != nullptr ? source : ".";
  return root / "xmlsig/dsig/tests/data" / name;
}

std::string Fixture(const std::string& name) {
  const std::filesystem::path path = FixturePath(name);
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("no fixture " + path.string());
  return ReadFile(path);
}

namespace {

// openssl without a shell; a failed run also ends the making of the material.
void RunOpenSsl(const std::vector<std::string>& args) {
  OpenSsl(args);
  if (::testing::Test::HasFatalFailure()) throw std::runtime_error("openssl " + args.front() + " failed");
}

struct Material {
  TempFolder dir;
  std::map<int, std::unique_ptr<SigningIdentity>> identities;
  bool haveCA = false;
};

Material& TheMaterial() {
  static Material material;
  return material;
}

std::unique_ptr<SigningIdentity> MakeIdentity(Material& m, int bits) {
  const std::filesystem::path& dir = m.dir.Path();
  if (!m.haveCA) {
    RunOpenSsl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "30", "-subj",
                "/C=BR/O=Teste/CN=Autoridade de Teste", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                "keyUsage=critical,keyCertSign,cRLSign", "-keyout", (dir / "ca.key").string(), "-out",
                (dir / "ca.pem").string()});
    m.haveCA = true;
  }
  const std::string tag = "leaf" + std::to_string(bits);
  WriteFile(dir / (tag + ".ext"),
            "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,nonRepudiation\n"
            "subjectKeyIdentifier=hash\nauthorityKeyIdentifier=keyid\n");
  RunOpenSsl({"req", "-newkey", "rsa:" + std::to_string(bits), "-nodes", "-subj",
              "/C=BR/ST=SP/O=Transportadora Exemplo, Ltda/CN=TRANSPORTADORA EXEMPLO:12345678000195", "-keyout",
              (dir / (tag + ".key")).string(), "-out", (dir / (tag + ".csr")).string()});
  RunOpenSsl({"x509", "-req", "-sha256", "-days", "30", "-set_serial",
              std::string(bits == 1024 ? "0x00FF01" : "0x1A2B3C4D5E6F"), "-in", (dir / (tag + ".csr")).string(),
              "-CA", (dir / "ca.pem").string(), "-CAkey", (dir / "ca.key").string(), "-extfile",
              (dir / (tag + ".ext")).string(), "-out", (dir / (tag + ".pem")).string()});

  // The key reaches the signer the way it does in the system: through a store row.
  const std::filesystem::path store = dir / ("store" + std::to_string(bits));
  std::filesystem::create_directory(store);
  WriteFile(store / "row.pem", ReadFile(dir / (tag + ".pem")) + ReadFile(dir / (tag + ".key")));
  std::filesystem::permissions(store / "row.pem", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const mdfe::platform::StoreListing listing = mdfe::platform::CertificateStore(store).List();
  if (listing.rows.size() != 1 || !listing.rows[0].HasPrivateKey())
    throw std::runtime_error("the test store row has no private key");

  auto identity = std::make_unique<SigningIdentity>();
  identity->caCertificate = dir / "ca.pem";
  identity->certificate = dir / (tag + ".pem");
  identity->privateKey = dir / (tag + ".key");
  identity->signer = std::make_unique<TSvX509Certificate>();
  identity->signer->LoadFromOctets(listing.rows[0].certificate);
  identity->signer->SetStoreName(u"MY");
  if (!identity->signer->AttachPrivateKey(listing.rows[0].privateKey))
    throw std::runtime_error("cannot attach the private key");
  return identity;
}

}  // namespace

const SigningIdentity& Identity(int bits) {
  static std::mutex mutex;
  std::lock_guard guard(mutex);
  Material& m = TheMaterial();
  auto& slot = m.identities[bits];
  if (!slot) slot = MakeIdentity(m, bits);
  return *slot;
}

SignedParts SignLikeTheLibrary(TSvXMLDOMDocument& doc, TSvXMLDOMElement& target,
                               const TSvX509Certificate& certificate, bool ownSignature) {
  TSvXMLReferenceList references;
  auto reference = std::make_unique<TSvXMLReference>();
  reference->DigestMethod = xdmSHA1;
  reference->URINode = &target;
  reference->SetURI(u"#" + target.GetAttribute(u"Id"));
  auto enveloped = std::make_unique<TSvXMLEnvelopedSignatureTransform>();
  enveloped->OwnSignature = ownSignature;
  reference->TransformChain().Add(std::move(enveloped));
  reference->TransformChain().Add(std::make_unique<TSvXMLC14NTransform>());
  references.Add(std::move(reference));

  TSvXMLSigner signer;
  signer.SignatureType = xstEnveloped;
  signer.SetCanonicalizationMethod(xcmCanon);
  signer.SignatureMethodType = xmtSig;
  signer.SignatureMethod = xsmRSA_SHA1;
  signer.IncludeKey = true;
  signer.References = &references;
  TSvXMLKeyInfoX509Data keyData(false);
  keyData.Certificate = const_cast<TSvX509Certificate*>(&certificate);
  signer.KeyData = &keyData;

  signer.UpdateReferencesDigest();
  signer.GenerateSignature();
  signer.Signature()->NamespacePrefixList = u"#default";
  TSvXMLDOMNode* placement = doc.DocumentElement();
  signer.Save(placement);
  return SignedParts{signer.Signature()->BoundElement, references.Items(0).DigestValue, signer.SignedData(),
                     signer.Signature()->SignatureValue().Value};
}

void StripKeyInfoLikeTheFront(TSvXMLDOMDocument& doc) {
  for (std::u16string_view name : {u"KeyValue", u"X509IssuerSerial", u"X509SubjectName"})
    if (TSvXMLDOMElement* element = FirstElement(doc, name)) element->ParentNode()->RemoveChild(element);
}

CommandResult VerifyWithXmlsec(const std::filesystem::path& file, const std::filesystem::path& ca,
                               const std::string& idElement, const std::string& extra) {
  return RunCommand("xmlsec1 --verify --trusted-pem " + Quote(ca) + " --id-attr:Id " + idElement + " " + extra + " " +
                    Quote(file));
}

}  // namespace sv::test
