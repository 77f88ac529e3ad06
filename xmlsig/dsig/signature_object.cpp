/*
 * Builds the Object element of an enveloping signature and keeps a list that owns such objects.
 * The object holds borrowed DOM nodes, and SaveToXML writes deep copies of them into the target
 * document, so the originals are not moved. Extract lets a caller add an object to the list for a
 * single save and take it back out afterwards.
 */
#include "xmlsig/dsig/signature_object.h"

#include <algorithm>

#include "xmlsig/core/errors.h"
#include "xmlsig/dsig/element_building.h"

namespace sv {

void TSvXMLObject::Clear() {
  TSvXMLCustomElement::Clear();
  Id.clear();
  MimeType.clear();
  Encoding.clear();
  Content.clear();
}

void TSvXMLObject::LoadFromXML(TSvXMLDOMElement*) { throw ESvXMLSecurityError("Reading Object is not supported."); }

TSvXMLDOMElement* TSvXMLObject::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLSecurityError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element = NewDSigElement(doc, u"Object");
  if (!Id.empty()) element->SetAttribute(u"Id", Id);
  if (!MimeType.empty()) element->SetAttribute(u"MimeType", MimeType);
  if (!Encoding.empty()) element->SetAttribute(u"Encoding", Encoding);
  // Null entries in Content are skipped, and each other node is cloned with its whole subtree into
  // doc, so the caller's node stays where it is.
  for (TSvXMLDOMNode* node : Content)
    if (node != nullptr) element->AppendChild(node->CloneNode(true, &doc));
  BoundElement = element;
  return element;
}

int TSvXMLObjectList::Add(std::unique_ptr<TSvXMLObject> object) { return AppendOwned(items_, std::move(object)); }

TSvXMLObject& TSvXMLObjectList::Items(int index) const { return OwnedAt<ESvXMLError>(items_, index); }

void TSvXMLObjectList::Delete(int index) { DeleteOwned<ESvXMLError>(items_, index); }

std::unique_ptr<TSvXMLObject> TSvXMLObjectList::Extract(const TSvXMLObject* object) {
  // Matching is by address, so only the very object that was added is found; when it is absent the
  // list is left unchanged and null comes back.
  const auto it = std::find_if(items_.begin(), items_.end(), [object](const auto& o) { return o.get() == object; });
  if (it == items_.end()) return nullptr;
  std::unique_ptr<TSvXMLObject> taken = std::move(*it);
  items_.erase(it);
  return taken;
}

}  // namespace sv
