/*
 * Assembles the Signature element from its SignedInfo, SignatureValue, optional KeyInfo and
 * optional Object models. KeyInfo and the object list are created on first access and freed by
 * Clear, while SignedInfo and SignatureValue live as long as the signature. SaveToXML supports
 * only XML-DSig compliance and declares the prefixes listed in NamespacePrefixList on the new
 * element.
 */
#include "xmlsig/dsig/signature.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/dsig/element_building.h"

namespace sv {

// Splits the list on spaces and trims control characters and spaces from each token; for " ds
// #default" it sets xmlns:ds and xmlns to uri, and empty tokens set nothing.
void DeclareNamespacePrefixes(TSvXMLDOMElement& element, std::u16string_view list, std::u16string_view uri) {
  std::size_t i = 0;
  while (i <= list.size()) {
    std::size_t j = list.find(u' ', i);
    if (j == std::u16string_view::npos) j = list.size();
    std::u16string_view token = list.substr(i, j - i);
    while (!token.empty() && token.front() <= u' ') token.remove_prefix(1);
    while (!token.empty() && token.back() <= u' ') token.remove_suffix(1);
    if (!token.empty()) {
      const std::u16string name = token == u"#default" ? std::u16string(u"xmlns") : u"xmlns:" + std::u16string(token);
      element.SetAttributeNS(u"", name, uri);
    }
    i = j + 1;
  }
}

TSvXMLSignature::TSvXMLSignature()
    : signedInfo_(std::make_unique<TSvXMLSignedInfo>()), signatureValue_(std::make_unique<TSvXMLSignatureValue>()) {}

TSvXMLSignature::~TSvXMLSignature() = default;

void TSvXMLSignature::Clear() {
  TSvXMLCustomElement::Clear();
  Id.clear();
  keyInfo_.reset();
  signedInfo_->Clear();
  signatureValue_->Clear();
  objects_.reset();
}

void TSvXMLSignature::LoadFromXML(TSvXMLDOMElement*) { throw ESvXMLSecurityError("Reading Signature is not supported."); }

TSvXMLKeyInfo& TSvXMLSignature::KeyInfo() {
  if (!keyInfo_) keyInfo_ = std::make_unique<TSvXMLKeyInfo>();
  return *keyInfo_;
}

TSvXMLObjectList& TSvXMLSignature::Objects() {
  if (!objects_) objects_ = std::make_unique<TSvXMLObjectList>();
  return *objects_;
}

TSvXMLDOMElement* TSvXMLSignature::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLSecurityError>(document);
  RefuseFormatter(formatter);
  if (Compliance != xscDSIG) throw ESvXMLSecurityError("EBICS signatures are not supported.");
  TSvXMLDOMElement* element = NewDSigElement(doc, u"Signature");
  DeclareNamespacePrefixes(*element, NamespacePrefixList, kXMLDSigNamespace);
  if (!Id.empty()) element->SetAttribute(u"Id", Id);
  element->AppendChild(signatureValue_->SaveToXML(&doc, nullptr));
  // KeyInfo is written only when it exists and holds something; empty objects are skipped the same
  // way.
  if (keyInfo_ && !keyInfo_->IsEmpty()) element->AppendChild(keyInfo_->SaveToXML(&doc, nullptr));
  if (objects_)
    for (int i = 0; i < objects_->Count(); ++i)
      if (!objects_->Items(i).IsEmpty()) element->AppendChild(objects_->Items(i).SaveToXML(&doc, nullptr));
  // SignedInfo is built after the other children and inserted before the first one, so it still
  // becomes the element's first child.
  element->InsertBefore(signedInfo_->SaveToXML(&doc, nullptr), element->FirstChild());
  BoundElement = element;
  return element;
}

}  // namespace sv
