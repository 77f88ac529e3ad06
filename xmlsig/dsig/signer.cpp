/*
 * Implements the signer. GenerateSignature fills the signature model from the properties: the
 * method identifiers, the shared references, the signing key and KeyInfo. Save then writes that
 * model into the caller's document, digests the references that point inside the new signature,
 * canonicalizes the written SignedInfo in place and inserts the SignatureValue. Save refuses to
 * run until GenerateSignature has succeeded, and GenerateSignature starts with Reset, so each run
 * begins from an empty model. Only RSA with SHA-1 produces a value: MAC and DSS fail in CheckKey,
 * and the other RSA hashes fail in ComputeSignatureValue.
 */
#include "xmlsig/dsig/signer.h"

#include <exception>
#include <vector>

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/private_key.h"
#include "xmlsig/dsig/c14n_transform.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/dsig/dsig_routines.h"
#include "xmlsig/dsig/key_info_rsa.h"
#include "xmlsig/dsig/key_info_x509.h"

namespace sv {

namespace {

// Identifiers by TSvXMLSignatureMethod.
constexpr std::u16string_view kSignatureMethodURIs[] = {
    kSignatureDSASHA1URI,   kSignatureRSASHA1URI,   kSignatureRSAMD5URI,      kSignatureRSASHA256URI,
    kSignatureRSASHA384URI, kSignatureRSASHA512URI, kSignatureRSARIPEMD160URI};

// Identifiers and output lengths by TSvXMLMACMethod.
struct MACEntry {
  std::u16string_view uri;
  int outputLength;
};
// Like the table above, this one is indexed by the enum value, so its order must match the enum;
// the length is the hash size in bits, so xmmHMAC_SHA256 (3) gives 256.
constexpr MACEntry kMACMethods[] = {{kHMACMD5URI, 128},    {kHMACSHA1URI, 160},   {kHMACSHA224URI, 224},
                                    {kHMACSHA256URI, 256}, {kHMACSHA384URI, 384}, {kHMACSHA512URI, 512},
                                    {kHMACRIPEMD160URI, 160}};

// Reference types whose data may live inside the signature being built.
bool IsSignatureInternalType(std::u16string_view type) {
  // A Type matches only when it is exactly the XML-DSig namespace followed by one of these names,
  // checked by length, prefix and suffix together; the namespace followed by "ObjectX" fails the
  // length check.
  for (std::u16string_view t : {u"Object", u"Manifest", u"SignatureProperties", u"SignatureProperty"})
    if (type.size() == kXMLDSigNamespace.size() + t.size() && type.starts_with(kXMLDSigNamespace) && type.ends_with(t))
      return true;
  return false;
}

bool IsWhitespaceText(const TSvXMLDOMNode* node) {
  // Only text nodes whose Loaded() is true can count; null and every other node kind give false,
  // and empty text passes the loop and gives true.
  if (node == nullptr || node->NodeType() != XmlNodeType::Text || !node->Loaded()) return false;
  for (char16_t c : node->RawValue())
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

TSvXMLSigProcessor::TSvXMLSigProcessor() = default;

TSvXMLSigProcessor::~TSvXMLSigProcessor() = default;

void TSvXMLSigProcessor::SetCanonicalizationMethod(TSvXMLCanonicalizationMethod method) {
  if (method == xcmNone) throw ESvXMLSecurityError("No canonicalization method used.");
  canonicalizationMethod_ = method;
}

TSvXMLSignature* TSvXMLSigProcessor::Signature() {
  if (!signature_) signature_ = std::make_unique<TSvXMLSignature>();
  return signature_.get();
}

// ---------------------------------------------------------------------------

TSvXMLSigner::TSvXMLSigner() = default;

TSvXMLSigner::~TSvXMLSigner() { Reset(); }

// Drops the model (with its KeyInfo, objects and link to the shared references), the last signed
// octets and the borrowed key pointer; Save is refused until GenerateSignature runs again.
void TSvXMLSigner::Reset() {
  signature_.reset();
  signedData_.clear();
  signingKey_ = nullptr;
  generated_ = false;
}

void TSvXMLSigner::UpdateReferencesDigest() {
  if (References == nullptr) return;
  for (int i = 0; i < References->Count(); ++i) {
    TSvXMLReference& reference = References->Items(i);
    // A reference whose Type marks it as internal to the signature, and which has neither data nor
    // a target node, cannot be digested yet, because its target exists only once Save writes the
    // signature.
    if (reference.DataPresent() || !reference.Data().empty() || reference.URINode != nullptr ||
        !IsSignatureInternalType(reference.Type))
      reference.UpdateDigestValue();
  }
}

void TSvXMLSigner::GenerateSignature() {
  // Reset comes first, so generated_ stays false until every check below has passed.
  Reset();
  if (KeyData == nullptr) throw ESvXMLSecurityError("No key data available.");
  if (SignatureCompliance == xscEBICS) throw ESvXMLSecurityError("EBICS signatures are not supported.");
  if (References == nullptr || References->Count() == 0) throw ESvXMLSecurityError("No references to sign.");

  TSvXMLSignature& signature = *Signature();
  signature.SignedInfo().CanonicalizationMethod = CanonicalizationMethodURI(CanonicalizationMethod());
  signature.Compliance = SignatureCompliance;
  TSvXMLSignatureMethodType& method = signature.SignedInfo().SignatureMethod();
  if (SignatureMethodType == xmtSig) {
    // The enum is unsigned, so any value past xsmRSA_RIPEMD160, which would read past the table,
    // is the only bad case to refuse.
    if (SignatureMethod > xsmRSA_RIPEMD160) throw ESvXMLSecurityError("Signature method not supported.");
    method.Algorithm = kSignatureMethodURIs[SignatureMethod];
  } else if (SignatureMethodType == xmtMAC) {
    if (MACMethod > xmmHMAC_RIPEMD160) throw ESvXMLSecurityError("HMAC method not supported.");
    method.Algorithm = kMACMethods[MACMethod].uri;
    // For example, xmmHMAC_SHA1 gives the HMAC-SHA1 identifier and an output length of 160.
    method.HMACOutputLength = kMACMethods[MACMethod].outputLength;
  } else {
    throw ESvXMLSecurityError("Signature method not supported.");
  }
  // The model only borrows the caller's list, so edits made to it before Save are what gets
  // written.
  signature.SignedInfo().ShareReferences(References);
  if (SignatureMethodType == xmtSig) SelectSigningKey();
  // Runs now so that key problems surface at generation rather than at Save; MAC and xsmDSS always
  // throw here.
  CheckKey();
  if (IncludeKey) signature.KeyInfo().AddKeyData(KeyData);
  // A non-empty KeyName creates KeyInfo through KeyInfo(); an empty one is copied only when
  // KeyInfo already exists, so no KeyInfo is made just to hold it.
  if (!KeyName.empty() || signature.HasKeyInfo()) signature.KeyInfo().KeyName = KeyName;
  generated_ = true;
}

void TSvXMLSigner::SelectSigningKey() {
  signingKey_ = nullptr;
  // With X.509 data, the key is taken only when the certificate reports a private key and an RSA
  // or DSA algorithm; otherwise signingKey_ stays null and CheckKey rejects it.
  if (const auto* x509 = dynamic_cast<const TSvXMLKeyInfoX509Data*>(KeyData)) {
    const TSvX509Certificate* certificate = x509->Certificate;
    if (certificate == nullptr || !certificate->PrivateKeyPresent()) return;
    const TSvKeyAlgorithmKind kind = certificate->KeyAlgorithmKind();
    if (IsRSAKind(kind) || kind == TSvKeyAlgorithmKind::DSA) signingKey_ = certificate->PublicKeyData();
  } else if (const auto* rsa = dynamic_cast<const TSvXMLKeyInfoRSAData*>(KeyData)) {
    signingKey_ = rsa->KeyMaterial();
  }
}

void TSvXMLSigner::CheckKey() const {
  // Keyed hashes and DSA need key data that this engine does not have.
  if (SignatureMethodType == xmtMAC) throw ESvXMLSecurityError("HMAC key data expected.");
  if (SignatureMethod == xsmDSS) throw ESvXMLSecurityError("DSA key data expected.");
  // dynamic_cast gives null for a null key and for any key that is not TSvRSAKeyMaterial, and both
  // end in "RSA key data expected.".
  const auto* rsa = dynamic_cast<const TSvRSAKeyMaterial*>(signingKey_);
  if (rsa == nullptr || !rsa->HasPrivatePart()) throw ESvXMLSecurityError("RSA key data expected.");
  // ComputeSignatureValue is public and calls this again, so the range is rechecked in case
  // SignatureMethod changed after GenerateSignature.
  if (SignatureMethod < xsmRSA_SHA1 || SignatureMethod > xsmRSA_RIPEMD160)
    throw ESvXMLSecurityError("Signature method not supported for this type of the certificate.");
}

Octets TSvXMLSigner::ComputeSignatureValue(const Octets& data) const {
  CheckKey();
  // xsmRSA_SHA256, for example, passes GenerateSignature but fails here during Save.
  if (SignatureMethod != xsmRSA_SHA1) throw ESvXMLSecurityError("Hash algorithm not supported.");
  // CheckKey has just confirmed that the key is TSvRSAKeyMaterial with a private part, so this
  // cast matches the object's real type.
  const auto& rsa = static_cast<const TSvRSAKeyMaterial&>(*signingKey_);
  // The data is hashed here with SHA-1, and only the digest is handed to SignDigest.
  return rsa.PrivatePart()->SignDigest(HashAlgorithm::SHA1, HashOctets(data, xdmSHA1));
}

// ---------------------------------------------------------------------------
// Save.

TSvXMLDOMElement* TSvXMLSigner::Place(TSvXMLDOMNode*& node, TSvXMLDOMDocument& document) {
  TSvXMLSignature& signature = *signature_;
  if (SignatureType == xstEnveloping) {
    if (node->NodeType() == XmlNodeType::Document) throw ESvXMLSecurityError("Invalid XML element.");
    // The node goes into an Object of the signature, which takes its place.
    auto object = std::make_unique<TSvXMLObject>();
    object->Content.push_back(node);
    // The object stays in the list only for this one save and is extracted on both the success and
    // the failure path, so the model never keeps an Object pointing at the caller's node; the
    // returned unique_ptr is dropped, which destroys the object.
    TSvXMLObject* held = object.get();
    signature.Objects().Add(std::move(object));
    TSvXMLDOMElement* element;
    try {
      element = signature.SaveToXML(&document, nullptr);
    } catch (...) {
      signature.Objects().Extract(held);
      throw;
    }
    signature.Objects().Extract(held);
    // The element goes just before node so that it takes node's place once Save removes node; when
    // node has no parent the element stays unattached.
    if (TSvXMLDOMNode* parent = node->ParentNode()) parent->InsertBefore(element, node);
    return element;
  }
  // For enveloped and detached signatures alike, the signature goes inside node, so node must be
  // an element.
  TSvXMLDOMElement* target = node->AsElement();
  if (target == nullptr) throw ESvXMLSecurityError("Invalid XML element.");
  TSvXMLDOMElement* element = signature.SaveToXML(&document, nullptr);
  // Before the white space that closes the element, if there is any.
  TSvXMLDOMNode* last = target->LastChild();
  // An element ending in "\n  " text gets the signature before that text, so the closing
  // indentation remains the last child.
  if (IsWhitespaceText(last))
    target->InsertBefore(element, last);
  else
    target->AppendChild(element);
  return element;
}

void TSvXMLSigner::RefreshReferences(TSvXMLDOMElement& element) {
  if (References == nullptr) return;
  TSvXMLDOMDocument& document = *element.OwnerDocument();
  const TSvXMLDOMElement* signedInfo = signature_->SignedInfo().BoundElement;
  // Each reference has its own slot, so a failure is rethrown only if that reference ends up
  // without a digest.
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(References->Count()));
  for (int i = 0; i < References->Count(); ++i) {
    TSvXMLReference& reference = References->Items(i);
    try {
      // A reference to something inside the new signature is digested now.
      const std::u16string id = ExtractLocalId(reference.URI());
      // FindElementById searches from the new Signature element, so only ids inside it yield a
      // target.
      TSvXMLDOMElement* target = id.empty() ? nullptr : FindElementById(&element, id);
      // A reference that was already digested and does not point inside the signature is left as
      // it was written.
      if (!reference.DigestValue.empty() && target == nullptr) continue;
      reference.URINode = target;
      // Recorded so that Save can clear URINode if a later step fails, because the target may then
      // be removed.
      if (target != nullptr) retargeted_.push_back(&reference);
      reference.UpdateDigestValue(&element);
      TSvXMLDOMElement* old = reference.BoundElement;
      TSvXMLDOMElement* fresh = reference.SaveToXML(&document, nullptr);
      // The fresh Reference replaces the one under this signature's SignedInfo; when there is
      // none, the fresh element is passed to ReleaseNode unused.
      if (old != nullptr && old->ParentNode() == signedInfo)
        old->ParentNode()->ReplaceChild(fresh, old);
      else
        document.ReleaseNode(fresh);
    } catch (...) {
      failures[static_cast<std::size_t>(i)] = std::current_exception();
    }
  }
  // A reference without a digest is never signed.
  for (int i = 0; i < References->Count(); ++i) {
    // The first reference without a digest decides the outcome: its own stored failure if it had
    // one, otherwise the generic error.
    if (!References->Items(i).DigestValue.empty()) continue;
    if (failures[static_cast<std::size_t>(i)]) std::rethrow_exception(failures[static_cast<std::size_t>(i)]);
    throw ESvXMLSecurityError("Reference digest value is empty.");
  }
}

void TSvXMLSigner::SignInPlace(TSvXMLDOMElement& element) {
  // The SignedInfo element the signature's SaveToXML just wrote into `element`.
  TSvXMLDOMElement* signedInfo = signature_->SignedInfo().BoundElement;
  // The parent check ensures BoundElement is the SignedInfo just written into this element, not
  // one left over from an earlier save.
  if (signedInfo == nullptr || signedInfo->ParentNode() != &element)
    throw ESvXMLSecurityError("SignedInfo element not found.");
  // In place: the declarations in scope at the Signature element take part.
  TSvXMLC14NTransform canonicalization;
  canonicalization.SetMethod(CanonicalizationMethod());
  XmlNodeData data;
  data.Node = signedInfo;
  data.Context = &element;
  canonicalization.TransformNode(data);
  // These octets are what gets signed, and SignedData() returns them afterwards.
  signedData_ = std::move(canonicalization.ResultOctets);

  TSvXMLSignatureValue& value = signature_->SignatureValue();
  value.Value = ComputeSignatureValue(signedData_);
  if (value.Value.empty()) throw ESvXMLSecurityError("Signature value is empty.");
  TSvXMLDOMElement* old = value.BoundElement;
  TSvXMLDOMElement* fresh = value.SaveToXML(element.OwnerDocument(), nullptr);
  // A SignatureValue already written by the model's SaveToXML is replaced; otherwise the new one
  // goes right after SignedInfo, its place in the element order.
  if (old != nullptr && old->ParentNode() == &element)
    element.ReplaceChild(fresh, old);
  else
    element.InsertBefore(fresh, signedInfo->NextSibling());
}

void TSvXMLSigner::Save(TSvXMLDOMNode*& node) {
  if (!generated_) throw ESvXMLSecurityError("No signature generated.");
  if (OnFormatElement || OnFormatText) throw ESvXMLSecurityError("Formatting hooks are not supported.");
  if (node == nullptr) throw ESvXMLSecurityError("No XML element available.");
  // A Document node is its own document, because a document has no owner document.
  TSvXMLDOMDocument& document = node->NodeType() == XmlNodeType::Document
                                    ? static_cast<TSvXMLDOMDocument&>(*node)
                                    : *node->OwnerDocument();
  TSvXMLDOMElement* element = Place(node, document);
  // Cleared before the work starts, so the handler below unbinds only the references retargeted by
  // this save.
  retargeted_.clear();
  try {
    RefreshReferences(*element);
    SignInPlace(*element);
  } catch (...) {
    // No half-made signature stays in the caller's document, and no
    // reference keeps pointing into it.
    for (TSvXMLReference* reference : retargeted_) reference->URINode = nullptr;
    retargeted_.clear();
    // The element is detached from its parent, or passed to ReleaseNode when Place left it
    // unattached (an enveloping signature around a parentless node).
    if (TSvXMLDOMNode* parent = element->ParentNode())
      parent->RemoveChild(element);
    else
      document.ReleaseNode(element);
    signature_->BoundElement = nullptr;
    throw;
  }
  retargeted_.clear();
  if (SignatureType == xstEnveloping) {
    // Only on success is the original node removed and node switched to the new element, so after
    // a failure the caller's tree still holds node.
    if (TSvXMLDOMNode* parent = node->ParentNode()) parent->RemoveChild(node);
    node = element;
  }
}

}  // namespace sv
