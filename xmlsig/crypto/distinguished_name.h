// An X.501 Name in memory: its attributes in reading order, as four parallel
// lists (type OID, value, value tag, and the RDN - the SET - each came from).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xmlsig/core/persistent.h"
#include "xmlsig/core/text.h"

namespace sv {

class TSvASN1ConstrainedTag;

class TSvRelativeDistinguishedName : public TPersistent {
public:
  static constexpr std::uint8_t kNoTag = 0x04;  // stored when no value tag was given

  std::string ClassName() const override { return "TSvRelativeDistinguishedName"; }
  void Assign(const TPersistent* source) override;

  int EntryCount() const { return static_cast<int>(types_.size()); }
  // Grows with empty entries (tag 04, each in an RDN of its own) or cuts from the end.
  void SetEntryCount(int count);

  // Raise ESvError "Index out of bounds (%d)." outside 0 .. EntryCount-1.
  const Octets& EntryType(int i) const;  // OID content octets (2.5.4.3 is 55 04 03)
  const Octets& EntryValue(int i) const; // primitive value: content; constructed: whole DER
  std::uint8_t EntryTag(int i) const;
  int EntryGroup(int i) const;           // position of the RDN (SET) in the Name, from 0
  void SetEntryType(int i, Octets type);
  void SetEntryValue(int i, Octets value);
  void SetEntryTag(int i, std::uint8_t tag);
  void SetEntryGroup(int i, int group);

  // Appends an attribute in an RDN of its own; tag 0 is stored as 04.
  int AppendEntry(Octets type, Octets value, std::uint8_t tag);
  void RemoveAll();

  bool operator==(const TSvRelativeDistinguishedName& other) const {
    return types_ == other.types_ && values_ == other.values_ && tags_ == other.tags_ && groups_ == other.groups_;
  }

private:
  std::size_t Checked(int i) const;

  std::vector<Octets> types_;
  std::vector<Octets> values_;
  std::vector<std::uint8_t> tags_;
  std::vector<int> groups_;
};

// Fills `name` from a Name SEQUENCE of the tag tree. Raises ESvCertificateError
// "Invalid certificate data" when the structure is not SET OF SEQUENCE { OID, value }.
void ReadNameInto(const TSvASN1ConstrainedTag& nameSequence, TSvRelativeDistinguishedName& name);

}  // namespace sv
