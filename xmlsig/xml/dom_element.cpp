/*
 * Implements element nodes: attribute access by exact qualified name, namespace lookup that walks
 * up through the xmlns attributes of ancestor elements, repair of prefixes and URIs
 * (FixNamespaces), insertion of missing declarations (DeclareNamespaces), and writing.
 * SetAttributeNS ends by repairing the element and its whole subtree, and the writers add missing
 * declarations to the tree before a start tag is written unless the element is marked
 * ExclusivePrepared. Plain writing walks the subtree without recursion, keeping one flag per open
 * element, while the canonical methods hand the work to WriteCanonical or WriteCanonicalText.
 * Copies share the name record within one document and copy it into the target's name table
 * otherwise.
 */
#include "xmlsig/xml/dom_element.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/dom_walk.h"
#include "xmlsig/xml/parser.h"

namespace sv {

namespace {

// Serves both as the prefix of every namespace declaration and as the whole name of the default
// one.
constexpr std::u16string_view kXmlns = u"xmlns";

// Calls visit(element) for `root` and each descendant element in document
// order, without descending below an element for which prune answers true.
template <class Visit, class Prune>
void WalkElements(TSvXMLDOMElement& root, Visit visit, Prune prune) {
  // Non-element nodes are skipped, so they are neither visited nor entered; pruning an element
  // also leaves all of its descendants unvisited, and this includes the root itself.
  WalkSubtreeGuided(root, [&](TSvXMLDOMNode& node) {
    TSvXMLDOMElement* el = node.AsElement();
    if (el == nullptr || prune(*el)) return WalkStep::Skip;
    visit(*el);
    return WalkStep::Enter;
  });
}

}  // namespace

TSvXMLDOMElement::TSvXMLDOMElement(TSvXMLDOMDocument* owner)
    : TSvXMLDOMNode(owner, XmlNodeType::Element), attributes_(owner, this) {}

TSvXMLDOMElement::~TSvXMLDOMElement() = default;

void TSvXMLDOMElement::ReleaseOwned(std::vector<TSvOwnedNode>& out) {
  // The attribute nodes are released together with the children, so that destroying an element
  // also gives up its attributes.
  TSvXMLDOMNode::ReleaseOwned(out);
  attributes_.ReleaseAll(out);
}

bool TSvXMLDOMElement::ReadNode(XmlLoadOptions options, bool reload) {
  TSvXMLParser& parser = Document().Parser();
  // On reload the node stays as it is and only its children are read again; a failure goes to the
  // parser's Error.
  if (reload) {
    if (!ReloadChildren(options)) parser.Error("Can't reload children of \"" + U16ToUtf8(NodeName()) + "\"");
    return true;
  }
  return parser.ReadElement(*this, options);
}

// ---------------------------------------------------------------------------
// Attributes.

TSvXMLDOMAttr* TSvXMLDOMElement::GetAttributeNode(std::u16string_view name) const {
  return attributes_.GetNamedItem(name);
}

std::u16string TSvXMLDOMElement::GetAttribute(std::u16string_view name) const {
  const TSvXMLDOMAttr* attr = GetAttributeNode(name);
  return attr != nullptr ? attr->GetNodeValue() : std::u16string();
}

void TSvXMLDOMElement::SetAttribute(std::u16string_view name, std::u16string_view value) {
  // The lookup by exact NodeName comes first, so the empty-name check below guards only the
  // creation of a new attribute.
  if (TSvXMLDOMAttr* attr = GetAttributeNode(name)) {
    attr->SetNodeValue(value);
    return;
  }
  if (name.empty()) throw EXMLDOMSyntax("SetAttribute w/ empty name");
  auto attr = NewNode<TSvXMLDOMAttr>(owner_);
  // The whole name becomes the local name under an empty prefix, so a colon in it is not split off
  // and the attribute gets no namespace.
  attr->SetNames(u"", name);
  attr->SetNodeValue(value);
  attributes_.Append(std::move(attr));
}

void TSvXMLDOMElement::SetAttributeNS(std::u16string_view namespaceURI, std::u16string_view qualifiedName,
                                      std::u16string_view value) {
  // "xmlns" and "xmlns:" both name the default declaration.
  const std::u16string_view name = qualifiedName == kXmlns ? std::u16string_view(u"xmlns:") : qualifiedName;
  // Example: ("", "xmlns", "urn:a") gives name "xmlns:", colon 5, prefix "xmlns", local "" and
  // declaration true, so the default namespace is declared with an empty URI of its own.
  const std::size_t colon = name.find(u':');
  const std::u16string_view prefix = colon == std::u16string_view::npos ? std::u16string_view() : name.substr(0, colon);
  const std::u16string_view local = colon == std::u16string_view::npos ? name : name.substr(colon + 1);
  const bool declaration = prefix == kXmlns;
  // A default declaration moves only an unprefixed element into its namespace.
  const std::u16string_view uri = declaration ? std::u16string_view() : namespaceURI;
  for (std::size_t i = 0; i < attributes_.Count(); ++i) {
    TSvXMLDOMAttr* attr = attributes_.Item(i);
    // A match needs both the stored URI and the qualified name to be equal, so the same name under
    // another URI becomes a separate attribute.
    if (attr->NamespaceURI() != uri || attr->NodeName() != name) continue;
    attr->SetNodeValue(value);
    // Changing an existing default declaration always moves an unprefixed element to the new
    // value.
    if (declaration && local.empty() && Prefix().empty()) SetNamespaceURI(value);
    FixNamespaces(true);
    return;
  }
  // An empty local name is accepted only for the default declaration; "p:" with any prefix other
  // than xmlns throws.
  if (local.empty() && !declaration) throw EXMLDOMSyntax("SetAttributeNS w/ empty name");
  auto attr = NewNode<TSvXMLDOMAttr>(owner_);
  attr->SetNames(prefix, local);
  attr->SetNamespaceURI(uri);
  attr->SetNodeValue(value);
  // A new default declaration moves the element only when it has no namespace yet, so an element
  // already in one keeps it.
  if (declaration && local.empty() && Prefix().empty() && namespaceURI_->empty()) SetNamespaceURI(value);
  attributes_.Append(std::move(attr));
  // The new declaration can change what prefixes resolve to below this element, so the whole
  // subtree is repaired.
  FixNamespaces(true);
}

void TSvXMLDOMElement::RemoveAttribute(std::u16string_view name) {
  // Only the first attribute with that NodeName is removed, and it is destroyed at once, whereas
  // RemoveAttributeNode hands the node over to the document.
  for (std::size_t i = 0; i < attributes_.Count(); ++i) {
    if (attributes_.Item(i)->NodeName() != name) continue;
    std::vector<TSvOwnedNode> pending;
    pending.push_back(attributes_.Detach(i));
    DestroyNodes(std::move(pending));
    return;
  }
}

TSvXMLDOMAttr* TSvXMLDOMElement::RemoveAttributeNode(TSvXMLDOMAttr* attribute) {
  // An attribute of another element, or one not in any map, gives nullptr; otherwise Index is its
  // position in this map.
  if (attribute == nullptr || attribute->OwnerMap() != &attributes_) return nullptr;
  return Document().AddFree(attributes_.Detach(static_cast<std::size_t>(attribute->Index())));
}

// ---------------------------------------------------------------------------
// Namespaces.

bool TSvXMLDOMElement::ResolvesTo(std::u16string_view prefix, const std::u16string& uri) const {
  // The walk stops at the first parent that is not an element, such as the document node.
  for (const TSvXMLDOMNode* n = this; n != nullptr && n->NodeType() == XmlNodeType::Element;
       n = n->ParentNode()) {
    const auto& map = static_cast<const TSvXMLDOMElement*>(n)->attributes_;
    for (std::size_t i = 0; i < map.Count(); ++i) {
      const TSvXMLDOMAttr* attr = map.Item(i);
      // The nearest declaration of the prefix decides the answer even when it maps to another URI,
      // so an outer declaration cannot make the prefix resolve.
      if (attr->Prefix() != kXmlns || attr->LocalName() != prefix) continue;
      // A single text child is compared through RawValue, which avoids building the value; other
      // content, such as entity references, goes through GetNodeValue.
      if (attr->ChildCount() == 1 && attr->FirstChild()->NodeType() == XmlNodeType::Text)
        return attr->FirstChild()->RawValue() == uri;
      return attr->GetNodeValue() == uri;
    }
  }
  // An undeclared "xml" resolves only to the XML namespace, and any other undeclared prefix, the
  // empty one included, resolves only to the empty URI.
  if (prefix == u"xml") return uri == kXMLNamespaceURI;
  return uri.empty();
}

std::u16string TSvXMLDOMElement::LookupNamespaceURI(std::u16string_view prefix) const {
  for (const TSvXMLDOMNode* n = this; n != nullptr && n->NodeType() == XmlNodeType::Element;
       n = n->ParentNode()) {
    const auto& map = static_cast<const TSvXMLDOMElement*>(n)->attributes_;
    for (std::size_t i = 0; i < map.Count(); ++i) {
      const TSvXMLDOMAttr* attr = map.Item(i);
      if (attr->Prefix() == kXmlns && attr->LocalName() == prefix) return attr->GetNodeValue();
    }
  }
  if (prefix == u"xml") return std::u16string(kXMLNamespaceURI);
  return std::u16string();
}

void TSvXMLDOMElement::FixOwnNamespaces() {
  // Searches this element and its ancestors for a declaration of `uri` whose
  // prefix resolves to it from here; with prefixedOnly the default one is skipped.
  auto findPrefix = [this](const std::u16string& uri, bool prefixedOnly) -> const std::u16string* {
    // A declaration counts only if its prefix still resolves to the URI from this element, so one
    // shadowed by a nearer declaration of the same prefix is passed over.
    for (const TSvXMLDOMElement* e = this; e != nullptr; e = e->ParentElement()) {
      for (std::size_t i = 0; i < e->attributes_.Count(); ++i) {
        const TSvXMLDOMAttr* attr = e->attributes_.Item(i);
        if (attr->Prefix() != kXmlns || (prefixedOnly && attr->LocalName().empty())) continue;
        if (attr->GetNodeValue() == uri && LookupNamespaceURI(attr->LocalName()) == uri) return &attr->LocalName();
      }
    }
    return nullptr;
  };
  XmlNameTable& names = Document().Names();
  // Three cases. If the prefix already resolves, the element is left alone. If it resolves to
  // something else while the element has a URI, the element takes the empty prefix when the
  // default namespace matches, else any prefix declared for its URI, else keeps its names.
  // Otherwise the element takes the URI its prefix resolves to.
  if (ResolvesTo(Prefix(), *namespaceURI_)) {
    // Already consistent; only the attributes may need work.
  } else if (const std::u16string u = LookupNamespaceURI(Prefix()); !namespaceURI_->empty() && u != *namespaceURI_) {
    if (LookupNamespaceURI(u"") == *namespaceURI_) {
      SetNames(u"", LocalName());
    } else if (const std::u16string* p = findPrefix(*namespaceURI_, false)) {
      const std::u16string found = *p;
      SetNames(found, LocalName());
    }
  } else {
    // Example: an element "p:x" with no URI under an ancestor declaring xmlns:p="urn:a" gets the
    // URI urn:a.
    namespaceURI_ = names.Intern(u);
  }
  for (std::size_t i = 0; i < attributes_.Count(); ++i) {
    TSvXMLDOMAttr* attr = attributes_.Item(i);
    // Declarations are skipped; their own URI stays empty.
    if (attr->Prefix() == kXmlns) continue;
    // An unprefixed attribute is in no namespace: the default one plays no part.
    const std::u16string ua = attr->Prefix().empty() ? std::u16string() : LookupNamespaceURI(attr->Prefix());
    if (!attr->NamespaceURI().empty() && ua != attr->NamespaceURI()) {
      // The default namespace never applies to attributes, so only a prefixed declaration can be
      // chosen for a namespaced attribute.
      if (const std::u16string* p = findPrefix(attr->NamespaceURI(), true)) {
        const std::u16string found = *p;
        attr->SetNames(found, attr->LocalName());
      }
    } else {
      // For an unprefixed attribute ua is empty, so any URI it held is cleared here.
      attr->namespaceURI_ = names.Intern(ua);
    }
  }
}

void TSvXMLDOMElement::FixNamespaces(bool withDescendants) {
  // The single-element form also respects SuppressFixing.
  if (!withDescendants) {
    if (!SuppressFixing()) FixOwnNamespaces();
    return;
  }
  WalkElements(
      *this, [](TSvXMLDOMElement& e) { e.FixOwnNamespaces(); },
      [](TSvXMLDOMElement& e) { return e.SuppressFixing(); });
}

void TSvXMLDOMElement::DeclareOwnNamespaces() {
  // With an empty prefix the name built is "xmlns:", which SetAttributeNS treats as the default
  // declaration; every call also repairs the whole subtree.
  if (!ResolvesTo(Prefix(), *namespaceURI_)) {
    const std::u16string prefix = Prefix(), uri = *namespaceURI_;
    SetAttributeNS(u"", u"xmlns:" + prefix, uri);
  }
  for (std::size_t i = 0; i < attributes_.Count(); ++i) {
    TSvXMLDOMAttr* attr = attributes_.Item(i);
    // An unprefixed attribute needs no declaration (and must never get xmlns="").
    if (attr->Prefix().empty() || attr->Prefix() == kXmlns) continue;
    if (ResolvesTo(attr->Prefix(), attr->NamespaceURI())) continue;
    const std::u16string qname = u"xmlns:" + attr->Prefix();
    // If a declaration of this prefix already exists here, it maps the prefix to another URI and
    // is left as it is rather than overwritten.
    if (HasAttribute(qname)) continue;
    const std::u16string uri = attr->NamespaceURI();
    SetAttributeNS(u"", qname, uri);
  }
}

void TSvXMLDOMElement::DeclareNamespaces(bool withDescendants) {
  if (!withDescendants) {
    DeclareOwnNamespaces();
    return;
  }
  WalkElements(
      *this, [](TSvXMLDOMElement& e) { e.DeclareOwnNamespaces(); }, [](TSvXMLDOMElement&) { return false; });
}

// ---------------------------------------------------------------------------
// Writing.

bool TSvXMLDOMElement::NeedsNoDeclaration(const TSvXMLDOMElement& declaredParent) const {
  // Same prefix and namespace as a parent whose prefix resolves, and nothing
  // here that could rebind the prefix or bring in another one.
  if (name_->prefix != declaredParent.name_->prefix || namespaceURI_ != declaredParent.namespaceURI_) return false;
  for (std::size_t i = 0; i < attributes_.Count(); ++i)
    if (!attributes_.Item(i)->Prefix().empty()) return false;
  return true;
}

bool TSvXMLDOMElement::WriteStartTag(TSvXMLCanonicalizationMethod method, const TSvXMLDOMElement* declaredParent) {
  bool declared = true;
  // Callers pass a declaredParent only when that parent's prefix was known to resolve, so skipping
  // the check then still leaves declared true.
  if (!ExclusivePrepared() && (declaredParent == nullptr || !NeedsNoDeclaration(*declaredParent))) {
    DeclareOwnNamespaces();
    declared = ResolvesTo(Prefix(), *namespaceURI_);
  }
  TSvXMLParser& parser = Document().Parser();
  parser.WriteString(u"<");
  parser.WriteString(NodeName());
  for (std::size_t i = 0; i < attributes_.Count(); ++i) {
    parser.WriteString(u" ");
    attributes_.Item(i)->WriteNode(method);
  }
  // A childless element closes itself here, and WriteNode writes no end tag for it.
  parser.WriteString(firstChild_ == nullptr ? std::u16string_view(u"/>") : std::u16string_view(u">"));
  // An ExclusivePrepared element reports false, so its children never skip their own check because
  // of it.
  return declared && !ExclusivePrepared();
}

void TSvXMLDOMElement::WriteEndTag() {
  TSvXMLParser& parser = Document().Parser();
  parser.WriteString(u"</");
  parser.WriteString(NodeName());
  parser.WriteString(u">");
}

void TSvXMLDOMElement::WriteNode(TSvXMLCanonicalizationMethod method) {
  if (IsCanonicalMethod(method)) {
    if (!ExclusivePrepared()) DeclareOwnNamespaces();
    WriteCanonical(method);
    return;
  }
  // For each open element: whether its own prefix resolves once its start tag
  // is written, so that a child like it needs no lookup of its own.
  std::vector<bool> declared{WriteStartTag(method, nullptr)};
  TSvXMLDOMNode* node = FirstChild();
  while (node != nullptr) {
    if (TSvXMLDOMElement* el = node->AsElement()) {
      const bool resolves = el->WriteStartTag(method, declared.back() ? el->ParentElement() : nullptr);
      if (el->FirstChild() != nullptr) {
        declared.push_back(resolves);
        node = el->FirstChild();
        continue;
      }
    } else {
      node->WriteNode(method);
    }
    // After the last sibling, the parent is closed and the climb goes on; the cast holds because
    // only elements are entered.
    while (node->NextSibling() == nullptr) {
      auto* parent = static_cast<TSvXMLDOMElement*>(node->ParentNode());
      parent->WriteEndTag();
      if (parent == this) return;
      declared.pop_back();
      node = parent;
    }
    node = node->NextSibling();
  }
}

std::u16string TSvXMLDOMElement::GetXML(TSvXMLCanonicalizationMethod method) {
  // Exclusive methods are sent to GetXMLExclusive with no inclusive prefixes.
  if (method == xcmExclCanon || method == xcmExclCanonComment) return GetXMLExclusive(method, u"");
  // The declarations added here stay in the tree after the text is produced.
  if (!ExclusivePrepared()) DeclareNamespaces(true);
  // The parent element is passed as context for the inclusive canonical methods.
  if (IsCanonicalMethod(method)) return WriteCanonicalText(*this, method, ParentElement(), u"");
  return TSvXMLDOMNode::GetXML(method);
}

std::u16string TSvXMLDOMElement::GetXMLExclusive(TSvXMLCanonicalizationMethod method,
                                                 std::u16string_view inclusivePrefixes) {
  // A method that is not canonical ignores inclusivePrefixes; canonical output here gets no parent
  // context.
  if (!IsCanonicalMethod(method)) return GetXML(method);
  return WriteCanonicalText(*this, method, nullptr, inclusivePrefixes);
}

// ---------------------------------------------------------------------------
// Copies and navigation.

TSvXMLDOMNode* TSvXMLDOMElement::CloneNode(bool deep, TSvXMLDOMDocument* document) {
  return TSvXMLDOMNode::CloneNode(deep, document);
}

TSvOwnedNode TSvXMLDOMElement::CopyShallow(TSvXMLDOMDocument& document) const {
  auto copy = NewNode<TSvXMLDOMElement>(&document);
  XmlNameTable& names = document.Names();
  // A copy in the same document shares the name record; any other document gets its own copy in
  // its name table, and the URI is interned there in every case.
  copy->name_ = &document == &Document() ? name_ : names.Copy(*name_);
  copy->namespaceURI_ = names.Intern(*namespaceURI_);
  for (std::size_t i = 0; i < attributes_.Count(); ++i) {
    // Attributes are copied deeply because their values are child nodes.
    TSvOwnedNode attr = CopyTree(*attributes_.Item(i), document, true);
    copy->attributes_.Append(TSvNodePtr<TSvXMLDOMAttr>(static_cast<TSvXMLDOMAttr*>(attr.release())));
  }
  return copy;
}

TSvXMLDOMElement* TSvXMLDOMElement::FindChildElement(std::u16string_view localName,
                                                     std::u16string_view namespaceURI) const {
  for (TSvXMLDOMNode* child = FirstChild(); child != nullptr; child = child->NextSibling()) {
    TSvXMLDOMElement* el = child->AsElement();
    if (el == nullptr) continue;
    // Only direct children are searched, and the first match in document order wins.
    if ((localName == u"*" || el->LocalName() == localName) &&
        (namespaceURI == u"*" || el->NamespaceURI() == namespaceURI))
      return el;
  }
  return nullptr;
}

TSvXMLDOMElement* TSvXMLDOMElement::FirstChildElement() const { return FindChildElement(u"*", u"*"); }

TSvXMLDOMElement* TSvXMLDOMElement::NextSiblingElement() const {
  for (TSvXMLDOMNode* n = NextSibling(); n != nullptr; n = n->NextSibling())
    if (TSvXMLDOMElement* el = n->AsElement()) return el;
  return nullptr;
}

}  // namespace sv
