// A plain-text listing of what a parsed document holds, in a form that our
// tree and libxml2's tree can both be put into: elements with prefix, local
// name and namespace URI, their namespace declarations and attributes (value
// with references resolved) in document order, text with adjacent text, CDATA
// and references merged, comments and processing instructions. The document
// type declaration is not listed.
#pragma once

#include <string>

#include "xmlsig/xml/dom.h"

struct _xmlDoc;

namespace sv::test {

std::string DumpInfoset(TSvXMLDOMDocument& document);
// libxml2's tree, parsed with entities substituted and CDATA merged into text.
std::string DumpInfoset(_xmlDoc* document);

// libxml2's listing of the bytes, or "" when it rejects them.
std::string PeerInfoset(const std::string& bytes);

}  // namespace sv::test
