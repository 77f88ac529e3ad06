// SignatureValue: the value of the signature over the canonical SignedInfo.
#pragma once

#include <string>

#include "xmlsig/core/text.h"
#include "xmlsig/xml/custom_element.h"

namespace sv {

class TSvXMLSignatureValue : public TSvXMLCustomElement {
public:
  void Clear() override;
  // Reading is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  // SignatureValue with the base64 of Value on one line (no text while empty).
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  std::u16string Id;  // written when set
  Octets Value;
};

}  // namespace sv
