/*
 * Computes and writes the digest of one signature reference. UpdateDigestValue picks its source in
 * this order: non-empty octets set by SetData, the URINode element, the stream, then octets that
 * were set but are empty. It runs the transform chain over that source and stores the hash in
 * DigestValue. SaveToXML writes whatever DigestValue holds, so the digest is updated before the
 * element is built. TSvXMLReferenceList owns references through the shared owned-items helpers.
 */
#include "xmlsig/dsig/reference.h"

#include <algorithm>

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/sha1.h"
#include "xmlsig/dsig/element_building.h"

namespace sv {

TSvXMLReference::TSvXMLReference() : chain_(std::make_unique<TSvXMLTransformChain>()) {}

TSvXMLReference::~TSvXMLReference() = default;

void TSvXMLReference::Clear() {
  TSvXMLCustomElement::Clear();
  DigestMethod = xdmSHA1;
  DigestValue.clear();
  Id.clear();
  Type.clear();
  uri_.clear();
  data_.clear();
  // The chain object is kept and emptied, so references taken from TransformChain() stay valid.
  chain_->Clear();
  uriPresent_ = false;
  dataPresent_ = false;
}

void TSvXMLReference::LoadFromXML(TSvXMLDOMElement*) {
  throw ESvXMLSecurityError("Reading references is not supported.");
}

void TSvXMLReference::SetURI(std::u16string_view uri) {
  uri_ = uri;
  uriPresent_ = true;
}

void TSvXMLReference::SetData(Octets data) {
  data_ = std::move(data);
  dataPresent_ = true;
}

namespace {

// Hands `consume` the stream's octets from `position` in blocks, up to its end
// or, when `count` is above 0, up to `count` octets.
template <class Consume>
void ReadStream(TSvStream& stream, std::int64_t position, std::int64_t count, Consume consume) {
  stream.SetPosition(position);
  std::uint8_t buffer[8192];
  // A count of zero or less reads to the end of the stream; with a count of 10000 the reads ask
  // for 8192 and then 1808 octets.
  std::int64_t left = count > 0 ? count : INT64_MAX;
  while (left > 0) {
    const std::size_t got = stream.Read(buffer, static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof buffer)));
    // A read of zero octets ends the loop, even when fewer than count octets came.
    if (got == 0) break;
    consume(buffer, got);
    left -= static_cast<std::int64_t>(got);
  }
}

}  // namespace

Octets TSvXMLReference::DigestStream() {
  // Straight from the stream into the hash, when no transform needs the octets.
  Sha1 sha;
  // Always SHA-1; UpdateDigestValue calls this only when DigestMethod selects SHA-1.
  ReadStream(*Stream, StreamPosition, StreamCount,
             [&](const std::uint8_t* octets, std::size_t count) { sha.Update(octets, count); });
  const Sha1Digest digest = sha.Final();
  return Octets(digest.begin(), digest.end());
}

const Octets& TSvXMLReference::UpdateDigestValue(const TSvXMLDOMElement* enclosingSignature) {
  Octets result;
  if (!data_.empty()) {
    result = chain_->Run(data_, enclosingSignature);
  } else if (URINode != nullptr) {
    XmlNodeData node;
    node.Node = URINode;
    // The empty URI stands for the whole document: with processing
    // instructions outside the document element, they are part of it.
    TSvXMLDOMDocument* doc = URINode->OwnerDocument();
    if (uri_.empty() && doc != nullptr && doc->DocumentElement() == URINode) {
      // Any processing instruction among the document's top-level children switches the digested
      // node to the document itself.
      for (TSvXMLDOMNode* child = doc->FirstChild(); child != nullptr; child = child->NextSibling())
        if (child->NodeType() == XmlNodeType::ProcessingInstruction) node.Node = doc;
    }
    // SHA-1 is tested on DigestMethod with its top bit masked off.
    if ((DigestMethod & 0x7F) == xdmSHA1) {
      // Hashed as the chain hands the octets on: the canonical form of a
      // large element is never held whole.
      Sha1 sha;
      chain_->Run(node, enclosingSignature, [&sha](const std::uint8_t* octets, std::size_t count) { sha.Update(octets, count); });
      const Sha1Digest digest = sha.Final();
      DigestValue.assign(digest.begin(), digest.end());
      return DigestValue;
    }
    result = chain_->Run(node, enclosingSignature);
  } else if (Stream != nullptr) {
    // Without transforms, a SHA-1 digest reads the stream block by block into the hash; otherwise
    // the whole range is first collected in memory for the chain.
    if (chain_->Count() == 0 && (DigestMethod & 0x7F) == xdmSHA1) {
      DigestValue = DigestStream();
      return DigestValue;
    }
    Octets octets;
    ReadStream(*Stream, StreamPosition, StreamCount, [&](const std::uint8_t* block, std::size_t count) {
      octets.insert(octets.end(), block, block + count);
    });
    result = chain_->Run(octets, enclosingSignature);
  } else {
    // With no octets, no element and no stream, only octets that were set explicitly, even empty
    // ones, allow digesting.
    if (!dataPresent_) throw ESvXMLSecurityError("Reference require context.");
    result = chain_->Run(data_, enclosingSignature);
  }
  if (result.empty() && !dataPresent_ && URINode == nullptr && Stream == nullptr)
    throw ESvXMLSecurityError("Transform chain returned no data.");
  DigestValue = HashOctets(result, DigestMethod);
  return DigestValue;
}

TSvXMLDOMElement* TSvXMLReference::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element = NewDSigElement(doc, u"Reference");
  if (!Id.empty()) element->SetAttribute(u"Id", Id);
  if (!Type.empty()) element->SetAttribute(u"Type", Type);
  // A URI set to an empty string is still written, as URI="" naming the whole document.
  if (uriPresent_) element->SetAttribute(u"URI", uri_);
  if (chain_->Count() > 0) element->AppendChild(chain_->SaveToXML(&doc, nullptr));
  TSvXMLDOMElement* method = NewDSigElement(doc, u"DigestMethod");
  method->SetAttribute(u"Algorithm", DigestMethodURI(DigestMethod));
  element->AppendChild(method);
  AppendDSigTextElement(*element, u"DigestValue", EncodeBase64(DigestValue));
  BoundElement = element;
  return element;
}

// The list methods share the owned-items helpers, so an empty pointer is rejected with -1 and bad
// indexes raise ESvXMLError.
int TSvXMLReferenceList::Add(std::unique_ptr<TSvXMLReference> reference) {
  return AppendOwned(items_, std::move(reference));
}

void TSvXMLReferenceList::Delete(int index) { DeleteOwned<ESvXMLError>(items_, index); }

TSvXMLReference& TSvXMLReferenceList::Items(int index) const { return OwnedAt<ESvXMLError>(items_, index); }

}  // namespace sv
