// The in-memory tag tree built from a DER encoding: primitive tags hold their
// content, constructed tags their children. The certificate reader navigates
// it by position and tag, and writes subtrees back to DER.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "xmlsig/core/text.h"

namespace sv {

// Tag octets the certificate reader asks for.
namespace asn1 {
inline constexpr std::uint8_t kBoolean = 0x01, kInteger = 0x02, kBitString = 0x03,
                              kOctetString = 0x04, kOID = 0x06, kUTCTime = 0x17,
                              kGeneralizedTime = 0x18, kSequence = 0x30, kSet = 0x31,
                              kContext0 = 0xA0, kContext3 = 0xA3, kContext1Primitive = 0x81,
                              kContext2Primitive = 0x82;
}  // namespace asn1

// The content of a primitive tag.
class TSvASN1DataSource {
public:
  TSvASN1DataSource() = default;
  explicit TSvASN1DataSource(Octets octets) : octets_(std::move(octets)) {}
  const Octets& Data() const { return octets_; }
  void SetData(Octets octets) { octets_ = std::move(octets); }
  std::size_t Size() const { return octets_.size(); }

private:
  Octets octets_;
};

// Where a tag was found in the loaded buffer.
struct Asn1Position {
  std::size_t offset = 0;         // first header octet
  std::size_t headerLength = 0;
  std::size_t contentLength = 0;  // indefinite form: the children and the end-of-contents octets
  std::size_t TotalSize() const { return headerLength + contentLength; }
};

class TSvASN1CustomTag {
public:
  virtual ~TSvASN1CustomTag() = default;
  TSvASN1CustomTag(const TSvASN1CustomTag&) = delete;
  TSvASN1CustomTag& operator=(const TSvASN1CustomTag&) = delete;

  // Class (bits 8-7), constructed bit 6 and tag number (bits 5-1; 1F for a
  // high tag number, whose number octets follow in Identifier()).
  std::uint8_t TagOctet() const { return identifier_[0]; }
  const Octets& Identifier() const { return identifier_; }
  bool IsOfType(std::uint8_t tagOctet, bool constructed) const {
    return identifier_.size() == 1 && identifier_[0] == tagOctet && IsConstructed() == constructed;
  }

  virtual bool IsConstructed() const { return false; }
  // Octets WriteOctets produces for this tag and its subtree.
  virtual std::size_t EncodedSize() const { return 0; }

  // DER of the tag and its subtree. With no buffer, or one smaller than `size`
  // says, sets `size` to the octets needed and returns false; otherwise writes,
  // sets `size` to the octets written and returns true.
  bool WriteOctets(std::uint8_t* buffer, std::size_t& size) const;
  Octets EncodedOctets() const;  // the same, into a new octet string

  // False: writing gives the content only (the children's encodings).
  bool WriteHeader = true;
  bool Indefinite = false;       // read with length octet 80; written back the same way
  Asn1Position Position;      // set when read from a buffer

protected:
  explicit TSvASN1CustomTag(Octets identifier) : identifier_(std::move(identifier)) {
    if (identifier_.empty()) identifier_.push_back(0);
  }

private:
  Octets identifier_;
};

class TSvASN1SimpleTag final : public TSvASN1CustomTag {
public:
  explicit TSvASN1SimpleTag(Octets identifier, Octets content = {})
      : TSvASN1CustomTag(std::move(identifier)), content_(std::move(content)) {}
  TSvASN1SimpleTag(std::uint8_t tagOctet, Octets content)
      : TSvASN1SimpleTag(Octets{tagOctet}, std::move(content)) {}

  const Octets& ContentOctets() const { return content_.Data(); }
  void SetContentOctets(Octets content) { content_.SetData(std::move(content)); }
  const TSvASN1DataSource& Content() const { return content_; }

  std::size_t EncodedSize() const override;

private:
  TSvASN1DataSource content_;
};

class TSvASN1ConstrainedTag final : public TSvASN1CustomTag {
public:
  TSvASN1ConstrainedTag() : TSvASN1CustomTag(Octets{0}) {}  // a root for LoadFromOctets
  explicit TSvASN1ConstrainedTag(Octets identifier) : TSvASN1CustomTag(std::move(identifier)) {}
  explicit TSvASN1ConstrainedTag(std::uint8_t tagOctet) : TSvASN1CustomTag(Octets{tagOctet}) {}
  ~TSvASN1ConstrainedTag() override;

  // Reads every top-level tag of the octets into children of this tag. False
  // on any error; what was read before the error stays.
  bool LoadFromOctets(const std::uint8_t* octets, std::size_t length);
  bool LoadFromOctets(const Octets& octets) { return LoadFromOctets(octets.data(), octets.size()); }

  std::size_t FieldCount() const { return fields_.size(); }
  // Child i, or none when i is out of range.
  TSvASN1CustomTag* FieldAt(std::size_t i) const { return i < fields_.size() ? fields_[i].get() : nullptr; }
  TSvASN1CustomTag& AddField(std::unique_ptr<TSvASN1CustomTag> field);

  bool IsConstructed() const override { return true; }
  std::size_t EncodedSize() const override;

private:
  friend class TSvASN1TreeBuilder;
  std::vector<std::unique_ptr<TSvASN1CustomTag>> fields_;
};

// The child of `parent` at `i` when it has the given tag, else none.
const TSvASN1SimpleTag* SimpleFieldAt(const TSvASN1ConstrainedTag& parent, std::size_t i, std::uint8_t tagOctet);
const TSvASN1ConstrainedTag* ConstrainedFieldAt(const TSvASN1ConstrainedTag& parent, std::size_t i,
                                                std::uint8_t tagOctet);

}  // namespace sv
