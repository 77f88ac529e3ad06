/*
 * Gives every transform its shared behaviour: it writes itself as a Transform element, refuses to
 * be read, empties the results of a run, and turns octet input into a parsed document that the
 * subclass's TransformNode then works on.
 */
#include "xmlsig/dsig/transform.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/dsig/element_building.h"

namespace sv {

TSvXMLTransform::~TSvXMLTransform() = default;

void TSvXMLTransform::Clear() {
  TSvXMLCustomElement::Clear();
  Identifier.clear();
}

void TSvXMLTransform::LoadFromXML(TSvXMLDOMElement*) {
  throw ESvXMLTransformError("Reading transforms is not supported.");
}

TSvXMLDOMElement* TSvXMLTransform::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLTransformError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element = NewDSigElement(doc, u"Transform");
  element->SetAttribute(u"Algorithm", Identifier);
  BoundElement = element;
  return element;
}

void TSvXMLTransform::ResetData() {
  ResultOctets.clear();
  ResultNode = XmlNodeData{};
  ResultNodeList.clear();
  TempDocument.reset();
}

// The base never reports equality, so unless a subclass overrides this, Prepare in the chain never
// drops a repeated copy of it.
bool TSvXMLTransform::IsEqual(const TSvXMLTransform&) const { return false; }

XmlTransformResult TSvXMLTransform::TransformParsedOctets(const Octets& octets, const char* name) {
  try {
    auto document = TSvXMLDOMDocument::Create();
    document->LoadFromBytes(std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size()));
    XmlNodeData data;
    data.Node = document.get();  // octets stand for the whole document
    const XmlTransformResult kind = TransformNode(data);
    // The document is kept only once TransformNode returns, because ResultNode or ResultNodeList
    // may point into it; if parsing or the run throws, the local document is freed and ResetData
    // also drops any earlier document and results.
    TempDocument = std::move(document);
    return kind;
  } catch (const std::exception& e) {
    ResetData();
    throw ESvXMLTransformError(FormatMessage("Cann't apply %s transform to binary data. (%s)", {name, e.what()}));
  }
}

}  // namespace sv
