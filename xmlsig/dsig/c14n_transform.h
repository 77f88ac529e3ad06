// The canonicalization transform of a reference's chain, and the identifiers
// of the canonicalization methods.
#pragma once

#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/dsig/transform.h"

namespace sv {

// The identifier written for a method: Canonical XML 1.0 (with comments),
// Exclusive XML Canonicalization 1.0 (with comments), or XML-DSig minimal
// canonicalization. xcmNone raises ESvXMLSecurityError "Bad canonicalization method.".
std::u16string_view CanonicalizationMethodURI(TSvXMLCanonicalizationMethod method);

class TSvXMLC14NTransform : public TSvXMLTransform {
public:
  static constexpr const char* kClassName = "TSvXMLC14NTransform";
  static std::u16string_view AlgorithmURI();                // Canonical XML 1.0
  static bool AcceptsURI(std::u16string_view identifier);  // any form of the four, or minimal

  TSvXMLC14NTransform();  // Canonical XML 1.0 without comments

  void Clear() override;  // back to xcmCanon with an empty prefix list
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;
  std::unique_ptr<TSvXMLTransform> Clone() const override;

  // Absorbs a canonicalization transform that follows this one in a group;
  // answers whether it did.
  bool Merge(const TSvXMLTransform& other);

  TSvXMLCanonicalizationMethod Method() const { return method_; }
  // ESvXMLTransformError "Bad canonicalization method." for xcmNone. The
  // prefix list is kept only by the exclusive methods.
  void SetMethod(TSvXMLCanonicalizationMethod method);
  const std::u16string& PrefixList() const { return prefixList_; }
  // The InclusiveNamespaces prefix list (exclusive methods only).
  void SetPrefixList(std::u16string_view list);

  // Each gives the canonical form in UTF-8 (result kind octets).
  XmlTransformResult TransformData(const Octets& octets) override;
  XmlTransformResult TransformNode(const XmlNodeData& node) override;
  XmlTransformResult TransformNodeList(const XmlNodeDataList& nodes) override;

  // What TransformNode gives, handed to `consume` in pieces as it is made.
  void WriteCanonical(const XmlNodeData& node, const OctetConsumer& consume) const;

private:
  void Assign(TSvXMLCanonicalizationMethod method, std::u16string list);

  TSvXMLCanonicalizationMethod method_ = xcmCanon;
  std::u16string prefixList_;
};

}  // namespace sv
