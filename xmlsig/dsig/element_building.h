// Helpers shared by the element models when they build their elements.
#pragma once

#include <string_view>

#include "xmlsig/core/errors.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/xml/custom_element.h"
#include "xmlsig/xml/dom.h"

namespace sv {

// The document to build in; "No XML document available." as E without one.
template <class E>
TSvXMLDOMDocument& RequireDocument(TSvXMLDOMDocument* document) {
  if (document == nullptr) throw E("No XML document available.");
  return *document;
}

// The formatting hooks are never used by the signing road and are refused.
void RefuseFormatter(const TSvXMLCustomFormatter* formatter);

// A new element of the XML-DSig namespace without prefix, not yet inserted.
TSvXMLDOMElement* NewDSigElement(TSvXMLDOMDocument& document, std::u16string_view localName);

// Appends a new XML-DSig child element with `text` (SetTextContent) to `parent`.
TSvXMLDOMElement* AppendDSigTextElement(TSvXMLDOMElement& parent, std::u16string_view localName,
                                        std::u16string_view text);

}  // namespace sv
