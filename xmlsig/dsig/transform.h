// The base of the transforms a reference applies to its data before hashing,
// and the description of a transform class that the registry keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xmlsig/core/text.h"
#include "xmlsig/xml/node_data.h"
#include "xmlsig/xml/custom_element.h"
#include "xmlsig/xml/dom.h"

namespace sv {

// What a run of a transform produced.
enum XmlTransformResult : int { xtrOctets = 0, xtrNode = 1, xtrNodeList = 2 };

class TSvXMLTransform;

// A transform class: what the class itself answers, and its virtual constructor.
struct TSvXMLTransformClass {
  const char* Name;
  std::u16string_view (*AlgorithmURI)();
  bool (*AcceptsURI)(std::u16string_view identifier);
  std::unique_ptr<TSvXMLTransform> (*Create)();
};

class TSvXMLTransform : public TSvXMLCustomElement {
public:
  // Capability flags.
  static constexpr std::uint8_t kDropsRepetition = 1;  // a copy right after an equal one is dropped
  static constexpr std::uint8_t kWorksOnNodes = 2;     // takes and gives nodes; groups with canonicalization

  ~TSvXMLTransform() override;

  void Clear() override;  // the identifier is emptied
  // Reading a Transform element is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  // The Transform element in the XML-DSig namespace with Algorithm = the identifier.
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  // Empties the results and frees what they own.
  virtual void ResetData();
  virtual std::unique_ptr<TSvXMLTransform> Clone() const = 0;
  // Whether `other` does the same thing (two in a row become one).
  virtual bool IsEqual(const TSvXMLTransform& other) const;

  // A run over one kind of input; each answers the kind of its result.
  virtual XmlTransformResult TransformData(const Octets& octets) = 0;
  virtual XmlTransformResult TransformNode(const XmlNodeData& node) = 0;
  virtual XmlTransformResult TransformNodeList(const XmlNodeDataList& nodes) = 0;

  std::u16string Identifier;  // written as the Algorithm attribute
  std::uint8_t Flags = 0;

  // Results of the last run.
  Octets ResultOctets;
  XmlNodeData ResultNode;
  XmlNodeDataList ResultNodeList;

protected:
  TSvXMLTransform(std::u16string_view identifier, std::uint8_t flags) : Identifier(identifier), Flags(flags) {}

  // A document parsed from octet input, kept while the results point into it.
  std::unique_ptr<TSvXMLDOMDocument> TempDocument;
  // Parses octet input and runs TransformNode on the document; the
  // document is kept in TempDocument. Any failure is raised again as
  // "Cann't apply <name> transform to binary data. (<reason>)".
  XmlTransformResult TransformParsedOctets(const Octets& octets, const char* name);
};

// The class description of T, built from T's static members.
template <class T>
const TSvXMLTransformClass& TransformClassOf() {
  static const TSvXMLTransformClass cls{T::kClassName, &T::AlgorithmURI, &T::AcceptsURI,
                                        []() -> std::unique_ptr<TSvXMLTransform> { return std::make_unique<T>(); }};
  return cls;
}

}  // namespace sv
