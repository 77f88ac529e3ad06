/*
 * Turns XML bytes into an indented text view. The bytes are parsed into a DOM, which is walked
 * without recursion. Each element start, end, text-only element and other node gets one line,
 * indented two spaces per depth, and whitespace-only text between elements is skipped. If loading
 * or layout throws, the view shows an error message followed by the raw document text.
 */
#include "editor/template/xml_view_text.h"

#include <algorithm>
#include <exception>

#include "editor/template/document_text.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/char_classes.h"
#include "xmlsig/xml/dom_document.h"

namespace mdfe::editor {

namespace {

// Attributes are written inside double quotes, so only there is a quote escaped. For example,
// a"b<c becomes a&quot;b&lt;c as an attribute and a"b&lt;c as text.
std::u16string Escaped(std::u16string_view text, bool attribute) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += attribute ? u"&quot;" : u"\""; break;
      default: out += c;
    }
  }
  return out;
}

// Only a text node made wholly of XML whitespace counts as blank; nodes of any other type never
// do.
bool IsBlankText(const sv::TSvXMLDOMNode& node) {
  if (node.NodeType() != sv::XmlNodeType::Text) return false;
  const std::u16string text = node.GetText();
  return std::all_of(text.begin(), text.end(), sv::IsXMLSpace);
}

// The first child that the view shows (blank text between elements is not shown).
sv::TSvXMLDOMNode* FirstShown(const sv::TSvXMLDOMNode& node) {
  sv::TSvXMLDOMNode* child = node.FirstChild();
  while (child != nullptr && IsBlankText(*child)) child = child->NextSibling();
  return child;
}

sv::TSvXMLDOMNode* NextShown(const sv::TSvXMLDOMNode& node) {
  sv::TSvXMLDOMNode* next = node.NextSibling();
  while (next != nullptr && IsBlankText(*next)) next = next->NextSibling();
  return next;
}

// Such an element is written on a single line with its text, instead of being opened and descended
// into.
bool OnlyText(const sv::TSvXMLDOMNode& element) {
  for (sv::TSvXMLDOMNode* c = element.FirstChild(); c != nullptr; c = c->NextSibling()) {
    const auto type = c->NodeType();
    if (type != sv::XmlNodeType::Text && type != sv::XmlNodeType::CDATASection &&
        type != sv::XmlNodeType::EntityReference)
      return false;
  }
  return true;
}

// Attributes keep the order of the map and have their values escaped. `empty` chooses the
// self-closing form.
std::u16string StartTag(sv::TSvXMLDOMNode& element, bool empty) {
  std::u16string tag = u"<" + element.NodeName();
  if (sv::TSvXMLDOMNamedNodeMap* attributes = element.Attributes()) {
    for (std::size_t i = 0; i < attributes->Count(); ++i) {
      sv::TSvXMLDOMAttr* a = attributes->Item(i);
      std::u16string name = a->NodeName();
      if (name.ends_with(u':')) name.pop_back();  // the default namespace declaration
      tag += u" " + name + u"=\"" + Escaped(a->GetText(), true) + u"\"";
    }
  }
  tag += empty ? u"/>" : u">";
  return tag;
}

std::u16string Leaf(sv::TSvXMLDOMNode& node) {
  switch (node.NodeType()) {
    case sv::XmlNodeType::Text: return Escaped(node.GetText(), false);
    case sv::XmlNodeType::CDATASection: return u"<![CDATA[" + node.GetText() + u"]]>";
    case sv::XmlNodeType::Comment: return u"<!--" + node.GetNodeValue() + u"-->";
    case sv::XmlNodeType::ProcessingInstruction:
      return u"<?" + static_cast<sv::TSvXMLDOMProcessingInstruction&>(node).Content() + u"?>";
    // Node types not handled here fall back to the node's own serialization.
    default: return node.OuterXML();
  }
}

std::u16string Layout(sv::TSvXMLDOMDocument& document) {
  std::u16string out;
  // An XML declaration is written only when the document has a version; the encoding is added only
  // when it is not empty.
  if (!document.Version().empty()) {
    out += u"<?xml version=\"" + document.Version() + u"\"";
    if (!document.Encoding().empty()) out += u" encoding=\"" + document.Encoding() + u"\"";
    out += u"?>\n";
  }
  int depth = 0;
  auto line = [&out, &depth](const std::u16string& text) {
    out.append(static_cast<std::size_t>(depth) * 2, u' ');
    out += text;
    out += u'\n';
  };
  // The walk keeps just the current node and depth, going into a child, on to a sibling, or up
  // through parents.
  sv::TSvXMLDOMNode* node = FirstShown(document);
  while (node != nullptr) {
    sv::TSvXMLDOMNode* inside = nullptr;
    if (node->IsElement()) {
      sv::TSvXMLDOMNode* first = FirstShown(*node);
      // An element with no children or only blank text is written self-closing, so <a>  </a> shows
      // as <a/>.
      if (first == nullptr) {
        line(StartTag(*node, true));
      } else if (OnlyText(*node)) {
        line(StartTag(*node, false) + Escaped(node->GetText(), false) + u"</" + node->NodeName() + u">");
      } else {
        line(StartTag(*node, false));
        inside = first;
      }
    } else if (node->NodeType() != sv::XmlNodeType::DocumentType) {
      line(Leaf(*node));
    }
    if (inside != nullptr) {
      ++depth;
      node = inside;
      continue;
    }
    // Climb out of finished elements, closing each.
    sv::TSvXMLDOMNode* next = NextShown(*node);
    // For <a><b/></a>: after <b/> there is no sibling, so the walk climbs to a, returns to depth 0
    // and writes </a>. The parent of a is the document, so the walk ends.
    while (next == nullptr && node->ParentNode() != &document && node->ParentNode() != nullptr) {
      node = node->ParentNode();
      --depth;
      line(u"</" + node->NodeName() + u">");
      next = NextShown(*node);
    }
    node = next;
  }
  return out;
}

}  // namespace

std::string XmlViewText(std::string_view bytes) {
  try {
    sv::TSvXMLDOMDocument document;
    document.LoadFromBytes(bytes);
    return sv::U16ToUtf8(Layout(document));
  } catch (const std::exception& e) {
    // The message is shown in place of the layout, followed by the document's plain text so its
    // content still shows.
    std::string shown = "O arquivo XML não pode ser exibido: ";
    shown += e.what();
    shown += "\n\n";
    shown += DocumentText(std::string(bytes));
    return shown;
  }
}

}  // namespace mdfe::editor
