/*
 * Keeps a Name's attributes in four parallel vectors that every mutating method grows, shrinks or
 * clears together, so index i means the same attribute in each. Accessors validate the index
 * through Checked before touching any vector. ReadNameInto walks a parsed Name SEQUENCE from the
 * tag tree, appending one entry per attribute and then overwriting its group with the position of
 * its enclosing SET.
 */
#include "xmlsig/crypto/distinguished_name.h"

#include <string>

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/asn1_tree.h"

namespace sv {

void TSvRelativeDistinguishedName::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TSvRelativeDistinguishedName*>(source);
  // A source of any other class is handed to AssignError; assigning an object to itself changes
  // nothing.
  if (!other) AssignError(source);
  if (other == this) return;
  types_ = other->types_;
  values_ = other->values_;
  tags_ = other->tags_;
  groups_ = other->groups_;
}

std::size_t TSvRelativeDistinguishedName::Checked(int i) const {
  // Raises ESvError with the index in the message, e.g. "Index out of bounds (3)." for index 3 on
  // three entries.
  if (i < 0 || i >= EntryCount()) throw ESvError(FormatMessage("Index out of bounds (%d).", {std::to_string(i)}));
  return static_cast<std::size_t>(i);
}

void TSvRelativeDistinguishedName::SetEntryCount(int count) {
  // Negative counts mean empty; the loops below keep the four lists equal in length.
  if (count < 0) count = 0;
  while (EntryCount() > count) {
    types_.pop_back();
    values_.pop_back();
    tags_.pop_back();
    groups_.pop_back();
  }
  while (EntryCount() < count) AppendEntry({}, {}, kNoTag);
}

const Octets& TSvRelativeDistinguishedName::EntryType(int i) const { return types_[Checked(i)]; }
const Octets& TSvRelativeDistinguishedName::EntryValue(int i) const { return values_[Checked(i)]; }
std::uint8_t TSvRelativeDistinguishedName::EntryTag(int i) const { return tags_[Checked(i)]; }
int TSvRelativeDistinguishedName::EntryGroup(int i) const { return groups_[Checked(i)]; }
void TSvRelativeDistinguishedName::SetEntryType(int i, Octets type) { types_[Checked(i)] = std::move(type); }
void TSvRelativeDistinguishedName::SetEntryValue(int i, Octets value) { values_[Checked(i)] = std::move(value); }
void TSvRelativeDistinguishedName::SetEntryTag(int i, std::uint8_t tag) { tags_[Checked(i)] = tag; }
void TSvRelativeDistinguishedName::SetEntryGroup(int i, int group) { groups_[Checked(i)] = group; }

int TSvRelativeDistinguishedName::AppendEntry(Octets type, Octets value, std::uint8_t tag) {
  // Each appended entry opens a new RDN: after groups 0, 0, 1 the next entry gets group 2.
  const int group = groups_.empty() ? 0 : groups_.back() + 1;
  types_.push_back(std::move(type));
  values_.push_back(std::move(value));
  tags_.push_back(tag == 0 ? kNoTag : tag);
  groups_.push_back(group);
  return EntryCount() - 1;
}

void TSvRelativeDistinguishedName::RemoveAll() {
  types_.clear();
  values_.clear();
  tags_.clear();
  groups_.clear();
}

void ReadNameInto(const TSvASN1ConstrainedTag& nameSequence, TSvRelativeDistinguishedName& name) {
  auto invalid = [] { throw ESvCertificateError("Invalid certificate data"); };
  // The name is cleared first, so after an exception it holds only the attributes read before the
  // bad one.
  name.RemoveAll();
  for (std::size_t i = 0; i < nameSequence.FieldCount(); ++i) {
    const TSvASN1ConstrainedTag* rdn = ConstrainedFieldAt(nameSequence, i, asn1::kSet);
    if (!rdn) invalid();
    for (std::size_t j = 0; j < rdn->FieldCount(); ++j) {
      const TSvASN1ConstrainedTag* attribute = ConstrainedFieldAt(*rdn, j, asn1::kSequence);
      // Requiring exactly two fields guarantees that FieldAt(1) below exists.
      if (!attribute || attribute->FieldCount() != 2) invalid();
      const TSvASN1SimpleTag* type = SimpleFieldAt(*attribute, 0, asn1::kOID);
      if (!type) invalid();
      const TSvASN1CustomTag* value = attribute->FieldAt(1);
      int index;
      if (value->IsConstructed()) {
        // A constructed value is kept as its whole DER and, being passed tag 0, is stored under
        // tag 04.
        index = name.AppendEntry(type->ContentOctets(), value->EncodedOctets(), 0);
      } else {
        const auto& simple = static_cast<const TSvASN1SimpleTag&>(*value);
        index = name.AppendEntry(type->ContentOctets(), simple.ContentOctets(), simple.TagOctet());
      }
      // Replaces the group AppendEntry chose: SET{CN}, SET{O, OU} gives groups 0, 1, 1.
      name.SetEntryGroup(index, static_cast<int>(i));
    }
  }
}

}  // namespace sv
