/*
 * Text, comment and CDATA nodes, whose value is either an owned string or a pointer to a run held
 * by the document; the kSharedValue bit of classFlags_ says which. own_ is built and destroyed by
 * hand and is alive only while that bit is clear, so every change goes through OwnValue,
 * ClearValue or ShareValue. Writing uses TemporaryLoad to bring in an unloaded value for the
 * duration and drop it again. Values read from the source are written as read. Values set through
 * the tree are checked and escaped.
 */
#include "xmlsig/xml/dom_character_data.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/parser.h"
#include "xmlsig/xml/writable_text.h"

namespace sv {

namespace {

// Gives the load-option bit that Unload tests for each kind of node.
XmlLoadOptions OptionOf(XmlCharacterDataKind kind) {
  switch (kind) {
    case XmlCharacterDataKind::CDATA:
      return xloCDATA;
    case XmlCharacterDataKind::Comment:
      return xloComments;
    case XmlCharacterDataKind::Text:
      return xloText;
  }
  return 0;
}

// Text set through the tree operations is escaped so that the document stays
// well-formed and reads back as set: "&" and "<" always, ">" after "]]" in
// content; inside an attribute the quote character, and tab, line feed and
// carriage return as references (a reader would turn them into blanks);
// in content a carriage return (a reader would turn it into a line feed).
std::u16string_view EscapeOf(const std::u16string& value, std::size_t i, char16_t quote) {
  const char16_t c = value[i];
  switch (c) {
    case u'&':
      return u"&amp;";
    case u'<':
      return u"&lt;";
    case u'\r':
      return u"&#xD;";
    case u'\t':
      return quote != 0 ? u"&#x9;" : u"";
    case u'\n':
      return quote != 0 ? u"&#xA;" : u"";
    case u'>':
      // In content, ">" is escaped only when "]]" precedes it: "a]]>" is written "a]]&gt;".
      return quote == 0 && i >= 2 && value[i - 1] == u']' && value[i - 2] == u']' ? u"&gt;" : u"";
    case u'"':
      return quote == u'"' ? u"&quot;" : u"";
    case u'\'':
      return quote == u'\'' ? u"&apos;" : u"";
    default:
      return u"";
  }
}

// With quote '"', the value a<"b becomes a&lt;&quot;b, and an empty escape keeps the character as
// it is.
std::u16string EscapeValue(const std::u16string& value, char16_t quote) {
  std::u16string out;
  out.reserve(value.size() + 8);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::u16string_view escape = EscapeOf(value, i, quote);
    if (escape.empty())
      out.push_back(value[i]);
    else
      out += escape;
  }
  return out;
}

// Lets WriteNode write an unchanged value directly, without building an escaped copy.
bool NeedsEscape(const std::u16string& value, char16_t quote) {
  for (std::size_t i = 0; i < value.size(); ++i)
    if (!EscapeOf(value, i, quote).empty()) return true;
  return false;
}

}  // namespace

TSvXMLDOMCharacterData::TSvXMLDOMCharacterData(TSvXMLDOMDocument* owner, XmlNodeType type,
                                               const XmlName* name)
    : TSvXMLDOMNode(owner, type), own_() {
  name_ = name;
}

TSvXMLDOMCharacterData::~TSvXMLDOMCharacterData() {
  // Only a live owned string is destroyed. A shared run belongs to the document.
  if (!SharesValue()) own_.~basic_string();
}

// Turns a shared value into an owned copy, so that a caller changing it never alters the
// document's run.
std::u16string& TSvXMLDOMCharacterData::OwnValue() {
  if (SharesValue()) {
    const std::u16string* run = shared_;
    std::construct_at(&own_, *run);
    classFlags_ = static_cast<std::uint8_t>(classFlags_ & ~kSharedValue);
  }
  return own_;
}

// A shared node has no live own_, so an empty one is constructed instead of cleared.
void TSvXMLDOMCharacterData::ClearValue() {
  if (SharesValue()) {
    std::construct_at(&own_);
    classFlags_ = static_cast<std::uint8_t>(classFlags_ & ~kSharedValue);
    return;
  }
  own_.clear();
}

void TSvXMLDOMCharacterData::ShareValue(const std::u16string* run) {
  // The owned string is destroyed before the switch. Once the bit is set, the destructor no longer
  // touches own_.
  if (!SharesValue()) own_.~basic_string();
  shared_ = run;
  classFlags_ |= kSharedValue;
}

TSvXMLDOMCharacterData::TemporaryLoad::TemporaryLoad(TSvXMLDOMCharacterData& node)
    : node_(node), wasLoaded_(node.loaded_) {
  node_.EnsureLoaded();
}

TSvXMLDOMCharacterData::TemporaryLoad::~TemporaryLoad() {
  // A node that was unloaded before is emptied again, so a write or a copy leaves the load state
  // as it found it.
  if (wasLoaded_) return;
  node_.ClearValue();
  node_.loaded_ = false;
}

bool TSvXMLDOMCharacterData::ReadNode(XmlLoadOptions options, bool) {
  return Document().Parser().ReadCharacterData(*this, options);
}

void TSvXMLDOMCharacterData::WriteNode(TSvXMLCanonicalizationMethod method) {
  if (IsCanonicalMethod(method)) {
    WriteCanonical(method);
    return;
  }
  // Quote 0 marks content, and an attribute parent's quote picks the escaping.
  char16_t quote = 0;
  if (parent_ != nullptr && parent_->NodeType() == XmlNodeType::Attribute) {
    quote = static_cast<TSvXMLDOMAttr*>(parent_)->QuoteChar();
    // Escaping knows only these two quote characters, so any other throws.
    if (quote != u'"' && quote != u'\'') throw EXMLDOMIndexSize("TSvXMLDOMCharacterData: invalid attribute quote");
  }
  const TemporaryLoad load(*this);
  const std::u16string& value = Value();
  if (!FromSource()) CheckWritableValue(ClassName(), value);
  TSvXMLParser& parser = Document().Parser();
  if (FromSource() || !NeedsEscape(value, quote))
    parser.WriteString(value);
  else
    parser.WriteString(EscapeValue(value, quote));
}

void TSvXMLDOMCharacterData::Unload(XmlLoadOptions kinds) {
  // Only kinds named in the mask are dropped: with xloComments alone, text and CDATA nodes stay
  // loaded.
  if ((kinds & OptionOf(Kind())) == 0) return;
  ClearValue();
  loaded_ = false;
}

void TSvXMLDOMCharacterData::SetNodeValue(std::u16string_view value) {
  // ClearValue makes own_ live before the assignment below.
  ClearValue();
  own_ = value;
  SetFromSource(false);
  loaded_ = true;
}

TSvOwnedNode TSvXMLDOMCharacterData::CopyShallow(TSvXMLDOMDocument& document) const {
  // The source is loaded for the copy and unloaded after it, if it was unloaded before.
  const TemporaryLoad load(*const_cast<TSvXMLDOMCharacterData*>(this));
  TSvNodePtr<TSvXMLDOMCharacterData> copy = MakeEmpty(document);
  // A shared run is the document's: a copy into another document takes its own.
  if (SharesValue() && &document == OwnerDocument())
    copy->ShareValue(shared_);
  else
    copy->OwnValue() = Value();
  // The copy keeps the source flag, so it is written the same way: raw or checked and escaped.
  copy->SetFromSource(FromSource());
  return copy;
}

TSvXMLDOMText::TSvXMLDOMText(TSvXMLDOMDocument* owner)
    : TSvXMLDOMCharacterData(owner, XmlNodeType::Text, FixedNodeName(XmlFixedName::Text)) {}

TSvXMLDOMText::TSvXMLDOMText(TSvXMLDOMDocument* owner, XmlNodeType type, const XmlName* name)
    : TSvXMLDOMCharacterData(owner, type, name) {}

TSvXMLDOMNode* TSvXMLDOMText::CloneNode(bool deep, TSvXMLDOMDocument* document) {
  return TSvXMLDOMNode::CloneNode(deep, document);
}

TSvNodePtr<TSvXMLDOMCharacterData> TSvXMLDOMText::MakeEmpty(TSvXMLDOMDocument& document) const {
  return NewNode<TSvXMLDOMText>(&document);
}

TSvXMLDOMComment::TSvXMLDOMComment(TSvXMLDOMDocument* owner)
    : TSvXMLDOMCharacterData(owner, XmlNodeType::Comment, FixedNodeName(XmlFixedName::Comment)) {}

bool TSvXMLDOMComment::ReadNode(XmlLoadOptions options, bool reload) {
  return TSvXMLDOMCharacterData::ReadNode(options, reload);
}

void TSvXMLDOMComment::WriteNode(TSvXMLCanonicalizationMethod method) {
  if (IsCanonicalMethod(method)) {
    WriteCanonical(method);
    return;
  }
  const TemporaryLoad load(*this);
  // A set comment is checked by CheckWritableValue but written without escaping.
  if (!FromSource()) CheckWritableValue(ClassName(), Value());
  TSvXMLParser& parser = Document().Parser();
  parser.WriteString(u"<!--");
  parser.WriteString(Value());
  parser.WriteString(u"-->");
}

TSvXMLDOMNode* TSvXMLDOMComment::CloneNode(bool deep, TSvXMLDOMDocument* document) {
  return TSvXMLDOMNode::CloneNode(deep, document);
}

TSvNodePtr<TSvXMLDOMCharacterData> TSvXMLDOMComment::MakeEmpty(TSvXMLDOMDocument& document) const {
  return NewNode<TSvXMLDOMComment>(&document);
}

TSvXMLDOMCDATASection::TSvXMLDOMCDATASection(TSvXMLDOMDocument* owner)
    : TSvXMLDOMText(owner, XmlNodeType::CDATASection, FixedNodeName(XmlFixedName::CDATA)) {}

bool TSvXMLDOMCDATASection::ReadNode(XmlLoadOptions options, bool reload) {
  return TSvXMLDOMCharacterData::ReadNode(options, reload);
}

void TSvXMLDOMCDATASection::WriteNode(TSvXMLCanonicalizationMethod method) {
  if (IsCanonicalMethod(method)) {
    WriteCanonical(method);
    return;
  }
  const TemporaryLoad load(*this);
  if (!FromSource()) CheckWritableValue(ClassName(), Value());
  TSvXMLParser& parser = Document().Parser();
  parser.WriteString(u"<![CDATA[");
  if (FromSource()) {
    parser.WriteString(Value());
  } else {
    // A "]]>" set through the tree would end the section: split it there.
    std::u16string_view rest(Value());
    // "a]]>b" is written as "a]]", then "]]><![CDATA[", then ">b", giving
    // <![CDATA[a]]]]><![CDATA[>b]]>.
    for (std::size_t at; (at = rest.find(u"]]>")) != std::u16string_view::npos;) {
      parser.WriteString(rest.substr(0, at + 2));
      parser.WriteString(u"]]><![CDATA[");
      rest.remove_prefix(at + 2);
    }
    parser.WriteString(rest);
  }
  parser.WriteString(u"]]>");
}

TSvXMLDOMNode* TSvXMLDOMCDATASection::CloneNode(bool deep, TSvXMLDOMDocument* document) {
  return TSvXMLDOMNode::CloneNode(deep, document);
}

TSvNodePtr<TSvXMLDOMCharacterData> TSvXMLDOMCDATASection::MakeEmpty(TSvXMLDOMDocument& document) const {
  return NewNode<TSvXMLDOMCDATASection>(&document);
}

}  // namespace sv
