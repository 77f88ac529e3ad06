/*
 * Serialises a DOM node in a canonical XML form, with or without comments and inclusive or
 * exclusive, either as 16-bit text or as UTF-8 octets handed to a consumer in chunks.
 * Canonicalizer is a template over its sink, so one tree walk feeds either Utf16Sink or Utf8Sink.
 * An element subtree is walked without recursion. A stack of frames records how far the namespace
 * scope, the rendered exclusive declarations and the copied values had grown, and each is cut back
 * when its element closes. Inclusive output declares the inherited scope and the context's xml:
 * attributes on the top element; exclusive output declares only prefixes that are used or listed.
 */
#include "xmlsig/xml/canonical_xml.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/char_classes.h"
#include "xmlsig/xml/dom.h"
#include "xmlsig/xml/writable_text.h"

namespace sv {

namespace {

constexpr std::u16string_view kXmlnsPrefix = u"xmlns";
constexpr std::u16string_view kXmlPrefix = u"xml";

// Names and URIs are ordered by code point: a surrogate stands for a
// character above every character of the basic plane.
std::uint32_t CodePointKey(char16_t c) {
  // Example: U+E000 maps to 0xD800 and U+FFFF to 0xF7FF, while the surrogate 0xD800 maps to
  // 0xF800, so any surrogate sorts after any other 16-bit unit.
  if (c < 0xD800) return c;
  if (c < 0xE000) return c + 0x2000u;
  return c - 0x800u;
}

// Compares unit by unit through CodePointKey. When one string is a prefix of the other, the
// shorter comes first, so the empty default prefix sorts before every named one.
int CompareCodePoints(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return CodePointKey(a[i]) < CodePointKey(b[i]) ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// A value set through the tree is canonicalized only when the plain writer
// would write it too (xmlsig/xml/writable_text.h); text read from a document
// is taken as it was read.
void CheckSetValue(const TSvXMLDOMNode& node) {
  // Only text, CDATA, comments and processing instructions are checked, and only when not marked
  // as read from the source; other node types pass unchecked.
  switch (node.NodeType()) {
    case XmlNodeType::Text:
    case XmlNodeType::CDATASection:
    case XmlNodeType::Comment:
      if (!static_cast<const TSvXMLDOMCharacterData&>(node).FromSource())
        CheckWritableValue(node.ClassName(), node.RawValue());
      break;
    case XmlNodeType::ProcessingInstruction: {
      const auto& instruction = static_cast<const TSvXMLDOMProcessingInstruction&>(node);
      if (!instruction.FromSource()) CheckWritableValue(node.ClassName(), instruction.Content());
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Output: 16-bit text for the DOM, UTF-8 for hashing.

class Utf16Sink {
public:
  // Appends straight to the caller's string with no buffering, so Finish has nothing to do and a
  // lone surrogate is kept as it is rather than replaced.
  explicit Utf16Sink(std::u16string& out) : out_(out) {}
  void Put(std::u16string_view text) { out_.append(text); }
  void Put(char16_t c) { out_.push_back(c); }
  void Finish() {}

private:
  std::u16string& out_;
};

// Encodes through a fixed buffer, handed on whenever it is full. A surrogate
// pair may arrive in two pieces; a half without its partner becomes U+FFFD,
// as everywhere in the engine.
class Utf8Sink {
public:
  // Holds a reference to the consumer, which must outlive the sink; the buffer reaches the
  // consumer in chunks of at most kSize bytes.
  explicit Utf8Sink(const OctetConsumer& consume) : consume_(consume) {}
  // Inline for the usual piece, ASCII that fits the buffer: the writer hands
  // over a name, a bracket or a short text thousands of times per document.
  void Put(std::u16string_view text) {
    // The fast path needs three things: no pending high surrogate, room for the whole piece, and a
    // piece that is all ASCII. Anything else goes through PutSlowly, which may flush midway.
    if (high_ == 0 && text.size() <= kSize - used_ && AsciiPrefixLength(text.data(), text.size()) == text.size()) {
      NarrowAscii(text.data(), text.size(), reinterpret_cast<char*>(buffer_ + used_));
      used_ += text.size();
      return;
    }
    PutSlowly(text);
  }
  void Put(char16_t c) {
    if (high_ == 0 && c < 0x80 && used_ < kSize) {
      buffer_[used_++] = static_cast<std::uint8_t>(c);
      return;
    }
    PutSlowly(std::u16string_view(&c, 1));
  }
  void Finish() {
    // A high surrogate still pending at the end has no partner and is written as U+FFFD. The last
    // partial buffer reaches the consumer only here, so skipping Finish loses the tail of the
    // output.
    if (high_ != 0) Emit(0xFFFD);
    high_ = 0;
    Flush();
  }

private:
  static constexpr std::size_t kSize = 4096;

  void PutSlowly(std::u16string_view text);
  void Flush() {
    if (used_ != 0) consume_(buffer_, used_);
    used_ = 0;
  }
  void Emit(std::uint32_t cp) {
    // Four bytes is the longest UTF-8 sequence, so flushing when fewer remain leaves PutUtf8
    // enough room. The pointer it returns marks the new end of the used bytes.
    if (used_ + 4 > kSize) Flush();
    used_ = static_cast<std::size_t>(PutUtf8(buffer_ + used_, cp) - buffer_);
  }

  const OctetConsumer& consume_;
  std::uint8_t buffer_[kSize];
  std::size_t used_ = 0;
  char16_t high_ = 0;  // a high surrogate waiting for its low half
};

// Walks the text once and keeps at most one high surrogate across calls, so a pair split between
// two Put calls still becomes one four-byte sequence.
void Utf8Sink::PutSlowly(std::u16string_view text) {
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    const char16_t c = *p;
    if (high_ != 0) {
      // Example: 0xD800 then 0xDC00 gives 0x10000 + (0 << 10) + 0 = U+10000. Any other unit after
      // a high half yields U+FFFD and is not consumed, so the loop handles it again with high_
      // cleared.
      if (c >= 0xDC00 && c < 0xE000) {
        Emit(0x10000u + ((static_cast<std::uint32_t>(high_) - 0xD800u) << 10) + (c - 0xDC00u));
        ++p;
      } else {
        Emit(0xFFFD);
      }
      high_ = 0;
      continue;
    }
    if (c < 0x80) {
      if (used_ == kSize) Flush();
      // Copies the longest ASCII run that fits the free space in one step; a run cut short by a
      // full buffer resumes after the flush on the next pass.
      const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(end - p), kSize - used_);
      const std::size_t run = AsciiPrefixLength(p, room);
      NarrowAscii(p, run, reinterpret_cast<char*>(buffer_ + used_));
      used_ += run;
      p += run;
      continue;
    }
    ++p;
    // A high half is only remembered here. A low half with no high half before it becomes U+FFFD,
    // and every other unit of the basic plane is encoded directly.
    if (c >= 0xD800 && c < 0xDC00)
      high_ = c;
    else if (c >= 0xDC00 && c < 0xE000)
      Emit(0xFFFD);
    else
      Emit(c);
  }
}

// ---------------------------------------------------------------------------
// The canonical writer.

template <class Sink>
class Canonicalizer {
public:
  // comments_ and exclusive_ are fixed for the life of the writer; the InclusiveNamespaces list is
  // read only by the exclusive methods and ignored otherwise.
  Canonicalizer(Sink& sink, TSvXMLCanonicalizationMethod method, std::u16string_view inclusivePrefixes)
      : sink_(sink),
        comments_(method == xcmCanonComment || method == xcmExclCanonComment),
        exclusive_(method == xcmExclCanon || method == xcmExclCanonComment) {
    if (exclusive_) ReadPrefixList(inclusivePrefixes);
  }

  // Dispatches on the node type: a document writes its children, an element writes its subtree
  // unless data omits it, an attribute writes a lone name="value", and anything else goes to
  // WriteLeaf. A null node writes nothing.
  void Write(const XmlNodeData& data) {
    TSvXMLDOMNode* node = data.Node;
    if (node == nullptr) return;
    switch (node->NodeType()) {
      case XmlNodeType::Document:
        WriteDocument(*node, data);
        break;
      case XmlNodeType::Element:
        if (!data.Omits(*node->AsElement())) WriteSubtree(*node->AsElement(), data.EffectiveContext(), data);
        break;
      case XmlNodeType::Attribute:
        // An attribute alone: name="value".
        values_.clear();
        // values_ was emptied first because AttributeValue may store a joined value there, and the
        // view it returns points into it.
        sink_.Put(node->NodeName());
        sink_.Put(u"=\"");
        PutEscapedAttribute(AttributeValue(static_cast<TSvXMLDOMAttr&>(*node)));
        sink_.Put(u'"');
        break;
      default:
        WriteLeaf(*node);
        break;
    }
  }

private:
  // Views only: the strings live in the DOM, in store_ or in inclusive_.
  struct Binding {
    std::u16string_view prefix;
    std::u16string_view uri;
  };
  struct Attr {
    std::u16string_view prefix, local, uri, qname, value;
  };
  struct Frame {
    TSvXMLDOMElement* element;
    std::size_t scope, rendered, stored;
  };
  // An ancestor's xml: attribute; the value is owned because it may be built just for this entry.
  struct Inherited {
    std::u16string_view local, qname;
    std::u16string value;
  };

  void ReadPrefixList(std::u16string_view list) {
    // Splits the list on blanks, maps #default to the empty prefix and drops repeats. For example,
    // " a  #default a" yields a and the empty prefix.
    std::size_t i = 0;
    while (i < list.size()) {
      while (i < list.size() && IsBlank(list[i])) ++i;
      std::size_t j = i;
      while (j < list.size() && !IsBlank(list[j])) ++j;
      if (j > i) {
        std::u16string token(list.substr(i, j - i));
        if (token == u"#default") token.clear();
        if (std::find(inclusive_.begin(), inclusive_.end(), token) == inclusive_.end())
          inclusive_.push_back(std::move(token));
      }
      i = j;
    }
  }

  // Namespace scope ---------------------------------------------------------

  // The nearest binding of `prefix` among the first `limit` bindings.
  const Binding* Lookup(std::u16string_view prefix, std::size_t limit) const {
    // Scans backward from limit, so the innermost binding of a prefix wins; passing an earlier
    // mark sees only what the ancestors had in scope.
    for (std::size_t i = limit; i-- > 0;)
      if (scope_[i].prefix == prefix) return &scope_[i];
    return nullptr;
  }
  const Binding* Lookup(std::u16string_view prefix) const { return Lookup(prefix, scope_.size()); }

  // The DOM's rule: a declared prefix resolves to its value, an undeclared
  // xml to the XML namespace, anything else undeclared to no namespace.
  bool ResolvesTo(std::u16string_view prefix, std::u16string_view uri) const {
    // A binding in scope decides even for xml; the XML namespace fallback applies only when xml is
    // not declared.
    if (const Binding* b = Lookup(prefix)) return b->uri == uri;
    if (prefix == kXmlPrefix) return uri == kXMLNamespaceURI;
    return uri.empty();
  }

  std::u16string_view DeclarationValue(const TSvXMLDOMAttr& attr) {
    // Checks every child value first, then avoids a copy when the value is one loaded text node.
    // Otherwise the joined value is copied into store_, whose deque keeps earlier views valid as
    // it grows.
    for (const TSvXMLDOMNode* child = attr.FirstChild(); child != nullptr; child = child->NextSibling())
      CheckSetValue(*child);
    const TSvXMLDOMNode* first = attr.FirstChild();
    if (attr.ChildCount() == 1 && first->NodeType() == XmlNodeType::Text && first->Loaded()) return first->RawValue();
    store_.push_back(attr.GetNodeValue());
    return store_.back();
  }

  void PushDeclarations(const TSvXMLDOMElement& el) {
    const TSvXMLDOMNamedNodeMap& map = el.AttributeMap();
    // Appends a binding for each attribute whose prefix is xmlns, in attribute-map order, using
    // its local name as the prefix.
    for (std::size_t i = 0; i < map.Count(); ++i) {
      const TSvXMLDOMAttr* attr = map.Item(i);
      if (attr->Prefix() == kXmlnsPrefix) scope_.push_back(Binding{attr->LocalName(), DeclarationValue(*attr)});
    }
  }

  // Whether the writer would declare nothing on the element: its prefix and
  // the prefixes of its attributes resolve to their namespaces.
  bool NeedsNoDeclaration(const TSvXMLDOMElement& el, std::size_t ownFrom) const {
    // The element's own prefix must resolve through scope, which already includes the declarations
    // just pushed for it.
    if (!ResolvesTo(el.Prefix(), el.NamespaceURI())) return false;
    const TSvXMLDOMNamedNodeMap& map = el.AttributeMap();
    for (std::size_t i = 0; i < map.Count(); ++i) {
      const TSvXMLDOMAttr* attr = map.Item(i);
      const std::u16string& prefix = attr->Prefix();
      // Unprefixed attributes, declarations themselves and prefixes that already resolve to the
      // attribute's namespace need nothing.
      if (prefix.empty() || prefix == kXmlnsPrefix || ResolvesTo(prefix, attr->NamespaceURI())) continue;
      bool declaredHere = false;
      // A prefix bound by one of the element's own declarations (from ownFrom on) is accepted even
      // if it resolves to another namespace.
      for (std::size_t j = ownFrom; j < scope_.size() && !declaredHere; ++j) declaredHere = scope_[j].prefix == prefix;
      if (!declaredHere) return false;
    }
    return true;
  }

  void EnterScope(TSvXMLDOMElement& el) {
    // mark and stored let a rejected first pass be undone exactly, so the bindings pushed again
    // after DeclareNamespaces are not duplicated.
    const std::size_t mark = scope_.size();
    const std::size_t stored = store_.size();
    PushDeclarations(el);
    // An element prepared for exclusive output is taken as it is, with no check and no change to
    // the tree.
    if (el.ExclusivePrepared() || NeedsNoDeclaration(el, mark)) return;
    // Built through the tree operations with a prefix nobody declared: take
    // the declaration a save writes for it.
    scope_.resize(mark);
    store_.resize(stored);
    // This call may add declaration attributes to the element in the tree itself; the second pass
    // reads whatever it leaves there.
    el.DeclareNamespaces(false);
    PushDeclarations(el);
  }

  // Namespace declarations written on an element -----------------------------

  // Inclusive, at the top of the subtree: every binding in scope, the
  // nearest of each prefix.
  void CollectAllInScope() {
    // Appends to decls_, which StartElement emptied just before calling this.
    for (std::size_t i = 0; i < scope_.size(); ++i) decls_.push_back(scope_[i]);
    // Stable: of equal prefixes the nearest (the last) stays last.
    std::stable_sort(decls_.begin(), decls_.end(),
                     [](const Binding& a, const Binding& b) { return CompareCodePoints(a.prefix, b.prefix) < 0; });
    // Example: the scope a=u1, default=d, a=u2 sorts to default=d, a=u1, a=u2, and the loop keeps
    // default=d and a=u2, the nearest a.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < decls_.size(); ++i) {
      const Binding& b = decls_[i];
      if (i + 1 < decls_.size() && decls_[i + 1].prefix == b.prefix) continue;
      if (b.prefix == kXmlPrefix || (b.prefix.empty() && b.uri.empty())) continue;  // xmlns="" is never needed here
      decls_[kept++] = b;
    }
    decls_.resize(kept);
  }

  // Inclusive, below the top: the element's own declarations that change what
  // its parent has in scope.
  void CollectChangedDeclarations(std::size_t mark) {
    // Starts at mark, the first binding pushed for this element, and compares each binding with
    // what the ancestors had bound before it.
    for (std::size_t i = mark; i < scope_.size(); ++i) {
      const Binding& b = scope_[i];
      if (b.prefix == kXmlPrefix) continue;
      // With no ancestor binding the prefix counts as unbound. So xmlns="" under a parent with no
      // default declaration is not written, while under a parent with a default declaration it is.
      const Binding* parent = Lookup(b.prefix, mark);
      const std::u16string_view before = parent != nullptr ? parent->uri : std::u16string_view();
      if (b.uri != before) decls_.push_back(b);
    }
  }

  const Binding* LookupRendered(std::u16string_view prefix) const {
    // Searches the declarations already written to the output, innermost last.
    for (std::size_t i = rendered_.size(); i-- > 0;)
      if (rendered_[i].prefix == prefix) return &rendered_[i];
    return nullptr;
  }

  // Exclusive: the prefixes the element and its attributes use, and those of
  // the InclusiveNamespaces list, when the output does not have them yet.
  void CollectExclusiveDeclarations(const TSvXMLDOMElement& el) {
    // candidates_ keeps first-seen order with no repeats. The empty prefix enters only through an
    // unprefixed element or #default, because attribute prefixes are added only when non-empty.
    candidates_.clear();
    auto add = [this](std::u16string_view p) {
      if (p == kXmlPrefix) return;
      if (std::find(candidates_.begin(), candidates_.end(), p) == candidates_.end()) candidates_.push_back(p);
    };
    add(el.Prefix());
    for (const Attr& a : attrs_)
      if (!a.prefix.empty()) add(a.prefix);
    for (const std::u16string& p : inclusive_) add(p);
    for (std::u16string_view p : candidates_) {
      const Binding* b = Lookup(p);
      // A named prefix with no binding in scope is skipped. The default prefix with no binding
      // counts as bound to the empty URI, so it can produce xmlns="" when the output shows another
      // default.
      if (b == nullptr && !p.empty()) continue;
      const std::u16string_view value = b != nullptr ? b->uri : std::u16string_view();
      const Binding* r = LookupRendered(p);
      const std::u16string_view shown = r != nullptr ? r->uri : std::u16string_view();
      // A prefix the output already binds to the same URI is not repeated. For example, two nested
      // elements in one namespace get the declaration only on the outer one.
      if (value == shown) continue;
      decls_.push_back(Binding{p, value});
      // Recording it in rendered_ lets descendants see it; EndElement cuts rendered_ back to the
      // frame's mark, so siblings do not.
      rendered_.push_back(Binding{p, value});
    }
  }

  // Attributes ----------------------------------------------------------------

  static std::u16string_view TextOf(TSvXMLDOMNode& node) {
    // Reloading goes through the parent, so a node with no parent cannot be restored and ends in
    // ESvXMLError.
    if (!node.Loaded()) {
      // Text dropped by Unload: read again from the source, like the writer.
      if (TSvXMLDOMNode* parent = node.ParentNode()) parent->ReloadChildren(xloAll);
      if (!node.Loaded()) throw ESvXMLError("Failed to reload node data.");
    }
    CheckSetValue(node);
    return node.RawValue();
  }

  // The attribute's value in the data model: references replaced, the text
  // of a declared entity with its white space as blanks.
  std::u16string_view AttributeValue(TSvXMLDOMAttr& attr) {
    TSvXMLDOMNode* first = attr.FirstChild();
    // A single text child is returned as a view into the node, with no copy.
    if (attr.ChildCount() == 1 && first->NodeType() == XmlNodeType::Text) return TextOf(*first);
    // Otherwise the pieces are joined into a new string held in values_.
    values_.emplace_back();
    std::u16string& value = values_.back();
    for (TSvXMLDOMNode* child = first; child != nullptr; child = child->NextSibling()) {
      if (child->NodeType() != XmlNodeType::EntityReference) {
        value += TextOf(*child);
        continue;
      }
      const auto& ref = static_cast<const TSvXMLDOMEntityReference&>(*child);
      // Example: the character reference &#10; keeps its line feed, while a declared entity whose
      // text contains a line feed contributes a space instead.
      if (ref.IsCharacterReference() || ref.IsPredefined()) {
        value += ref.ResolvedText();
      } else {
        for (char16_t c : ref.ResolvedText()) value.push_back(c == u'\n' || c == u'\r' || c == u'\t' ? u' ' : c);
      }
    }
    return value;
  }

  std::u16string_view UriOfPrefix(std::u16string_view prefix) const {
    // The empty prefix gives no namespace, so an unprefixed attribute never takes the default
    // namespace.
    if (prefix.empty()) return {};
    if (const Binding* b = Lookup(prefix)) return b->uri;
    if (prefix == kXmlPrefix) return kXMLNamespaceURI;
    return {};
  }

  // Attributes that the document type gives a default for and the element lacks.
  void AddDefaultAttributes(const TSvXMLDOMElement& el) {
    // Called only when dtd_ is set; each default whose element name matches is considered in the
    // document type's order.
    for (const auto& d : dtd_->AttributeDefaults()) {
      if (d->ElementName() != el.NodeName()) continue;
      const std::u16string& name = d->AttributeName;
      // Namespace declarations are never added from defaults, so defaults change neither the scope
      // nor the declarations written.
      if (name == kXmlnsPrefix || name.starts_with(u"xmlns:")) continue;
      if (el.GetAttributeNode(name) != nullptr) continue;
      bool present = false;  // an earlier declaration of the same attribute wins
      for (const Attr& a : attrs_) present = present || a.qname == name;
      if (present) continue;
      // Splits the qualified name at its first colon. For example, a:b:c gives prefix a and local
      // name b:c, and a name without a colon gets the empty prefix.
      const std::size_t colon = name.find(u':');
      Attr a;
      a.qname = name;
      a.prefix = colon == std::u16string::npos ? std::u16string_view() : std::u16string_view(name).substr(0, colon);
      a.local = colon == std::u16string::npos ? std::u16string_view(name) : std::u16string_view(name).substr(colon + 1);
      a.uri = UriOfPrefix(a.prefix);
      values_.emplace_back(NormalizedDefault(*d, el.NodeName()));
      a.value = values_.back();
      attrs_.push_back(a);
    }
  }

  std::u16string NormalizedDefault(const tRandomData2& d, std::u16string_view elementName) const {
    // Example: tab, space, a, two spaces, b, space, line feed first becomes "  a  b  ", and for a
    // tokenized attribute it then collapses to "a b".
    std::u16string value;
    for (char16_t c : d.Value) value.push_back(c == u'\n' || c == u'\r' || c == u'\t' ? u' ' : c);
    if (!dtd_->IsTokenized(elementName, d.AttributeName)) return value;
    std::u16string collapsed;
    // Drops leading blanks and every blank that follows another, leaving at most one trailing
    // blank, which is removed below.
    for (char16_t c : value) {
      if (c == u' ' && (collapsed.empty() || collapsed.back() == u' ')) continue;
      collapsed.push_back(c);
    }
    if (!collapsed.empty() && collapsed.back() == u' ') collapsed.pop_back();
    return collapsed;
  }

  // xml: attributes of the context's ancestors, the nearest of each name.
  void CollectInheritedXmlAttributes() {
    // ancestors_ is ordered nearest first and take keeps the first value per local name, so the
    // nearest ancestor's xml: attribute wins.
    inherited_.clear();
    auto take = [this](std::u16string_view local, std::u16string_view qname, std::u16string value) {
      for (const Inherited& i : inherited_)
        if (i.local == local) return;
      inherited_.push_back(Inherited{local, qname, std::move(value)});
    };
    for (TSvXMLDOMElement* a : ancestors_) {
      const TSvXMLDOMNamedNodeMap& map = a->AttributeMap();
      for (std::size_t i = 0; i < map.Count(); ++i) {
        TSvXMLDOMAttr* attr = map.Item(i);
        if (attr->Prefix() != kXmlPrefix) continue;
        // values_ is emptied before each read and the value is copied at once, so no view into
        // values_ outlives this loop.
        values_.clear();
        take(attr->LocalName(), attr->NodeName(), std::u16string(AttributeValue(*attr)));
      }
      if (dtd_ == nullptr) continue;
      for (const auto& d : dtd_->AttributeDefaults()) {
        const std::u16string& name = d->AttributeName;
        // A document-type default for xml: counts only on an ancestor that lacks the attribute
        // itself; within one ancestor, explicit attributes are taken before defaults.
        if (d->ElementName() != a->NodeName() || !name.starts_with(u"xml:") || a->HasAttribute(name)) continue;
        take(std::u16string_view(name).substr(4), name, NormalizedDefault(*d, a->NodeName()));
      }
    }
    values_.clear();
  }

  void AddInheritedXmlAttributes() {
    // An xml: attribute the top element already carries, explicitly or as a default, stands; only
    // missing names are added.
    for (const Inherited& i : inherited_) {
      bool present = false;
      for (const Attr& a : attrs_) present = present || (a.uri == kXMLNamespaceURI && a.local == i.local);
      if (present) continue;
      attrs_.push_back(Attr{kXmlPrefix, i.local, kXMLNamespaceURI, i.qname, i.value});
    }
  }

  // Elements ------------------------------------------------------------------

  void WriteDocument(TSvXMLDOMNode& document, const XmlNodeData& data) {
    // Processing instructions and comments outside the document element are
    // separated from it by one line feed.
    bool afterRoot = false;
    // Only elements, comments and processing instructions are written; every other child of the
    // document produces nothing.
    for (TSvXMLDOMNode* child = document.FirstChild(); child != nullptr; child = child->NextSibling()) {
      switch (child->NodeType()) {
        case XmlNodeType::Element:
          // The document element is written with no context, so there is no ancestor scope and no
          // inherited xml: attribute. afterRoot is set even when the element is omitted.
          if (!data.Omits(*child->AsElement())) WriteSubtree(*child->AsElement(), nullptr, data);
          afterRoot = true;
          break;
        case XmlNodeType::Comment:
          if (!comments_) break;
          [[fallthrough]];
        case XmlNodeType::ProcessingInstruction:
          // Example: a comment before the root gives "<!--c-->\n<root>", and one after it gives
          // "</root>\n<!--c-->".
          if (afterRoot) sink_.Put(u'\n');
          WriteLeaf(*child);
          if (!afterRoot) sink_.Put(u'\n');
          break;
        default:
          break;
      }
    }
  }

  void WriteSubtree(TSvXMLDOMElement& root, TSvXMLDOMElement* context, const XmlNodeData& data) {
    // All per-subtree state is reset, so each subtree starts from an empty scope and an empty
    // stack.
    scope_.clear();
    rendered_.clear();
    store_.clear();
    frames_.clear();
    TSvXMLDOMDocument* doc = root.OwnerDocument();
    dtd_ = doc != nullptr ? doc->DocumentType() : nullptr;
    // A document type with no attribute defaults is treated as absent, which skips the default
    // lookups for every element.
    if (dtd_ != nullptr && dtd_->AttributeDefaults().empty()) dtd_ = nullptr;

    ancestors_.clear();
    // ancestors_ runs from the context up to the outermost element; entering them in reverse
    // builds scope_ outermost first, as Lookup expects.
    for (TSvXMLDOMElement* a = context; a != nullptr; a = a->ParentElement()) ancestors_.push_back(a);
    for (auto it = ancestors_.rbegin(); it != ancestors_.rend(); ++it) EnterScope(**it);
    inherited_.clear();
    // Inherited xml: attributes apply only to the inclusive methods, and only when there is a
    // context.
    if (!exclusive_ && !ancestors_.empty()) CollectInheritedXmlAttributes();

    StartElement(root, true);
    TSvXMLDOMNode* node = root.FirstChild();
    // The walk is iterative. An element with children pushes a frame and descends; when a sibling
    // chain runs out, the innermost open element is closed and the walk resumes at its next
    // sibling. It ends when the top frame is closed.
    for (;;) {
      while (node != nullptr) {
        if (TSvXMLDOMElement* el = node->AsElement()) {
          // An omitted element is skipped together with its whole subtree, while its siblings are
          // still written.
          if (!data.Omits(*el)) {
            StartElement(*el, false);
            if (el->FirstChild() != nullptr) {
              node = el->FirstChild();
              continue;
            }
            // An element with no children is opened and closed at once, giving <a></a> and never
            // an empty-element tag.
            EndElement();
          }
        } else {
          WriteLeaf(*node);
        }
        node = node->NextSibling();
      }
      // The element is read before EndElement pops its frame, so the walk can continue from its
      // next sibling.
      TSvXMLDOMElement* finished = frames_.back().element;
      EndElement();
      if (frames_.empty()) break;
      node = finished->NextSibling();
    }
  }

  void StartElement(TSvXMLDOMElement& el, bool top) {
    // The marks are taken before EnterScope, so EndElement removes this element's bindings,
    // rendered declarations and stored values together.
    const Frame frame{&el, scope_.size(), rendered_.size(), store_.size()};
    EnterScope(el);
    frames_.push_back(frame);

    // attrs_ holds views into values_ and into the DOM, so both are valid only until the next
    // start tag clears them.
    attrs_.clear();
    values_.clear();
    const TSvXMLDOMNamedNodeMap& map = el.AttributeMap();
    for (std::size_t i = 0; i < map.Count(); ++i) {
      TSvXMLDOMAttr* attr = map.Item(i);
      // Declarations are written from decls_, not as attributes, so xmlns: attributes are left out
      // of attrs_.
      if (attr->Prefix() == kXmlnsPrefix) continue;
      attrs_.push_back(Attr{attr->Prefix(), attr->LocalName(), attr->NamespaceURI(), attr->NodeName(),
                            AttributeValue(*attr)});
    }
    if (dtd_ != nullptr) AddDefaultAttributes(el);
    // Inherited xml: attributes go only on the top element; its descendants inherit them in the
    // output.
    if (top && !inherited_.empty()) AddInheritedXmlAttributes();

    decls_.clear();
    if (exclusive_)
      CollectExclusiveDeclarations(el);
    else if (top)
      CollectAllInScope();
    else
      CollectChangedDeclarations(frame.scope);

    // Declarations sort by prefix, with the default one first. Attributes sort by namespace URI,
    // then by local name, so attributes in no namespace (empty URI) come before any namespaced
    // one.
    std::sort(decls_.begin(), decls_.end(),
              [](const Binding& a, const Binding& b) { return CompareCodePoints(a.prefix, b.prefix) < 0; });
    if (attrs_.size() > 1)
      std::sort(attrs_.begin(), attrs_.end(), [](const Attr& a, const Attr& b) {
        const int byUri = CompareCodePoints(a.uri, b.uri);
        return byUri != 0 ? byUri < 0 : CompareCodePoints(a.local, b.local) < 0;
      });

    sink_.Put(u'<');
    // The qualified name is written as it stands in the tree; only declarations and attributes are
    // reordered.
    sink_.Put(el.NodeName());
    for (const Binding& d : decls_) {
      if (d.prefix.empty()) {
        sink_.Put(u" xmlns=\"");
      } else {
        sink_.Put(u" xmlns:");
        sink_.Put(d.prefix);
        sink_.Put(u"=\"");
      }
      PutEscapedAttribute(d.uri);
      sink_.Put(u'"');
    }
    for (const Attr& a : attrs_) {
      sink_.Put(u' ');
      sink_.Put(a.qname);
      sink_.Put(u"=\"");
      PutEscapedAttribute(a.value);
      sink_.Put(u'"');
    }
    sink_.Put(u'>');
  }

  void EndElement() {
    // Copied before pop_back, because the frame's marks are still used after it leaves the stack.
    const Frame frame = frames_.back();
    frames_.pop_back();
    sink_.Put(u"</");
    sink_.Put(frame.element->NodeName());
    sink_.Put(u'>');
    // Shrinking store_ from the end keeps the remaining values in place, so views held by outer
    // bindings stay valid.
    scope_.resize(frame.scope);
    rendered_.resize(frame.rendered);
    store_.resize(frame.stored);
  }

  // Other nodes ---------------------------------------------------------------

  void WriteLeaf(TSvXMLDOMNode& node) {
    switch (node.NodeType()) {
      case XmlNodeType::Text:
      case XmlNodeType::CDATASection:
        // CDATA is written as escaped text, with no CDATA markers.
        PutEscapedText(TextOf(node));
        break;
      case XmlNodeType::EntityReference:
        // An entity reference is replaced by its resolved text, escaped as ordinary text.
        PutEscapedText(static_cast<const TSvXMLDOMEntityReference&>(node).ResolvedText());
        break;
      case XmlNodeType::Comment:
        if (!comments_) break;
        sink_.Put(u"<!--");
        // Comment text is written without escaping, and only by the methods that keep comments.
        sink_.Put(TextOf(node));
        sink_.Put(u"-->");
        break;
      case XmlNodeType::ProcessingInstruction:
        // Only the content is checked here; TextOf is not used, so a processing instruction is
        // never reloaded.
        CheckSetValue(node);
        PutProcessingInstruction(static_cast<const TSvXMLDOMProcessingInstruction&>(node).Content());
        break;
      default:
        break;
    }
  }

  // "<?target data?>": the blanks between target and data become one space.
  void PutProcessingInstruction(std::u16string_view content) {
    // Example: the content "tgt \t data  " writes "<?tgt data  ?>", keeping the blanks after the
    // data; content with no data writes "<?tgt?>".
    std::size_t end = 0;
    while (end < content.size() && !IsBlank(content[end])) ++end;
    std::size_t data = end;
    while (data < content.size() && IsBlank(content[data])) ++data;
    sink_.Put(u"<?");
    sink_.Put(content.substr(0, end));
    if (data < content.size()) {
      sink_.Put(u' ');
      sink_.Put(content.substr(data));
    }
    sink_.Put(u"?>");
  }

  void PutCharacterReference(char16_t c) {
    // Only called for characters below 0x20, so at most two hex digits are written: 0x0D gives
    // "&#xD;" and 0x1F gives "&#x1F;". The eight-unit buffer needs at most six.
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    char16_t buffer[8] = {u'&', u'#', u'x'};
    std::size_t n = 3;
    if (c >= 0x10) buffer[n++] = kHex[(c >> 4) & 0xF];
    buffer[n++] = kHex[c & 0xF];
    buffer[n++] = u';';
    sink_.Put(std::u16string_view(buffer, n));
  }

  void PutEscapedText(std::u16string_view text) { PutEscaped<false>(text); }
  void PutEscapedAttribute(std::u16string_view text) { PutEscaped<true>(text); }

  // Text escapes "&", "<", ">" and the carriage return, keeping tab and line
  // feed; an attribute value escapes "&", "<", the double quote and every
  // control character.
  template <bool InAttribute>
  static bool IsSpecial(char16_t c) {
    if (c == u'&' || c == u'<' || c == (InAttribute ? u'"' : u'>')) return true;
    return c < 0x20 && (InAttribute || (c != u'\n' && c != u'\t'));
  }

  // The index of the first character from `from` on that is escaped; the
  // size of the text when none is. Eight characters at a time: most of a
  // document is digits, letters and blanks.
  template <bool InAttribute>
  static std::size_t NextSpecial(std::u16string_view text, std::size_t from) {
    std::size_t i = from;
#if defined(__SSE2__)
    // Each 16-bit lane is compared with the three marked characters; a lane equal to one of them
    // becomes all ones.
    const __m128i amp = _mm_set1_epi16(u'&'), lt = _mm_set1_epi16(u'<');
    const __m128i other = _mm_set1_epi16(InAttribute ? u'"' : u'>');
    // A lane below 0x20 has no bits set in 0xFFE0, so the AND with that mask is zero exactly for
    // control characters.
    const __m128i controls = _mm_set1_epi16(static_cast<short>(0xFFE0)), zero = _mm_setzero_si128();
    const __m128i tab = _mm_set1_epi16(u'\t'), lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= text.size(); i += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
      const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, amp), _mm_cmpeq_epi16(v, lt)),
                                         _mm_cmpeq_epi16(v, other));
      __m128i control = _mm_cmpeq_epi16(_mm_and_si128(v, controls), zero);
      // In text, tab and line feed are removed from the control mask, which matches IsSpecial.
      if (!InAttribute)
        control = _mm_andnot_si128(_mm_or_si128(_mm_cmpeq_epi16(v, tab), _mm_cmpeq_epi16(v, lf)), control);
      const int found = _mm_movemask_epi8(_mm_or_si128(marks, control));
      // movemask gives two bits per 16-bit lane, so the lowest set bit divided by two is the lane.
      // For example, bits 4 and 5 mean index i + 2.
      if (found != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found))) / 2;
    }
#endif
    // The scalar loop finishes the last fewer-than-eight characters, or all of them where SSE2 is
    // not available.
    for (; i < text.size(); ++i)
      if (IsSpecial<InAttribute>(text[i])) return i;
    return text.size();
  }

  template <bool InAttribute>
  void PutEscaped(std::u16string_view text) {
    // Each unescaped run is written in one Put. Example: the text "a>b\r" becomes "a&gt;b&#xD;",
    // while in an attribute ">" stays and a tab becomes "&#x9;".
    std::size_t start = 0;
    for (;;) {
      const std::size_t i = NextSpecial<InAttribute>(text, start);
      if (i == text.size()) break;
      sink_.Put(text.substr(start, i - start));
      const char16_t c = text[i];
      if (c == u'&')
        sink_.Put(u"&amp;");
      else if (c == u'<')
        sink_.Put(u"&lt;");
      else if (!InAttribute && c == u'>')
        sink_.Put(u"&gt;");
      else if (InAttribute && c == u'"')
        sink_.Put(u"&quot;");
      else
        PutCharacterReference(c);
      // Resumes after the escaped character; the final Put below writes the tail, which may be
      // empty.
      start = i + 1;
    }
    sink_.Put(text.substr(start));
  }

  Sink& sink_;
  const bool comments_;
  const bool exclusive_;
  std::vector<std::u16string> inclusive_;  // InclusiveNamespaces prefixes; "" for the default one
  const TSvXMLDOMDocumentType* dtd_ = nullptr;

  std::vector<Binding> scope_;     // declarations in scope, outermost first
  std::vector<Binding> rendered_;  // exclusive: declarations the output has in scope
  std::deque<std::u16string> store_;  // declaration values that needed a copy
  // One frame per open element, outermost first; the top element's frame is popped last, which
  // ends the walk.
  std::vector<Frame> frames_;
  std::vector<TSvXMLDOMElement*> ancestors_;  // of the context, nearest first
  std::vector<Inherited> inherited_;

  // Per start tag.
  std::vector<Attr> attrs_;
  // A deque, so views into earlier values stay valid while more values are added for the same
  // start tag.
  std::deque<std::u16string> values_;
  std::vector<Binding> decls_;
  std::vector<std::u16string_view> candidates_;
};

void CheckMethod(TSvXMLCanonicalizationMethod method) {
  // This is the same range IsCanonicalMethod accepts; both entry points check it before building a
  // writer.
  if (method < xcmCanon || method > xcmExclCanonComment) throw ESvXMLSecurityError("Bad canonicalization method.");
}

}  // namespace

void WriteCanonicalOctets(const XmlNodeData& data, TSvXMLCanonicalizationMethod method,
                          std::u16string_view inclusivePrefixes, const OctetConsumer& consume) {
  CheckMethod(method);
  // The consumer receives octets in chunks of at most 4096 bytes, possibly several per call, and
  // only while this function runs.
  Utf8Sink sink(consume);
  Canonicalizer<Utf8Sink> writer(sink, method, inclusivePrefixes);
  writer.Write(data);
  sink.Finish();
}

void AppendCanonicalOctets(const XmlNodeData& data, TSvXMLCanonicalizationMethod method,
                           std::u16string_view inclusivePrefixes, Octets& out) {
  // Each chunk is appended to out, which is not cleared first.
  WriteCanonicalOctets(data, method, inclusivePrefixes,
                       [&out](const std::uint8_t* octets, std::size_t count) { out.insert(out.end(), octets, octets + count); });
}

std::u16string CanonicalText(const XmlNodeData& data, TSvXMLCanonicalizationMethod method,
                             std::u16string_view inclusivePrefixes) {
  CheckMethod(method);
  std::u16string text;
  Utf16Sink sink(text);
  Canonicalizer<Utf16Sink> writer(sink, method, inclusivePrefixes);
  writer.Write(data);
  return text;
}

std::u16string WriteCanonicalText(TSvXMLDOMNode& node, TSvXMLCanonicalizationMethod method,
                                  TSvXMLDOMElement* context, std::u16string_view inclusivePrefixes) {
  // Only Node and Context are set, and every other field keeps XmlNodeData's defaults; for an
  // element, EffectiveContext decides how Context is used.
  XmlNodeData data;
  data.Node = &node;
  data.Context = context;
  return CanonicalText(data, method, inclusivePrefixes);
}

}  // namespace sv
