// Object: data carried inside an enveloping signature.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xmlsig/dsig/owned_items.h"
#include "xmlsig/xml/custom_element.h"
#include "xmlsig/xml/dom.h"

namespace sv {

class TSvXMLObject : public TSvXMLCustomElement {
public:
  void Clear() override;
  // Reading is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  // Object with Id, MimeType and Encoding (when set) and a deep copy of each content node.
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;
  bool IsEmpty() const { return Id.empty() && MimeType.empty() && Encoding.empty() && Content.empty(); }

  std::u16string Id, MimeType, Encoding;
  std::vector<TSvXMLDOMNode*> Content;  // borrowed; copied into the element
};

// The objects of a signature; the list owns them.
class TSvXMLObjectList {
public:
  int Add(std::unique_ptr<TSvXMLObject> object);  // -1 for none
  // ESvXMLError "Index out of bounds (%d)." outside 0 .. Count-1.
  TSvXMLObject& Items(int index) const;
  void Delete(int index);
  // Takes an object out of the list and hands it back; none when it is not here.
  std::unique_ptr<TSvXMLObject> Extract(const TSvXMLObject* object);
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }

private:
  OwnedItems<TSvXMLObject> items_;
};

}  // namespace sv
