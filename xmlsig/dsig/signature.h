// Signature: the model of the element the signer builds - SignedInfo,
// SignatureValue, KeyInfo and the objects of an enveloping signature.
#pragma once

#include <memory>
#include <string>

#include "xmlsig/dsig/key_info.h"
#include "xmlsig/dsig/signature_object.h"
#include "xmlsig/dsig/signature_types.h"
#include "xmlsig/dsig/signature_value.h"
#include "xmlsig/dsig/signed_info.h"

namespace sv {

// Declares the prefixes of a blank-separated list on `element`, each bound to
// `uri`: "#default" is the default declaration (xmlns), any other token p
// declares xmlns:p. An existing declaration of the same name takes the value.
void DeclareNamespacePrefixes(TSvXMLDOMElement& element, std::u16string_view list, std::u16string_view uri);

class TSvXMLSignature : public TSvXMLCustomElement {
public:
  TSvXMLSignature();
  ~TSvXMLSignature() override;
  TSvXMLSignature(const TSvXMLSignature&) = delete;
  TSvXMLSignature& operator=(const TSvXMLSignature&) = delete;

  void Clear() override;
  // Reading is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  // Signature with the prefix list declared and Id (when set); its children
  // are SignedInfo, SignatureValue, KeyInfo (when not empty) and the objects
  // that are not empty.
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  TSvXMLKeyInfo& KeyInfo();  // created on first use
  bool HasKeyInfo() const { return keyInfo_ != nullptr; }
  TSvXMLSignedInfo& SignedInfo() { return *signedInfo_; }
  TSvXMLSignatureValue& SignatureValue() { return *signatureValue_; }
  TSvXMLObjectList& Objects();  // created on first use

  std::u16string Id;
  std::u16string NamespacePrefixList = u"#default ds";
  TSvXMLSignatureCompliance Compliance = xscDSIG;

private:
  std::unique_ptr<TSvXMLKeyInfo> keyInfo_;
  std::unique_ptr<TSvXMLSignedInfo> signedInfo_;
  std::unique_ptr<TSvXMLSignatureValue> signatureValue_;
  std::unique_ptr<TSvXMLObjectList> objects_;
};

}  // namespace sv
