/*
 * Parses a DOCTYPE declaration and its internal subset from the document's parser, keeping what
 * later reads need: entity values for FindEntity, attribute defaults, and the (element, attribute)
 * pairs whose type is not CDATA for IsTokenized. ReadNode is the entry point; for a "[" it calls
 * ReadInternalSubset, which hands each markup declaration to its reader. Element and notation
 * declarations, processing instructions and comments are checked for syntax and then dropped.
 * ReadLiteral serves every quoted value. WriteNode writes back the exact source text captured
 * during the read, or rebuilds a short declaration for a copy, which has none.
 */
#include "xmlsig/xml/dom_document_type.h"

#include "xmlsig/core/text.h"
#include "xmlsig/xml/char_classes.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/parser.h"

namespace sv {

namespace {

// Chooses which characters ReadLiteral accepts; it is passed as an int.
enum LiteralKind { kPublicId, kSystemId, kEntityValue, kAttributeDefault };

// The keyword types allowed after an attribute name, besides NOTATION and "(" enumerations.
constexpr std::u16string_view kAttributeTypes[] = {u"CDATA",  u"ID",       u"IDREF",   u"IDREFS",
                                                   u"ENTITY", u"ENTITIES", u"NMTOKEN", u"NMTOKENS"};

}  // namespace

TSvXMLDOMDocumentType::TSvXMLDOMDocumentType(TSvXMLDOMDocument* owner)
    : TSvXMLDOMNode(owner, XmlNodeType::DocumentType) {}

// A linear scan in declaration order, so the first of two same-named entities wins.
const tRandomData* TSvXMLDOMDocumentType::FindEntity(std::u16string_view name) const {
  for (const auto& e : entities_)
    if (e->Name == name) return e.get();
  return nullptr;
}

// A linear scan of (element, attribute) pairs.
bool TSvXMLDOMDocumentType::IsTokenized(std::u16string_view elementName, std::u16string_view attributeName) const {
  for (const auto& [element, attribute] : tokenized_)
    if (element == elementName && attribute == attributeName) return true;
  return false;
}

// A literal. Public identifiers hold public-identifier characters only;
// system identifiers anything but the quote; entity values and attribute
// defaults anything but the quote, "&" and "<" (and "%" in entity values),
// so that they never hold references or markup of their own.
std::u16string TSvXMLDOMDocumentType::ReadLiteral(int kind) {
  TSvXMLParser& p = Document().Parser();
  const char16_t quote = p.Current();
  // The opening character must be ' or ", and the closing one must be the same.
  if (p.IsEOF() || !IsQuote(quote)) p.Error("quotes missed");
  p.NextChar();
  const std::size_t start = p.Mark();
  // The loop stops at the closing quote or at the first character this kind refuses.
  for (; !p.IsEOF(); p.NextChar()) {
    const char16_t c = p.Current();
    if (c == quote) break;
    bool ok;
    switch (kind) {
      case kPublicId:
        ok = InCharClass(c, xccPubid);
        break;
      case kSystemId:
        ok = true;
        break;
      case kEntityValue:
        ok = c != u'&' && c != u'<' && c != u'%';
        break;
      default:
        ok = c != u'&' && c != u'<';
        break;
    }
    if (!ok) break;
  }
  std::u16string text = p.TextSince(start);
  // A refused character is reported as a missing quote: for "a&b" the loop stops at "&", which is
  // not the quote.
  if (p.Current() != quote || p.IsEOF()) p.Error(quote == u'\'' ? "' missed" : "\" missed");
  p.NextChar();
  // The quotes are excluded from text. Line feeds and tabs in defaults become spaces, so "a<TAB>b"
  // is stored as "a b".
  if (kind == kAttributeDefault)
    for (char16_t& c : text)
      if (c == u'\n' || c == u'\t') c = u' ';
  return text;
}

bool TSvXMLDOMDocumentType::ReadNode(XmlLoadOptions, bool) {
  TSvXMLParser& p = Document().Parser();
  // The mark is taken before "<!DOCTYPE", so sourceText_ covers the whole declaration, subset
  // included.
  const std::size_t start = p.Mark();
  if (!p.Match(u"<!DOCTYPE")) p.Error("TSvXMLDOMDocumentType: invalid DTD signature [0]");
  p.SkipSpaces();
  std::u16string name;
  // A missing name returns false instead of reporting an error.
  if (!p.ReadName(name)) return false;
  SetNames(u"", name);
  p.SkipSpaces();
  // PUBLIC takes a public and a system literal; SYSTEM takes only the system one.
  const bool isPublic = p.Match(u"PUBLIC");
  if (isPublic || p.Match(u"SYSTEM")) {
    p.SkipSpaces();
    if (isPublic) {
      publicId_ = ReadLiteral(kPublicId);
      p.SkipSpaces();
    }
    systemId_ = ReadLiteral(kSystemId);
  }
  p.SkipSpaces();
  // After "[", the subset reader consumes the closing "]>", so no ">" is matched here.
  if (p.Match(u"[")) {
    ReadInternalSubset();
  } else if (!p.Match(u">")) {
    p.Error("TSvXMLDOMDocumentType: invalid DTD signature [1]");
  }
  sourceText_ = p.TextSince(start);
  return true;
}

void TSvXMLDOMDocumentType::ReadInternalSubset() {
  TSvXMLParser& p = Document().Parser();
  for (;;) {
    p.SkipSpaces();
    if (p.IsEOF()) p.EndOfInput("TSvXMLDOMDocumentType: premature end of stream");
    if (p.Match(u"]>")) return;
    // Each reader expects its keyword again, so these matches with true must leave the keyword in
    // place.
    if (p.Match(u"<!ENTITY", true)) {
      ReadEntityDecl();
    } else if (p.Match(u"<!ATTLIST", true)) {
      ReadAttListDecl();
    } else if (p.Match(u"<!ELEMENT", true)) {
      ReadElementDecl();
    } else if (p.Match(u"<!NOTATION", true)) {
      ReadNotationDecl();
    } else if (p.Match(u"<?", true)) {
      // Processing instructions and comments are read into stack nodes only to check them, and are
      // then discarded.
      TSvXMLDOMProcessingInstruction pi(&Document());
      if (!p.ReadProcessingInstruction(pi)) p.Error("TSvXMLDOMDocumentType: parsing error [0]");
    } else if (p.Match(u"<!--", true)) {
      TSvXMLDOMComment comment(&Document());
      if (!p.ReadCharacterData(comment, xloAll)) p.Error("TSvXMLDOMDocumentType: parsing error [1]");
    } else {
      p.Error("TSvXMLDOMDocumentType: invalid DTD node");
    }
  }
}

void TSvXMLDOMDocumentType::ReadEntityDecl() {
  TSvXMLParser& p = Document().Parser();
  p.Expect(u"<!ENTITY");
  p.SkipSpaces();
  // A parameter entity's "%" is skipped, so "<!ENTITY % p "x">" is stored as p alongside the
  // general entities. Only quoted values are read; an external identifier fails the quote check.
  if (p.Match(u"%")) p.SkipSpaces();
  std::u16string name;
  if (!p.ReadName(name)) p.Error("TSvXMLDOMDocumentType: entity name expected");
  p.SkipSpaces();
  std::u16string value = ReadLiteral(kEntityValue);
  entities_.push_back(std::make_unique<tRandomData>(std::move(name), std::move(value)));
  p.SkipSpaces();
  p.Expect(u">");
}

void TSvXMLDOMDocumentType::ReadAttListDecl() {
  TSvXMLParser& p = Document().Parser();
  p.Expect(u"<!ATTLIST");
  p.SkipSpaces();
  std::u16string element;
  if (!p.ReadName(element)) p.Error("TSvXMLDOMDocumentType: element name missed");
  p.SkipSpaces();
  // One pass per attribute definition, until ">".
  while (!p.Match(u">")) {
    if (p.IsEOF()) p.EndOfInput("TSvXMLDOMDocumentType: premature end of stream");
    std::u16string attribute;
    if (!p.ReadName(attribute)) p.Error("TSvXMLDOMDocumentType: attribute name missed");
    p.SkipSpaces();
    bool cdata = false;
    // Enumerations take name tokens through ReadWhile, NOTATION lists take full names, and the
    // tokens read are discarded.
    auto readNames = [&](bool tokens, const char* missing) {
      // "(" name ("|" name)* ")", the opening bracket already consumed.
      p.SkipSpaces();
      std::u16string token;
      auto readOne = [&] {
        token = tokens ? p.ReadWhile(xccNameChar) : std::u16string();
        if (tokens ? token.empty() : !p.ReadName(token)) p.Error(missing);
      };
      readOne();
      p.SkipSpaces();
      while (p.Match(u"|")) {
        p.SkipSpaces();
        readOne();
        p.SkipSpaces();
      }
      p.Expect(u")");
    };
    if (p.Current() == u'(') {
      p.NextChar();
      readNames(true, "TSvXMLDOMDocumentType: invalid tokenized type");
    } else {
      std::u16string type;
      if (!p.ReadName(type)) p.Error("TSvXMLDOMDocumentType: invalid tokenized type");
      bool known = false;
      for (auto keyword : kAttributeTypes) known = known || type == keyword;
      if (type == u"NOTATION") {
        p.SkipSpaces();
        p.Expect(u"(");
        readNames(false, "TSvXMLDOMDocumentType: name missed");
      } else if (!known) {
        p.Error("TSvXMLDOMDocumentType: invalid tokenized type");
      }
      // Only CDATA keeps an attribute out of tokenized_; enumerations and NOTATION count as
      // tokenized.
      cdata = type == u"CDATA";
    }
    p.SkipSpaces();
    // #REQUIRED and #IMPLIED carry no default. For "<!ATTLIST e id ID #IMPLIED v CDATA "x">",
    // tokenized_ gains (e,id) and defaults_ gains (e,v,"x").
    if (!p.Match(u"#REQUIRED") && !p.Match(u"#IMPLIED")) {
      if (p.Match(u"#FIXED")) p.SkipSpaces();
      if (IsQuote(p.Current()))
        defaults_.push_back(std::make_unique<tRandomData2>(element, attribute, ReadLiteral(kAttributeDefault)));
    }
    // Duplicate pairs are skipped.
    if (!cdata && !IsTokenized(element, attribute)) tokenized_.emplace_back(element, attribute);
    p.SkipSpaces();
  }
}

void TSvXMLDOMDocumentType::ReadContentGroup() {
  // A content group, its "(" already consumed. Nested groups are read with an
  // explicit stack: each entry records the separator fixed for that group.
  TSvXMLParser& p = Document().Parser();
  // One entry per open group, the outer group included; 0 means its separator is not yet fixed.
  std::vector<char16_t> separators{0};
  // Consumes one occurrence suffix if present.
  auto suffix = [&] {
    const char16_t c = p.Current();
    if (c == u'?' || c == u'*' || c == u'+') p.NextChar();
  };
  bool needParticle = true;
  while (!separators.empty()) {
    p.SkipSpaces();
    if (needParticle) {
      if (p.Match(u"(")) {
        // Nesting depth is capped at kMaxDepth.
        if (separators.size() >= TSvXMLParser::kMaxDepth)
          p.Error("TSvXMLDOMDocumentType: nesting deeper than 256 levels");
        separators.push_back(0);
        continue;
      }
      std::u16string name;
      if (!p.ReadName(name)) p.Error("TSvXMLDOMDocumentType: name omitted");
      suffix();
      needParticle = false;
      continue;
    }
    // A ")" that closes the outer group empties the stack and ends the loop, after its suffix is
    // consumed.
    if (p.Match(u")")) {
      separators.pop_back();
      suffix();
      continue;
    }
    char16_t& separator = separators.back();
    // The first separator fixes the group's kind. For "(a, (b | c)*, d?)" the outer group is fixed
    // to "," and the inner to "|"; "(a, b | c)" fails at "|".
    if (separator == 0) {
      const char16_t c = p.Current();
      if (c != u'|' && c != u',') p.Error("TSvXMLDOMDocumentType: \"|\" or \",\" expected");
      separator = c;
      p.NextChar();
    } else {
      p.Expect(std::u16string_view(&separator, 1));
    }
    needParticle = true;
  }
}

void TSvXMLDOMDocumentType::ReadElementDecl() {
  TSvXMLParser& p = Document().Parser();
  p.Expect(u"<!ELEMENT");
  p.SkipSpaces();
  std::u16string name;
  if (!p.ReadName(name)) p.Error("TSvXMLDOMDocumentType: element name omitted");
  p.SkipSpaces();
  // EMPTY and ANY need nothing more.
  if (p.Match(u"EMPTY") || p.Match(u"ANY")) {
  } else if (p.Match(u"(")) {
    p.SkipSpaces();
    // Mixed content: "(#PCDATA)" may end with "*", while a list such as "(#PCDATA | a | b)" must
    // end in ")*".
    if (p.Match(u"#PCDATA")) {
      p.SkipSpaces();
      if (p.Match(u")")) {
        p.Match(u"*");
      } else {
        while (!p.Match(u")*")) {
          if (!p.Match(u"|")) p.Error("TSvXMLDOMDocumentType: '|' expected");
          p.SkipSpaces();
          std::u16string item;
          if (!p.ReadName(item)) p.Error("TSvXMLDOMDocumentType: name omitted");
          p.SkipSpaces();
        }
      }
    } else {
      ReadContentGroup();
    }
  } else {
    p.Error("TSvXMLDOMDocumentType: invalid element content model");
  }
  p.SkipSpaces();
  p.Expect(u">");
}

void TSvXMLDOMDocumentType::ReadNotationDecl() {
  TSvXMLParser& p = Document().Parser();
  p.Expect(u"<!NOTATION");
  p.SkipSpaces();
  std::u16string name;
  if (!p.ReadName(name)) p.Error("TSvXMLDOMDocumentType: notation name expected");
  p.SkipSpaces();
  // The identifiers are checked and dropped; after PUBLIC the system literal is optional.
  if (p.Match(u"PUBLIC")) {
    p.SkipSpaces();
    ReadLiteral(kPublicId);
  } else if (!p.Match(u"SYSTEM")) {
    p.Error("TSvXMLDOMDocumentType: external or public ID expected");
  }
  p.SkipSpaces();
  if (IsQuote(p.Current())) ReadLiteral(kSystemId);
  p.SkipSpaces();
  p.Expect(u">");
}

void TSvXMLDOMDocumentType::WriteNode(TSvXMLCanonicalizationMethod method) {
  // Other canonical methods write no doctype at all.
  if (method != xcmNone && method != xcmMinCanon) return;
  TSvXMLParser& parser = Document().Parser();
  // A read declaration is written back exactly as read.
  if (!sourceText_.empty()) {
    parser.WriteString(sourceText_);
    return;
  }
  if (NodeName().empty()) return;
  // A copy made through the tree: its name and identifiers.
  std::u16string text = u"<!DOCTYPE " + NodeName();
  if (!publicId_.empty())
    text += u" PUBLIC \"" + publicId_ + u"\" \"" + systemId_ + u"\"";
  else if (!systemId_.empty())
    text += u" SYSTEM \"" + systemId_ + u"\"";
  parser.WriteString(text + u">");
}

TSvXMLDOMNode* TSvXMLDOMDocumentType::CloneNode(bool deep, TSvXMLDOMDocument* document) {
  return TSvXMLDOMNode::CloneNode(deep, document);
}

TSvOwnedNode TSvXMLDOMDocumentType::CopyShallow(TSvXMLDOMDocument& document) const {
  auto copy = NewNode<TSvXMLDOMDocumentType>(&document);
  // The name pointer is reused within one document; for another document it is copied into that
  // document's name table. Entities, defaults, tokenized_ and sourceText_ are not copied.
  copy->name_ = &document == &Document() ? name_ : document.Names().Copy(*name_);
  copy->publicId_ = publicId_;
  copy->systemId_ = systemId_;
  return copy;
}

}  // namespace sv
