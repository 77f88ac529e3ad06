/*
 * Supplies the signature tests with fixture files from the source tree, openssl output that fails
 * the current test on error, and signing identities made at run time. Identity takes a mutex and
 * reads one function-local Material: a PKI builder, a CA made on first use, and a map of
 * identities keyed by bit count. MakeIdentity issues a leaf, writes certificate and key as one
 * store row, and loads both back through the certificate store. SignLikeTheLibrary sets up one
 * SHA-1 reference and an RSA-SHA1 enveloped signer over the target, then saves the Signature under
 * the document element.
 */
#include "dsig_test_support.h"

#include <mutex>

#include "platform/certstore/certificate_store.h"
#include "testsupport/pki.h"

namespace sv::test {

std::filesystem::path FixturePath(const std::string& name) {
  return mdfe::testsupport::SourceFolder() / "xmlsig/dsig/tests/data" / name;
}

std::string Fixture(const std::string& name) {
  const std::filesystem::path path = FixturePath(name);
  // A missing fixture throws with its full path in the message, so a misnamed file stops the test
  // at once.
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("no fixture " + path.string());
  return ReadFile(path);
}

std::string OpenSslOutput(const std::vector<std::string>& arguments, const std::string& input) {
  const ProcessResult r = mdfe::testsupport::RunOpenSsl(arguments, input);
  // Only a failed expectation is recorded. The output is still returned, so the caller's
  // comparisons run and show what openssl printed.
  EXPECT_TRUE(Succeeded(r));
  return r.output;
}

namespace {

struct Material {
  mdfe::testsupport::PkiBuilder pki{"mdfe-dsig-test-"};
  std::optional<mdfe::testsupport::IssuedCertificate> ca;
  std::map<int, std::unique_ptr<SigningIdentity>> identities;
};

Material& TheMaterial() {
  // This is a function-local static, built on first use. The PKI builder and its files therefore
  // live until program exit.
  static Material material;
  return material;
}

std::unique_ptr<SigningIdentity> MakeIdentity(Material& m, int bits) {
  // The CA is created by the first identity requested and issues every later leaf.
  if (!m.ca) m.ca = m.pki.Authority({.name = "ca", .subject = "/C=BR/O=Teste/CN=Autoridade de Teste", .days = 30});
  // File names carry the bit count so each key size gets its own files. Only the 1024-bit leaf
  // gets a serial that starts with a zero octet.
  const mdfe::testsupport::IssuedCertificate leaf = m.pki.Leaf(
      *m.ca, {.name = "leaf" + std::to_string(bits),
              .subject = "/C=BR/ST=SP/O=Transportadora Exemplo, Ltda/CN=TRANSPORTADORA EXEMPLO:12345678000195",
              .bits = bits,
              .serial = bits == 1024 ? "00FF01" : "1A2B3C4D5E6F",
              .days = 30});

  // The key reaches the signer the way it does in the system: through a store row.
  const std::filesystem::path store = m.pki.Folder() / ("store" + std::to_string(bits));
  std::filesystem::create_directory(store);
  // Certificate and key are concatenated into one PEM file with mode 0600. The store must then
  // list exactly one row, and that row must hold a private key.
  WriteFile(store / "row.pem", leaf.certificatePem + leaf.keyPem, 0600);
  const mdfe::platform::StoreListing listing = mdfe::platform::CertificateStore(store).List();
  if (listing.rows.size() != 1 || !listing.rows[0].HasPrivateKey())
    throw std::runtime_error("the test store row has no private key");

  auto identity = std::make_unique<SigningIdentity>();
  identity->caCertificate = m.ca->certificateFile;
  identity->certificate = leaf.certificateFile;
  identity->privateKey = leaf.keyFile;
  identity->signer = std::make_unique<TSvX509Certificate>();
  // The signer is loaded from the store row's certificate octets, not from the leaf files, so it
  // pairs with the row's private key attached below.
  identity->signer->LoadFromOctets(listing.rows[0].certificate);
  identity->signer->SetStoreName(u"MY");
  if (!identity->signer->AttachPrivateKey(listing.rows[0].privateKey))
    throw std::runtime_error("cannot attach the private key");
  return identity;
}

}  // namespace

const SigningIdentity& Identity(int bits) {
  static std::mutex mutex;
  // The lock covers both the lazy CA creation and the map, so two threads asking for the same size
  // share one identity.
  std::lock_guard guard(mutex);
  Material& m = TheMaterial();
  // operator[] inserts an empty slot for a new size, which is filled just below. Map nodes keep
  // their address across later inserts, so the returned reference stays valid.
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

  // Order: digest the reference, generate the signature, set the prefix list on the generated
  // Signature, then Save under the document element.
  signer.UpdateReferencesDigest();
  signer.GenerateSignature();
  signer.Signature()->NamespacePrefixList = u"#default";
  TSvXMLDOMNode* placement = doc.DocumentElement();
  signer.Save(placement);
  // The digest returned is that of the single reference. BoundElement is the Signature element
  // written by Save.
  return SignedParts{signer.Signature()->BoundElement, references.Items(0).DigestValue, signer.SignedData(),
                     signer.Signature()->SignatureValue().Value};
}

void StripKeyInfoLikeTheFront(TSvXMLDOMDocument& doc) {
  // Each name removes only its first match in document order. In a document holding two
  // signatures, only the earlier one loses these children.
  for (std::u16string_view name : {u"KeyValue", u"X509IssuerSerial", u"X509SubjectName"})
    if (TSvXMLDOMElement* element = FirstElement(doc, name)) element->ParentNode()->RemoveChild(element);
}

ProcessResult VerifyWithXmlsec(const std::filesystem::path& file, const std::filesystem::path& ca,
                               const std::string& idElement, const std::vector<std::string>& options) {
  return mdfe::testsupport::VerifyWithXmlsec(file, {.trusted = ca, .idElement = idElement, .options = options});
}

}  // namespace sv::test
