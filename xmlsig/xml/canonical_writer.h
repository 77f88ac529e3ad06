// The hook through which the DOM writes the canonical forms (methods 1 to 4).
// The signature engine installs its writer at start-up; without one, asking
// for a canonical form raises ESvXMLError.
//
// The writer receives the node to serialise, the method, for the inclusive
// methods the element whose in-scope namespaces the node inherits (its parent
// element, or none) and for the exclusive methods the InclusiveNamespaces
// prefix list. It returns the canonical text. Before calling it, GetXML has
// already run DeclareNamespaces on an element that is not exclusive-prepared.
#pragma once

#include <string>
#include <string_view>

#include "xmlsig/xml/identifiers.h"

namespace sv {

class TSvXMLDOMNode;
class TSvXMLDOMElement;

using TSvCanonicalWriter = std::u16string (*)(TSvXMLDOMNode& node, TSvXMLCanonicalizationMethod method,
                                              TSvXMLDOMElement* context, std::u16string_view inclusivePrefixes);

void SetCanonicalWriter(TSvCanonicalWriter writer);  // none removes it
TSvCanonicalWriter GetCanonicalWriter();

// Calls the installed writer; "TSvXMLDOMNode: no canonical writer installed" without one.
std::u16string WriteCanonicalText(TSvXMLDOMNode& node, TSvXMLCanonicalizationMethod method,
                                  TSvXMLDOMElement* context, std::u16string_view inclusivePrefixes);

inline bool IsCanonicalMethod(TSvXMLCanonicalizationMethod method) {
  return method >= xcmCanon && method <= xcmExclCanonComment;
}

}  // namespace sv
