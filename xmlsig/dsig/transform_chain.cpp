/*
 * Holds a reference's transforms in order, writes them as a Transforms element, and runs them over
 * octets, one node or a node list to produce the octets to hash. Each run first builds a working
 * copy with Prepare, which drops null transforms and repeats and merges canonicalizations into one
 * placed at the end of each group of node transforms. RunWith then feeds each transform the
 * previous result by its kind, lets a final canonicalization stream to the consumer, and
 * canonicalizes whatever nodes remain. The Run overloads either collect the octets or pass them on
 * in pieces.
 */
#include "xmlsig/dsig/transform_chain.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/dsig/c14n_transform.h"
#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/dsig/element_building.h"
#include "xmlsig/dsig/enveloped_signature_transform.h"
#include "xmlsig/dsig/null_transform.h"

namespace sv {

// The data between steps; only the member that matches kind holds anything.
struct TSvXMLTransformChain::Input {
  XmlTransformResult kind;
  Octets octets;
  XmlNodeData node;
  XmlNodeDataList nodes;
};

TSvXMLTransformChain::TSvXMLTransformChain(std::u16string_view namespaceURI) : NamespaceURI(namespaceURI) {}

TSvXMLTransformChain::~TSvXMLTransformChain() = default;

int TSvXMLTransformChain::Add(std::unique_ptr<TSvXMLTransform> transform) {
  return AppendOwned(items_, std::move(transform));
}

TSvXMLTransform& TSvXMLTransformChain::Items(int index) const { return OwnedAt<ESvXMLTransformError>(items_, index); }

void TSvXMLTransformChain::Clear() {
  TSvXMLCustomElement::Clear();
  items_.clear();
}

void TSvXMLTransformChain::LoadFromXML(TSvXMLDOMElement*) {
  throw ESvXMLTransformError("Reading transforms is not supported.");
}

TSvXMLDOMElement* TSvXMLTransformChain::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLTransformError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element =
      doc.CreateElementNS(NamespaceURI.empty() ? kXMLDSigNamespace : std::u16string_view(NamespaceURI), u"Transforms");
  for (const auto& transform : items_) element->AppendChild(transform->SaveToXML(&doc, nullptr));
  BoundElement = element;
  return element;
}

std::vector<std::unique_ptr<TSvXMLTransform>> TSvXMLTransformChain::Prepare() const {
  std::vector<std::unique_ptr<TSvXMLTransform>> working;
  const TSvXMLTransform* lastCopied = nullptr;
  // Copies a transform unless it is a null transform, or it asks to drop repeats and equals the
  // last entry; lastCopied tracks the newest entry of working, whichever path added it.
  auto copy = [&](const TSvXMLTransform& t) {
    if (dynamic_cast<const TSvXMLNullTransform*>(&t) != nullptr) return;
    if ((t.Flags & TSvXMLTransform::kDropsRepetition) != 0 && lastCopied != nullptr && lastCopied->IsEqual(t)) return;
    working.push_back(t.Clone());
    lastCopied = working.back().get();
  };
  std::size_t i = 0;
  const std::size_t n = items_.size();
  while (i < n) {
    // A group: the node transforms up to the next transform that works on octets only.
    auto accumulator = std::make_unique<TSvXMLC14NTransform>();
    bool absorbed = false;
    // Only kWorksOnNodes transforms join the group, and each canonicalization that Merge accepts
    // is folded into the accumulator, so node transforms X, C14N, Y followed by an octet-only B
    // become X, Y, merged C14N, B.
    while (i < n && (items_[i]->Flags & TSvXMLTransform::kWorksOnNodes) != 0) {
      const TSvXMLTransform& t = *items_[i++];
      if (dynamic_cast<const TSvXMLC14NTransform*>(&t) == nullptr) {
        copy(t);
      } else if (accumulator->Merge(t)) {
        absorbed = true;
      } else {
        // A canonicalization that Merge refuses keeps its place as a plain copy, without the
        // repetition check.
        working.push_back(t.Clone());
        lastCopied = working.back().get();
      }
    }
    if (absorbed) {
      working.push_back(std::move(accumulator));
      lastCopied = working.back().get();
    }
    // Also reached when the group was empty, so each pass of the outer loop moves i forward by at
    // least one.
    if (i < n) copy(*items_[i++]);  // the transform that ended the group
  }
  return working;
}

void TSvXMLTransformChain::RunWith(Input input, const TSvXMLDOMElement* enclosingSignature,
                                   const OctetConsumer& consume) const {
  // The working chain and everything its transforms hold go when the run ends.
  const std::vector<std::unique_ptr<TSvXMLTransform>> working = Prepare();
  // Only the clones in the working copy learn the Signature element; the chain's own items are
  // left as they are.
  for (const auto& t : working)
    if (auto* enveloped = dynamic_cast<TSvXMLEnvelopedSignatureTransform*>(t.get()))
      enveloped->EnclosingSignature = enclosingSignature;
  for (std::size_t i = 0; i < working.size(); ++i) {
    TSvXMLTransform& t = *working[i];
    // A canonicalization that ends the chain writes straight to the consumer.
    const auto* last = i + 1 == working.size() ? dynamic_cast<const TSvXMLC14NTransform*>(&t) : nullptr;
    // Octet input to a final canonicalization does not take this path and goes through its
    // TransformData instead.
    if (last != nullptr && input.kind == xtrNode) {
      last->WriteCanonical(input.node, consume);
      return;
    }
    if (last != nullptr && input.kind == xtrNodeList) {
      for (const XmlNodeData& node : input.nodes) last->WriteCanonical(node, consume);
      return;
    }
    switch (input.kind) {
      case xtrNodeList: input.kind = t.TransformNodeList(input.nodes); break;
      case xtrNode: input.kind = t.TransformNode(input.node); break;
      default: input.kind = t.TransformData(input.octets); break;
    }
    // All three members are cleared before the result is taken, so nothing from an earlier kind
    // lingers; octets and node lists are moved out of the transform, while the node is copied.
    input.octets.clear();
    input.node = XmlNodeData{};
    input.nodes.clear();
    switch (input.kind) {
      case xtrNodeList: input.nodes = std::move(t.ResultNodeList); break;
      case xtrNode: input.node = t.ResultNode; break;
      default: input.octets = std::move(t.ResultOctets); break;
    }
  }
  // Also reached directly when the working copy is empty; leftover nodes are written as Canonical
  // XML without comments, and empty octets make no call to the consumer.
  switch (input.kind) {
    case xtrNodeList:
      for (const XmlNodeData& node : input.nodes) WriteCanonicalOctets(node, xcmCanon, {}, consume);
      break;
    case xtrNode: WriteCanonicalOctets(input.node, xcmCanon, {}, consume); break;
    default:
      if (!input.octets.empty()) consume(input.octets.data(), input.octets.size());
      break;
  }
}

// The consumer's pieces are appended in the order they arrive, giving the whole output in one
// buffer.
Octets TSvXMLTransformChain::Collect(Input input, const TSvXMLDOMElement* enclosingSignature) const {
  Octets out;
  RunWith(std::move(input), enclosingSignature,
          [&out](const std::uint8_t* octets, std::size_t count) { out.insert(out.end(), octets, octets + count); });
  return out;
}

Octets TSvXMLTransformChain::Run(const Octets& octets, const TSvXMLDOMElement* enclosingSignature) const {
  return Collect(Input{xtrOctets, octets, {}, {}}, enclosingSignature);
}

Octets TSvXMLTransformChain::Run(const XmlNodeData& node, const TSvXMLDOMElement* enclosingSignature) const {
  return Collect(Input{xtrNode, {}, node, {}}, enclosingSignature);
}

Octets TSvXMLTransformChain::Run(const XmlNodeDataList& nodes, const TSvXMLDOMElement* enclosingSignature) const {
  return Collect(Input{xtrNodeList, {}, {}, nodes}, enclosingSignature);
}

void TSvXMLTransformChain::Run(const XmlNodeData& node, const TSvXMLDOMElement* enclosingSignature,
                               const OctetConsumer& consume) const {
  RunWith(Input{xtrNode, {}, node, {}}, enclosingSignature, consume);
}

}  // namespace sv
