/*
 * Presents every element child of the owner's element as its ChildNodes, whatever its name or
 * namespace. Count and Get scan from the first child element on each call. Get raises out of
 * bounds for a negative index, an index past the end, or an unresolved element. FindNode gives
 * null when no child has the name, and GetNode defers to the owner's ChildNode. Wrap uses a class
 * the owner registered for the child's local name only when the child is in the owner's namespace.
 */
#include "model/xmlfw/xml_node_list.h"

#include "model/xmlfw/xml_document.h"
#include "model/xmlfw/xml_errors.h"

namespace mdfe::xmlfw {

int TXMLNodeList::Count() {
  sv::TSvXMLDOMElement* el = owner_->Ref()->Resolve();
  int count = 0;
  if (el != nullptr)
    for (sv::TSvXMLDOMElement* child = el->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
      ++count;
  return count;
}

std::shared_ptr<IXMLNode> TXMLNodeList::Get(int index) {
  if (sv::TSvXMLDOMElement* el = owner_->Ref()->Resolve(); el != nullptr && index >= 0) {
    int at = 0;
    for (sv::TSvXMLDOMElement* child = el->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement(), ++at)
      if (at == index) return Wrap(*child);
  }
  throw EListError::OutOfBounds(index);
}

std::shared_ptr<IXMLNode> TXMLNodeList::FindNode(const std::u16string& name) {
  sv::TSvXMLDOMElement* child = owner_->Ref()->FindChild(name);
  return child != nullptr ? Wrap(*child) : nullptr;
}

std::shared_ptr<IXMLNode> TXMLNodeList::GetNode(const std::u16string& name) {
  return owner_->ChildNode(name);
}

std::shared_ptr<IXMLNode> TXMLNodeList::Wrap(sv::TSvXMLDOMElement& child) {
  // Child classes are registered in the owner's namespace.
  TXMLNodeFactory factory =
      child.NamespaceURI() == owner_->NamespaceURI() ? owner_->ChildClass(child.LocalName()) : nullptr;
  return owner_->Ref()->Document().RefFor(child)->Wrap(ClassOrPlainNode(factory));
}

}  // namespace mdfe::xmlfw
