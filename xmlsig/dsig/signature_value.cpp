/*
 * Writes the SignatureValue element: an optional Id and, as text, the base64 of the raw signature
 * octets held in Value; reading the element back is refused.
 */
#include "xmlsig/dsig/signature_value.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/dsig/dsig_routines.h"
#include "xmlsig/dsig/element_building.h"

namespace sv {

void TSvXMLSignatureValue::Clear() {
  TSvXMLCustomElement::Clear();
  Id.clear();
  Value.clear();
}

void TSvXMLSignatureValue::LoadFromXML(TSvXMLDOMElement*) {
  throw ESvXMLSecurityError("Reading SignatureValue is not supported.");
}

TSvXMLDOMElement* TSvXMLSignatureValue::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLSecurityError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element = NewDSigElement(doc, u"SignatureValue");
  if (!Id.empty()) element->SetAttribute(u"Id", Id);
  // Value holds raw octets and is encoded only here, so callers must never store base64 in it.
  SetTextContent(EncodeBase64(Value), element);
  BoundElement = element;
  return element;
}

}  // namespace sv
