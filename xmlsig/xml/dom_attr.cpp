#include "xmlsig/xml/dom_attr.h"

#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/parser.h"

namespace sv {

TSvXMLDOMAttr::TSvXMLDOMAttr(TSvXMLDOMDocument* owner) : TSvXMLDOMNode(owner, XmlNodeType::Attribute) {}

bool TSvXMLDOMAttr::ReadNode(XmlLoadOptions options, bool reload) {
  if (reload) return ReloadChildren(options);
  return Document().Parser().ReadAttribute(*this, options);
}

void TSvXMLDOMAttr::WriteNode(TSvXMLCanonicalizationMethod method) {
  if (IsCanonicalMethod(method)) {
    WriteCanonical(method);
    return;
  }
  TSvXMLParser& parser = Document().Parser();
  // The qualified name as read or set; only the default declaration, held as
  // "xmlns:", is written "xmlns". (Rebuilding the name from prefix and local
  // name would lose a colon of names such as "::a" or "a:".)
  if (IsNamespaceDeclaration() && LocalName().empty())
    parser.WriteString(Prefix());
  else
    parser.WriteString(NodeName());
  const char16_t quote[2] = {u'=', quote_};
  parser.WriteString(std::u16string_view(quote, 2));
  for (TSvXMLDOMNode* child = FirstChild(); child != nullptr; child = child->NextSibling()) child->WriteNode(method);
  parser.WriteString(std::u16string_view(&quote_, 1));
}

std::u16string TSvXMLDOMAttr::GetNodeValue() const {
  if (childCount_ == 1 && firstChild_->NodeType() == XmlNodeType::Text) return firstChild_->RawValue();
  std::u16string out;
  for (const TSvXMLDOMNode* child = FirstChild(); child != nullptr; child = child->NextSibling()) {
    if (child->NodeType() != XmlNodeType::EntityReference) {
      out += child->RawValue();
      continue;
    }
    const auto& ref = static_cast<const TSvXMLDOMEntityReference&>(*child);
    if (ref.IsCharacterReference() || ref.IsPredefined()) {
      out += ref.ResolvedText();
    } else if (const TSvXMLDOMDocumentType* dtd = Document().DocumentType();
               const auto* entity = dtd != nullptr ? dtd->FindEntity(ref.RawValue()) : nullptr) {
      // Declared text inside an attribute value: white space becomes blanks.
      for (char16_t c : entity->Value)
        out.push_back(c == u'\n' || c == u'\r' || c == u'\t' ? u' ' : c);
    } else {
      out += u"&" + ref.RawValue() + u";";
    }
  }
  return out;
}

void TSvXMLDOMAttr::SetNodeValue(std::u16string_view value) {
  RemoveAllChildren();
  auto text = NewNode<TSvXMLDOMText>(&Document());
  text->SetNodeValue(value);
  AdoptChild(std::move(text));
}

TSvXMLDOMNode* TSvXMLDOMAttr::CloneNode(bool, TSvXMLDOMDocument* document) {
  // The children of an attribute are its value: they are always copied.
  return TSvXMLDOMNode::CloneNode(true, document);
}

TSvXMLDOMElement* TSvXMLDOMAttr::OwnerElement() const {
  if (map_ == nullptr || map_->OwnerNode() == nullptr) return nullptr;
  return map_->OwnerNode()->AsElement();
}

bool TSvXMLDOMAttr::IsNamespaceDeclaration() const { return Prefix() == u"xmlns"; }

TSvOwnedNode TSvXMLDOMAttr::CopyShallow(TSvXMLDOMDocument& document) const {
  auto copy = NewNode<TSvXMLDOMAttr>(&document);
  XmlNameTable& names = document.Names();
  copy->name_ = &document == &Document() ? name_ : names.Copy(*name_);
  copy->namespaceURI_ = names.Intern(*namespaceURI_);
  copy->quote_ = quote_;
  copy->temporary_ = temporary_;
  return copy;
}

}  // namespace sv
