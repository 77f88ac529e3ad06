// The signer: turns a list of references and a key into an XML-DSig
// Signature element and puts it into a document.
//
// The calling order: set the properties, References and KeyData;
// UpdateReferencesDigest; GenerateSignature; optionally change
// Signature()->NamespacePrefixList; Save(node). References and KeyData stay
// the caller's and must outlive the signer's use of them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xmlsig/core/text.h"
#include "xmlsig/crypto/key_material.h"
#include "xmlsig/dsig/key_info.h"
#include "xmlsig/dsig/reference.h"
#include "xmlsig/dsig/signature.h"
#include "xmlsig/dsig/signature_types.h"
#include "xmlsig/xml/identifiers.h"

namespace sv {

class TSvXMLSigner;

// Formatting hooks (indentation of the built elements). The signer refuses
// them: every signature it makes is written without added white space.
using TSvXMLFormatElementEvent =
    std::function<void(TSvXMLSigner& sender, TSvXMLDOMElement& element, int level, const std::u16string& path,
                       std::u16string& startTagWhitespace, std::u16string& endTagWhitespace)>;
using TSvXMLFormatTextEvent = std::function<void(TSvXMLSigner& sender, std::u16string& text, TSvXMLTextType textType,
                                                 int level, const std::u16string& path)>;

class TSvXMLProcessor {
public:
  virtual ~TSvXMLProcessor() = default;

  std::u16string KeyName;                // the KeyName child of KeyInfo; not written when empty
  TSvXMLKeyInfoData* KeyData = nullptr;  // the caller's; on the signing road X.509 data
};

class TSvXMLSigProcessor : public TSvXMLProcessor {
public:
  TSvXMLSigProcessor();
  ~TSvXMLSigProcessor() override;
  TSvXMLSigProcessor(const TSvXMLSigProcessor&) = delete;
  TSvXMLSigProcessor& operator=(const TSvXMLSigProcessor&) = delete;

  TSvXMLCanonicalizationMethod CanonicalizationMethod() const { return canonicalizationMethod_; }
  // ESvXMLSecurityError "No canonicalization method used." for xcmNone.
  void SetCanonicalizationMethod(TSvXMLCanonicalizationMethod method);

  TSvXMLSignatureCompliance SignatureCompliance = xscDSIG;
  TSvXMLMACMethod MACMethod = xmmHMAC_MD5;
  TSvXMLSignatureMethod SignatureMethod = xsmDSS;
  TSvXMLSigMethodType SignatureMethodType = xmtSig;
  TSvXMLReferenceList* References = nullptr;  // the caller's

  // The signature model, created on first use.
  TSvXMLSignature* Signature();
  // The canonical SignedInfo octets signed last.
  const Octets& SignedData() const { return signedData_; }
  // The key chosen for signing (the certificate's; never owned here).
  const TSvKeyMaterial* SigningKey() const { return signingKey_; }

protected:
  std::unique_ptr<TSvXMLSignature> signature_;
  Octets signedData_;
  const TSvKeyMaterial* signingKey_ = nullptr;

private:
  TSvXMLCanonicalizationMethod canonicalizationMethod_ = xcmCanon;
};

class TSvXMLSigner : public TSvXMLSigProcessor {
public:
  TSvXMLSigner();
  ~TSvXMLSigner() override;

  // Digests every reference that has data or a target element (or a Type
  // other than the four XML-DSig ones); the others are left for Save.
  void UpdateReferencesDigest();
  // Builds the signature model: methods, references, the signing key and
  // KeyInfo. "No key data available." without KeyData; "RSA key data
  // expected." when the certificate has no usable private RSA key.
  void GenerateSignature();
  // Builds the Signature element, signs the canonical SignedInfo and puts the
  // element into the document of `node`: enveloped, as the last child of the
  // element (before trailing white space); detached, the same; enveloping,
  // around a copy of `node`, in its place (node then names the new element).
  // When anything fails after the element was placed, it is taken out again.
  void Save(TSvXMLDOMNode*& node);
  // The signature over `data` with the signing key (RSASSA-PKCS1-v1_5, SHA-1).
  Octets ComputeSignatureValue(const Octets& data) const;
  // Discards the model and the signed octets.
  void Reset();

  TSvXMLSignatureType SignatureType = xstDetached;
  bool IncludeKey = true;
  TSvXMLFormatElementEvent OnFormatElement;
  TSvXMLFormatTextEvent OnFormatText;

private:
  void SelectSigningKey();
  void CheckKey() const;
  void RefreshReferences(TSvXMLDOMElement& signature);
  void SignInPlace(TSvXMLDOMElement& signature);
  TSvXMLDOMElement* Place(TSvXMLDOMNode*& node, TSvXMLDOMDocument& document);

  bool generated_ = false;
  std::vector<TSvXMLReference*> retargeted_;  // references pointed into the element being built
};

}  // namespace sv
