// The ordered transforms of a reference, and how they run over its data.
#pragma once

#include <memory>
#include <vector>

#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/dsig/owned_items.h"
#include "xmlsig/dsig/transform.h"

namespace sv {

class TSvXMLTransformChain : public TSvXMLCustomElement {
public:
  // The namespace of the Transforms element; empty means XML-DSig's.
  explicit TSvXMLTransformChain(std::u16string_view namespaceURI = {});
  ~TSvXMLTransformChain() override;
  TSvXMLTransformChain(const TSvXMLTransformChain&) = delete;
  TSvXMLTransformChain& operator=(const TSvXMLTransformChain&) = delete;

  // The chain owns what it holds. Answers the index; -1 and nothing added for none.
  int Add(std::unique_ptr<TSvXMLTransform> transform);
  int Count() const { return static_cast<int>(items_.size()); }
  // ESvXMLTransformError "Index out of bounds (%d)." outside 0 .. Count-1.
  TSvXMLTransform& Items(int index) const;

  void Clear() override;  // frees every transform
  // Reading a Transforms element is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  // The Transforms element with each transform's Transform element in order.
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  // Runs the prepared chain over one kind of input and answers the octets to
  // hash: what the last transform gave, or the canonical form (Canonical XML
  // 1.0 without comments) of the nodes it left. `enclosingSignature` is the
  // Signature element the chain's reference belongs to, once it exists.
  Octets Run(const Octets& octets, const TSvXMLDOMElement* enclosingSignature = nullptr) const;
  Octets Run(const XmlNodeData& node, const TSvXMLDOMElement* enclosingSignature = nullptr) const;
  Octets Run(const XmlNodeDataList& nodes, const TSvXMLDOMElement* enclosingSignature = nullptr) const;
  // The same octets, handed to `consume` in pieces: a canonical form that
  // ends the chain goes straight from the tree to the consumer (a digest)
  // without being held whole.
  void Run(const XmlNodeData& node, const TSvXMLDOMElement* enclosingSignature, const OctetConsumer& consume) const;

  // The working copy a run uses: canonicalization merged and moved to the end
  // of each group of node transforms, null transforms and repetitions dropped.
  std::vector<std::unique_ptr<TSvXMLTransform>> Prepare() const;

  std::u16string NamespaceURI;

private:
  struct Input;
  void RunWith(Input input, const TSvXMLDOMElement* enclosingSignature, const OctetConsumer& consume) const;
  Octets Collect(Input input, const TSvXMLDOMElement* enclosingSignature) const;

  OwnedItems<TSvXMLTransform> items_;
};

}  // namespace sv
