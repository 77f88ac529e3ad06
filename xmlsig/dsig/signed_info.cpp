/*
 * Writes the SignatureMethod and SignedInfo elements. SignedInfo's children come in a fixed order:
 * CanonicalizationMethod, then SignatureMethod, then one Reference per list entry. The reference
 * list is either the model's own, created lazily, or a list shared from the signer that the model
 * does not own. ShareReferences switches to the shared list and drops the owned one, and Clear
 * drops both.
 */
#include "xmlsig/dsig/signed_info.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/dsig/element_building.h"

namespace sv {

void TSvXMLSignatureMethodType::Clear() {
  TSvXMLCustomElement::Clear();
  Algorithm.clear();
  HMACOutputLength = 0;
}

void TSvXMLSignatureMethodType::LoadFromXML(TSvXMLDOMElement*) {
  throw ESvXMLSecurityError("Reading SignatureMethod is not supported.");
}

TSvXMLDOMElement* TSvXMLSignatureMethodType::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLSecurityError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element = NewDSigElement(doc, u"SignatureMethod");
  if (!Algorithm.empty()) element->SetAttribute(u"Algorithm", Algorithm);
  // The length goes into a child text element, written only when it is positive; for example, 256
  // gives an HMACOutputLength child with the text 256.
  if (HMACOutputLength > 0)
    AppendDSigTextElement(*element, u"HMACOutputLength", AsciiToU16(std::to_string(HMACOutputLength)));
  BoundElement = element;
  return element;
}

TSvXMLSignedInfo::TSvXMLSignedInfo() = default;

TSvXMLSignedInfo::~TSvXMLSignedInfo() = default;

void TSvXMLSignedInfo::Clear() {
  TSvXMLCustomElement::Clear();
  Id.clear();
  CanonicalizationMethod.clear();
  method_.reset();
  owned_.reset();
  shared_ = nullptr;
}

void TSvXMLSignedInfo::LoadFromXML(TSvXMLDOMElement*) {
  throw ESvXMLSecurityError("Reading SignedInfo is not supported.");
}

TSvXMLSignatureMethodType& TSvXMLSignedInfo::SignatureMethod() {
  if (!method_) method_ = std::make_unique<TSvXMLSignatureMethodType>();
  return *method_;
}

TSvXMLReferenceList& TSvXMLSignedInfo::References() {
  // A shared list takes precedence, so after ShareReferences all edits go to the signer's list and
  // no owned list is made.
  if (shared_ != nullptr) return *shared_;
  if (!owned_) owned_ = std::make_unique<TSvXMLReferenceList>();
  return *owned_;
}

void TSvXMLSignedInfo::ShareReferences(TSvXMLReferenceList* references) {
  // The owned list and every reference in it are destroyed here, so references taken from it
  // earlier are gone; the shared pointer is not owned and must outlive this model.
  owned_.reset();
  shared_ = references;
}

TSvXMLDOMElement* TSvXMLSignedInfo::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLSecurityError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element = NewDSigElement(doc, u"SignedInfo");
  if (!Id.empty()) element->SetAttribute(u"Id", Id);
  if (!CanonicalizationMethod.empty()) {
    TSvXMLDOMElement* method = NewDSigElement(doc, u"CanonicalizationMethod");
    method->SetAttribute(u"Algorithm", CanonicalizationMethod);
    element->AppendChild(method);
  }
  // A method with no Algorithm and a length of 0 writes no element.
  if (method_ && !method_->IsEmpty()) element->AppendChild(method_->SaveToXML(&doc, nullptr));
  // HasReferences is checked first because calling References() would create an empty owned list
  // just to save it.
  if (HasReferences()) {
    TSvXMLReferenceList& references = References();
    // Each Reference's SaveToXML binds its element; the signer later replaces those children found
    // under this element's BoundElement.
    for (int i = 0; i < references.Count(); ++i) element->AppendChild(references.Items(i).SaveToXML(&doc, nullptr));
  }
  BoundElement = element;
  return element;
}

}  // namespace sv
