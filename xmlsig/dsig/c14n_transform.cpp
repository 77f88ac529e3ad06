/*
 * Implements the canonicalization transform and maps canonicalization methods to the identifiers
 * written for them. The transform keeps a method and, for the exclusive methods only, an
 * InclusiveNamespaces prefix list. Assign sets both together and refreshes Identifier so that the
 * three stay consistent. WriteCanonical produces the output for node input, through the shared
 * canonical writer or, for minimal canonicalization, through the plain XML writer. TransformData
 * parses octets first. Merge lets consecutive canonicalization transforms collapse into one.
 */
#include "xmlsig/dsig/c14n_transform.h"

#include <array>

#include "xmlsig/core/errors.h"
#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/dsig/element_building.h"

namespace sv {

namespace {

bool IsExclusive(TSvXMLCanonicalizationMethod m) { return m == xcmExclCanon || m == xcmExclCanonComment; }

// The registry's written forms, as 16-bit text.
std::u16string_view WrittenForm(Standard standard) {
  // The static is built once, on the first call. The four entries follow the order the switch
  // below indexes.
  static const std::array<std::u16string, 4> forms = {
      AsciiToU16(StandardURI(Standard::C14N).WrittenForm()),
      AsciiToU16(StandardURI(Standard::C14NWithComments).WrittenForm()),
      AsciiToU16(StandardURI(Standard::ExclusiveC14N).WrittenForm()),
      AsciiToU16(StandardURI(Standard::ExclusiveC14NWithComments).WrittenForm())};
  switch (standard) {
    case Standard::C14NWithComments: return forms[1];
    case Standard::ExclusiveC14N: return forms[2];
    case Standard::ExclusiveC14NWithComments: return forms[3];
    // Any other Standard, C14N included, falls back to the plain Canonical XML form.
    default: return forms[0];
  }
}

}  // namespace

std::u16string_view CanonicalizationMethodURI(TSvXMLCanonicalizationMethod method) {
  switch (method) {
    case xcmCanon: return WrittenForm(Standard::C14N);
    case xcmCanonComment: return WrittenForm(Standard::C14NWithComments);
    case xcmExclCanon: return WrittenForm(Standard::ExclusiveC14N);
    case xcmExclCanonComment: return WrittenForm(Standard::ExclusiveC14NWithComments);
    // Minimal canonicalization takes its constant from dsig_identifiers.h rather than from the
    // registry.
    case xcmMinCanon: return kMinimalCanonicalizationURI;
    default: throw ESvXMLSecurityError("Bad canonicalization method.");
  }
}

std::u16string_view TSvXMLC14NTransform::AlgorithmURI() { return WrittenForm(Standard::C14N); }

bool TSvXMLC14NTransform::AcceptsURI(std::u16string_view identifier) {
  // Each standard is tested with Matches, so any form that the registry accepts counts, not only
  // the written one.
  for (Standard s : {Standard::C14N, Standard::C14NWithComments, Standard::ExclusiveC14N,
                        Standard::ExclusiveC14NWithComments})
    if (StandardURI(s).Matches(identifier)) return true;
  return identifier == kMinimalCanonicalizationURI;
}

TSvXMLC14NTransform::TSvXMLC14NTransform() : TSvXMLTransform(AlgorithmURI(), kDropsRepetition | kWorksOnNodes) {}

void TSvXMLC14NTransform::Clear() {
  TSvXMLTransform::Clear();
  Assign(xcmCanon, {});
}

void TSvXMLC14NTransform::Assign(TSvXMLCanonicalizationMethod method, std::u16string list) {
  method_ = method;
  // Inclusive and minimal methods never keep a list, so switching to one of them discards the
  // current prefix list.
  prefixList_ = IsExclusive(method) ? std::move(list) : std::u16string();
  Identifier = CanonicalizationMethodURI(method);
}

void TSvXMLC14NTransform::SetMethod(TSvXMLCanonicalizationMethod method) {
  // The range check depends on xcmCanon..xcmMinCanon being contiguous. Passing prefixList_ back
  // through Assign keeps the list only when the new method is exclusive.
  if (method < xcmCanon || method > xcmMinCanon) throw ESvXMLTransformError("Bad canonicalization method.");
  Assign(method, prefixList_);
}

void TSvXMLC14NTransform::SetPrefixList(std::u16string_view list) {
  if (!IsExclusive(method_))
    throw ESvXMLTransformError("Current canonicalization method doesn't have InclusiveNamespaces PrefixList.");
  prefixList_ = list;
}

std::unique_ptr<TSvXMLTransform> TSvXMLC14NTransform::Clone() const {
  auto copy = std::make_unique<TSvXMLC14NTransform>();
  copy->Identifier = Identifier;
  copy->method_ = method_;
  copy->prefixList_ = prefixList_;
  return copy;
}

// Both methods lie in xcmCanon .. xcmMinCanon: SetMethod refuses any other.
bool TSvXMLC14NTransform::Merge(const TSvXMLTransform& other) {
  const auto* o = dynamic_cast<const TSvXMLC14NTransform*>(&other);
  if (o == nullptr) return false;
  const TSvXMLCanonicalizationMethod mine = method_, theirs = o->method_;
  // A later plain Canonical XML transform replaces whatever came before it.
  if (theirs == xcmCanon) {
    Assign(xcmCanon, {});
  } else if (mine == xcmCanon && theirs == xcmCanonComment) {
    Assign(xcmCanonComment, {});
  } else if (mine == xcmCanonComment && theirs == xcmCanonComment) {
    prefixList_.clear();
  } else if (mine == theirs && IsExclusive(mine)) {
    if (!o->prefixList_.empty()) prefixList_ += (prefixList_.empty() ? u"" : u" ") + o->prefixList_;
  } else if (mine == xcmMinCanon) {
    Assign(theirs, o->prefixList_);
  } else {
    return false;
  }
  return true;
}

TSvXMLDOMElement* TSvXMLC14NTransform::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMElement* element = TSvXMLTransform::SaveToXML(document, formatter);
  // The InclusiveNamespaces child is written only for an exclusive method with a non-empty list.
  // It declares its own ec prefix.
  if (IsExclusive(method_) && !prefixList_.empty()) {
    TSvXMLDOMElement* inclusive = document->CreateElementNS(kExclusiveC14NNamespace, u"ec:InclusiveNamespaces");
    inclusive->SetAttributeNS(u"", u"xmlns:ec", kExclusiveC14NNamespace);
    inclusive->SetAttribute(u"PrefixList", prefixList_);
    element->AppendChild(inclusive);
  }
  return element;
}

void TSvXMLC14NTransform::WriteCanonical(const XmlNodeData& node, const OctetConsumer& consume) const {
  if (node.Empty()) return;
  if (method_ == xcmMinCanon) {
    // The plain writer's form of the node, without ancestor context.
    if (node.HasOmissions()) throw ESvXMLTransformError("Minimal canonicalization cannot follow an enveloped signature.");
    if (TSvXMLDOMElement* el = node.Node->AsElement()) el->DeclareNamespaces(true);
    const std::string text = U16ToUtf8(node.Node->GetXML(xcmNone));
    consume(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return;
  }
  // Only the exclusive methods get the prefix list; the inclusive ones get an empty view.
  WriteCanonicalOctets(node, method_, IsExclusive(method_) ? std::u16string_view(prefixList_) : std::u16string_view(),
                       consume);
}

XmlTransformResult TSvXMLC14NTransform::TransformNode(const XmlNodeData& node) {
  ResetData();
  WriteCanonical(node, [this](const std::uint8_t* octets, std::size_t count) {
    ResultOctets.insert(ResultOctets.end(), octets, octets + count);
  });
  return xtrOctets;
}

XmlTransformResult TSvXMLC14NTransform::TransformNodeList(const XmlNodeDataList& nodes) {
  ResetData();
  const OctetConsumer append = [this](const std::uint8_t* octets, std::size_t count) {
    ResultOctets.insert(ResultOctets.end(), octets, octets + count);
  };
  // The canonical forms of all the nodes are appended to one result in list order.
  for (const XmlNodeData& node : nodes) WriteCanonical(node, append);
  return xtrOctets;
}

XmlTransformResult TSvXMLC14NTransform::TransformData(const Octets& octets) {
  ResetData();
  TransformParsedOctets(octets, "C14N");
  // The result is moved aside because the second ResetData, which releases the parsed document,
  // would otherwise empty it too.
  Octets result = std::move(ResultOctets);
  ResetData();  // the parsed document goes
  ResultOctets = std::move(result);
  return xtrOctets;
}

}  // namespace sv
