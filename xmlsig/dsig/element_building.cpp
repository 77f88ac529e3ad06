/*
 * Small builders for XML-DSig elements. Each new element is created in the XML-DSig namespace. A
 * text element gets its content through SetTextContent before it is appended to its parent.
 */
#include "xmlsig/dsig/element_building.h"

#include "xmlsig/dsig/dsig_routines.h"

namespace sv {

void RefuseFormatter(const TSvXMLCustomFormatter* formatter) {
  if (formatter != nullptr) throw ESvXMLSecurityError("Formatting hooks are not supported.");
}

TSvXMLDOMElement* NewDSigElement(TSvXMLDOMDocument& document, std::u16string_view localName) {
  return document.CreateElementNS(kXMLDSigNamespace, localName);
}

TSvXMLDOMElement* AppendDSigTextElement(TSvXMLDOMElement& parent, std::u16string_view localName,
                                        std::u16string_view text) {
  // The element is created by the parent's owner document so that it can be appended under the
  // parent.
  TSvXMLDOMElement* element = NewDSigElement(*parent.OwnerDocument(), localName);
  SetTextContent(text, element);
  parent.AppendChild(element);
  return element;
}

}  // namespace sv
