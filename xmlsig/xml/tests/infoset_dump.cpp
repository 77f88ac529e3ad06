/*
 * Renders either the project's DOM tree or a libxml2 tree into the same indented line listing, so
 * tests can compare two parsers' views of the same bytes as plain strings. Both DumpInfoset
 * overloads walk their tree depth first without recursion, descending through first children and
 * climbing back through parents until a node with a next sibling turns up. Listing holds text back
 * until the next line or element end, which merges adjacent text, CDATA and resolved references
 * into one entry. PeerInfoset parses with libxml2 and lists the result, or gives an empty string
 * when the parse fails.
 */
#include "xmlsig/xml/tests/infoset_dump.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "xmlsig/core/text.h"

namespace sv::test {

namespace {

// Collects the listing; text waits until something else comes, so that
// neighbouring pieces of text are listed as one.
class Listing {
public:
  void Text(const std::string& utf8) { text_ += utf8; }
  // Held text is written first, at this same depth, so it lands before the line that ended it;
  // indentation is two spaces per level.
  void Line(int depth, const std::string& line) {
    FlushText(depth);
    out_.append(static_cast<std::size_t>(depth) * 2, ' ');
    out_ += line;
    out_ += '\n';
  }
  // Only newline, carriage return and tab are escaped; quotes and backslashes pass through
  // unchanged, so a newline between a and b lists as text "a\nb" with a literal backslash.
  void FlushText(int depth) {
    if (text_.empty()) return;
    std::string shown = "text \"";
    for (const char c : text_) {
      switch (c) {
        case '\n': shown += "\\n"; break;
        case '\r': shown += "\\r"; break;
        case '\t': shown += "\\t"; break;
        default: shown += c; break;
      }
    }
    // Cleared before calling Line, because Line calls FlushText again; with text still held that
    // call would recurse without end.
    text_.clear();
    Line(depth, shown + "\"");
  }
  std::string Take() { return std::move(out_); }

private:
  std::string out_;
  std::string text_;
};

// Prefix "p", local "c" and URI "urn:q" give "p:c {urn:q}"; with no prefix only the local name is
// shown, and a name with no namespace ends in " {}".
std::string Name(const std::string& prefix, const std::string& local, const std::string& uri) {
  return (prefix.empty() ? local : prefix + ":" + local) + " {" + uri + "}";
}

// Target and data of a processing instruction held as one text.
std::string Instruction(const std::u16string& content) {
  const std::string text = U16ToUtf8(content);
  // The target runs up to the first whitespace and the data starts after the whole run of
  // whitespace that follows: "target  data" gives "pi target data" and "t " gives "pi t", the
  // shape the libxml2 walk builds from name and content.
  const std::size_t end = text.find_first_of(" \t\n\r");
  if (end == std::string::npos) return "pi " + text;
  const std::size_t data = text.find_first_not_of(" \t\n\r", end);
  return "pi " + text.substr(0, end) + (data == std::string::npos ? "" : " " + text.substr(data));
}

// Declarations are listed in one pass and ordinary attributes in a second, each in map order,
// because libxml2 keeps declarations in nsDef apart from properties and is listed in that order. A
// default declaration has an empty local name, so it lists as "ns =uri", as libxml2's null prefix
// does.
void ListOurElementStart(Listing& listing, int depth, const TSvXMLDOMElement& el) {
  listing.Line(depth, "element " + Name(U16ToUtf8(el.Prefix()), U16ToUtf8(el.LocalName()), U16ToUtf8(el.NamespaceURI())));
  const TSvXMLDOMNamedNodeMap& map = el.AttributeMap();
  for (std::size_t i = 0; i < map.Count(); ++i) {
    const TSvXMLDOMAttr* a = map.Item(i);
    if (a->IsNamespaceDeclaration())
      listing.Line(depth + 1, "ns " + U16ToUtf8(a->LocalName()) + "=" + U16ToUtf8(a->GetNodeValue()));
  }
  for (std::size_t i = 0; i < map.Count(); ++i) {
    const TSvXMLDOMAttr* a = map.Item(i);
    if (!a->IsNamespaceDeclaration())
      listing.Line(depth + 1, "attribute " + Name(U16ToUtf8(a->Prefix()), U16ToUtf8(a->LocalName()),
                                                   U16ToUtf8(a->NamespaceURI())) +
                                  "=" + U16ToUtf8(a->GetNodeValue()));
  }
}

// libxml2 leaves prefix, href and content null when absent; those list as empty strings.
std::string Content(const xmlChar* text) { return text == nullptr ? std::string() : reinterpret_cast<const char*>(text); }

void ListPeerElementStart(Listing& listing, int depth, xmlNode* el) {
  const std::string prefix = el->ns != nullptr ? Content(el->ns->prefix) : "";
  const std::string uri = el->ns != nullptr ? Content(el->ns->href) : "";
  listing.Line(depth, "element " + Name(prefix, Content(el->name), uri));
  for (xmlNs* ns = el->nsDef; ns != nullptr; ns = ns->next)
    listing.Line(depth + 1, "ns " + Content(ns->prefix) + "=" + Content(ns->href));
  for (xmlAttr* a = el->properties; a != nullptr; a = a->next) {
    // Joins the attribute's child nodes into one value with references replaced; the buffer
    // belongs to the caller and is released with xmlFree below, and a null result lists as empty.
    xmlChar* value = xmlNodeListGetString(el->doc, a->children, 1);
    const std::string attrPrefix = a->ns != nullptr ? Content(a->ns->prefix) : "";
    const std::string attrUri = a->ns != nullptr ? Content(a->ns->href) : "";
    listing.Line(depth + 1, "attribute " + Name(attrPrefix, Content(a->name), attrUri) + "=" + Content(value));
    xmlFree(value);
  }
}

// Deleter that lets unique_ptr free the libxml2 document on every return path of PeerInfoset.
struct PeerDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

}  // namespace

std::string DumpInfoset(TSvXMLDOMDocument& document) {
  Listing listing;
  int depth = 0;
  TSvXMLDOMNode* node = document.FirstChild();
  while (node != nullptr) {
    bool descend = false;
    switch (node->NodeType()) {
      case XmlNodeType::Element:
        ListOurElementStart(listing, depth, *node->AsElement());
        // Only elements are descended into; an entity reference contributes its resolved text
        // below instead of having its children walked.
        descend = node->FirstChild() != nullptr;
        break;
      case XmlNodeType::Text:
      case XmlNodeType::CDATASection:
        listing.Text(U16ToUtf8(node->RawValue()));
        break;
      case XmlNodeType::EntityReference:
        // The resolved text joins the held text, so "one &amp; two" becomes a single "one & two"
        // entry, as in libxml2's substituted tree.
        listing.Text(U16ToUtf8(static_cast<TSvXMLDOMEntityReference*>(node)->ResolvedText()));
        break;
      case XmlNodeType::Comment:
        listing.Line(depth, "comment " + U16ToUtf8(node->RawValue()));
        break;
      case XmlNodeType::ProcessingInstruction:
        listing.Line(depth, Instruction(static_cast<TSvXMLDOMProcessingInstruction*>(node)->Content()));
        break;
      default:
        listing.Line(depth, "other node");
        break;
    }
    if (descend) {
      node = node->FirstChild();
      ++depth;
      continue;
    }
    // A childless element is closed here; one with children is closed by the climb below once its
    // last child is done.
    if (node->IsElement()) listing.Line(depth, "end");
    // Climbs while the node is the last of its siblings; top-level nodes have the document as
    // parent, so the climb stops there and the walk moves on to the next top-level node or ends.
    while (node->NextSibling() == nullptr && node->ParentNode() != &document) {
      node = node->ParentNode();
      // Text held from the child level is flushed before depth drops, so it is indented like its
      // siblings, not like the closing line.
      listing.FlushText(depth);
      --depth;
      listing.Line(depth, "end");
    }
    node = node->NextSibling();
  }
  // Flushes text left after the last top-level node.
  listing.FlushText(0);
  return listing.Take();
}

std::string DumpInfoset(xmlDoc* document) {
  Listing listing;
  int depth = 0;
  xmlNode* node = document->children;
  while (node != nullptr) {
    bool descend = false;
    switch (node->type) {
      case XML_ELEMENT_NODE:
        ListPeerElementStart(listing, depth, node);
        descend = node->children != nullptr;
        break;
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        listing.Text(Content(node->content));
        break;
      case XML_COMMENT_NODE:
        listing.Line(depth, "comment " + Content(node->content));
        break;
      case XML_PI_NODE: {
        const std::string data = Content(node->content);
        // libxml2 keeps the target as name and the data as content; empty data gives "pi target"
        // with no trailing space, matching Instruction.
        listing.Line(depth, "pi " + Content(node->name) + (data.empty() ? "" : " " + data));
        break;
      }
      // The document type node gets no line and its children are not walked, because descend stays
      // false.
      case XML_DTD_NODE:
        break;
      default:
        listing.Line(depth, "other node");
        break;
    }
    if (descend) {
      node = node->children;
      ++depth;
      continue;
    }
    if (node->type == XML_ELEMENT_NODE) listing.Line(depth, "end");
    // A top-level node's parent pointer is the document itself, stored as an xmlDoc; the cast only
    // lets the two pointers be compared.
    while (node->next == nullptr && node->parent != reinterpret_cast<xmlNode*>(document)) {
      node = node->parent;
      listing.FlushText(depth);
      --depth;
      listing.Line(depth, "end");
    }
    node = node->next;
  }
  listing.FlushText(0);
  return listing.Take();
}

std::string PeerInfoset(const std::string& bytes) {
  // NOENT substitutes entity references, NOCDATA turns CDATA into text, NONET forbids network
  // access, and NOERROR and NOWARNING keep libxml2 from printing reports; a rejected document
  // yields a null pointer.
  std::unique_ptr<xmlDoc, PeerDocFree> doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "input.xml",
                                                         nullptr, XML_PARSE_NOENT | XML_PARSE_NOCDATA |
                                                                      XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                                      XML_PARSE_NOWARNING));
  return doc != nullptr ? DumpInfoset(doc.get()) : std::string();
}

}  // namespace sv::test
