// A reference of a signature: the data it names (an element of the document,
// octets or a stream), the transforms applied to it, and its digest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xmlsig/core/text.h"
#include "xmlsig/dsig/dsig_routines.h"
#include "xmlsig/dsig/owned_items.h"
#include "xmlsig/dsig/transform_chain.h"
#include "xmlsig/xml/stream.h"

namespace sv {

class TSvXMLReference : public TSvXMLCustomElement {
public:
  TSvXMLReference();
  ~TSvXMLReference() override;
  TSvXMLReference(const TSvXMLReference&) = delete;
  TSvXMLReference& operator=(const TSvXMLReference&) = delete;

  // SHA-1, no digest, no URI, no data, an empty chain.
  void Clear() override;
  // Reading a Reference element is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  // The Reference element: Id, Type, URI; Transforms, DigestMethod, DigestValue.
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  // Runs the chain over the reference's data and hashes the result into
  // DigestValue. `enclosingSignature` is the Signature element the reference
  // belongs to when it already exists (the signer passes it while it builds it).
  const Octets& UpdateDigestValue(const TSvXMLDOMElement* enclosingSignature = nullptr);

  // The URI attribute; setting it (even to "") makes the attribute written.
  const std::u16string& URI() const { return uri_; }
  void SetURI(std::u16string_view uri);
  bool URIPresent() const { return uriPresent_; }
  // Octets to digest instead of an element; setting them (even empty) counts.
  const Octets& Data() const { return data_; }
  void SetData(Octets data);
  bool DataPresent() const { return dataPresent_; }

  TSvXMLTransformChain& TransformChain() { return *chain_; }
  const TSvXMLTransformChain& TransformChain() const { return *chain_; }

  std::uint8_t DigestMethod = xdmSHA1;
  Octets DigestValue;
  std::u16string Id;    // not written when empty
  std::u16string Type;  // not written when empty
  // The element whose subtree is digested; borrowed, it must outlive the signing.
  TSvXMLDOMElement* URINode = nullptr;
  // A stream to read the data from instead: from StreamPosition, at most
  // StreamCount octets when that is above 0. Borrowed.
  TSvStream* Stream = nullptr;
  std::int64_t StreamPosition = 0;
  std::int64_t StreamCount = 0;

private:
  Octets DigestStream();

  std::unique_ptr<TSvXMLTransformChain> chain_;
  std::u16string uri_;
  Octets data_;
  bool uriPresent_ = false;
  bool dataPresent_ = false;
};

// The references a signer signs, in order. The list owns them.
class TSvXMLReferenceList {
public:
  TSvXMLReferenceList() = default;
  virtual ~TSvXMLReferenceList() = default;
  TSvXMLReferenceList(const TSvXMLReferenceList&) = delete;
  TSvXMLReferenceList& operator=(const TSvXMLReferenceList&) = delete;

  // Answers the index; -1 and nothing added for none.
  int Add(std::unique_ptr<TSvXMLReference> reference);
  // Both raise ESvXMLError "Index out of bounds (%d)." outside 0 .. Count-1.
  void Delete(int index);
  TSvXMLReference& Items(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  virtual void Clear() { items_.clear(); }

private:
  OwnedItems<TSvXMLReference> items_;
};

}  // namespace sv
