/*
 * Implements entity and character reference nodes. Plain writing rebuilds "&name;", "&#n;" or
 * "&#xh;" from the stored value, while ResolvedText turns the value into text by trying, in order,
 * character-reference decoding, the five predefined entities and the document's entity lookup.
 * CharacterReferenceCodePoint parses the stored form that these methods share.
 */
#include "xmlsig/xml/dom_entity_reference.h"

#include "xmlsig/core/text.h"
#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/xml/char_classes.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/parser.h"

namespace sv {

namespace {

struct Predefined {
  std::u16string_view name;
  char16_t ch;
};
constexpr Predefined kPredefined[] = {{u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};

}  // namespace

long CharacterReferenceCodePoint(std::u16string_view value) {
  if (value.empty()) return -1;
  int base = 10;
  // Example: "$41" is read in base 16 as 0x41 = 65, and "0065" in base 10 also gives 65; "$" alone
  // gives -1.
  if (value[0] == u'$') {
    base = 16;
    value.remove_prefix(1);
    if (value.empty()) return -1;
  }
  long cp = 0;
  for (char16_t c : value) {
    int digit;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      return -1;
    cp = cp * base + digit;
    // Stopping above 0x10FFFF after each digit keeps cp small enough that the next multiplication
    // cannot overflow.
    if (cp > 0x10FFFF) return -1;
  }
  // A number within range can still give -1 if it is not an XML Char.
  return IsXMLChar(static_cast<std::uint32_t>(cp)) ? cp : -1;
}

TSvXMLDOMEntityReference::TSvXMLDOMEntityReference(TSvXMLDOMDocument* owner)
    : TSvXMLDOMNode(owner, XmlNodeType::EntityReference) {}

bool TSvXMLDOMEntityReference::ReadNode(XmlLoadOptions, bool) {
  return Document().Parser().ReadReference(*this);
}

void TSvXMLDOMEntityReference::WriteNode(TSvXMLCanonicalizationMethod method) {
  if (IsCanonicalMethod(method)) {
    WriteCanonical(method);
    return;
  }
  TSvXMLParser& parser = Document().Parser();
  // The hexadecimal digits are written back as stored, with their case kept.
  if (!value_.empty() && value_[0] == u'$') {
    parser.WriteString(u"&#x");
    parser.WriteString(std::u16string_view(value_).substr(1));
  } else if (!value_.empty() && value_[0] >= u'0' && value_[0] <= u'9') {
    parser.WriteString(u"&#");
    parser.WriteString(value_);
  } else {
    parser.WriteString(u"&");
    parser.WriteString(value_);
  }
  parser.WriteString(u";");
}

TSvXMLDOMNode* TSvXMLDOMEntityReference::CloneNode(bool deep, TSvXMLDOMDocument* document) {
  return TSvXMLDOMNode::CloneNode(deep, document);
}

bool TSvXMLDOMEntityReference::IsCharacterReference() const {
  return !value_.empty() && (value_[0] == u'$' || (value_[0] >= u'0' && value_[0] <= u'9'));
}

std::u16string TSvXMLDOMEntityReference::CharacterValue() const {
  const long cp = CharacterReferenceCodePoint(value_);
  std::u16string out;
  // A value that does not parse gives an empty string.
  if (cp >= 0) AppendUtf16(out, static_cast<char32_t>(cp));
  return out;
}

bool TSvXMLDOMEntityReference::IsPredefined() const {
  for (const auto& p : kPredefined)
    if (value_ == p.name) return true;
  return false;
}

std::u16string TSvXMLDOMEntityReference::ResolvedText() const {
  if (IsCharacterReference()) return CharacterValue();
  // The predefined names are checked before the document, so a declaration of amp, lt, gt, quot or
  // apos is never looked up.
  for (const auto& p : kPredefined)
    if (value_ == p.name) return std::u16string(1, p.ch);
  return Document().GetEntityValue(value_);
}

TSvOwnedNode TSvXMLDOMEntityReference::CopyShallow(TSvXMLDOMDocument& document) const {
  auto copy = NewNode<TSvXMLDOMEntityReference>(&document);
  copy->name_ = &document == &Document() ? name_ : document.Names().Copy(*name_);
  copy->value_ = value_;
  return copy;
}

}  // namespace sv
