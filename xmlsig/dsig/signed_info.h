// SignedInfo: what the signature value covers - the canonicalization and
// signature methods and the references.
#pragma once

#include <memory>
#include <string>

#include "xmlsig/dsig/reference.h"
#include "xmlsig/xml/custom_element.h"

namespace sv {

// SignatureMethod: the algorithm and, for keyed hashes, the output length.
class TSvXMLSignatureMethodType : public TSvXMLCustomElement {
public:
  void Clear() override;
  // Reading is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;
  bool IsEmpty() const { return Algorithm.empty() && HMACOutputLength == 0; }

  std::u16string Algorithm;  // written when set
  int HMACOutputLength = 0;  // 0: no HMACOutputLength child
};

class TSvXMLSignedInfo : public TSvXMLCustomElement {
public:
  TSvXMLSignedInfo();
  ~TSvXMLSignedInfo() override;

  void Clear() override;
  // Reading is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  // SignedInfo with CanonicalizationMethod (when set), SignatureMethod (when
  // not empty) and one Reference element per reference.
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  TSvXMLSignatureMethodType& SignatureMethod();  // created on first use
  // The references: a list of the signer's (not owned) once it was shared,
  // else a list of the model's own, created on first use.
  TSvXMLReferenceList& References();
  void ShareReferences(TSvXMLReferenceList* references);
  bool HasReferences() const { return shared_ != nullptr || owned_ != nullptr; }

  std::u16string Id;                      // written when set
  std::u16string CanonicalizationMethod;  // identifier; the element is written when set

private:
  std::unique_ptr<TSvXMLSignatureMethodType> method_;
  std::unique_ptr<TSvXMLReferenceList> owned_;
  TSvXMLReferenceList* shared_ = nullptr;
};

}  // namespace sv
