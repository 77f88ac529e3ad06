// Keywords of attribute types for distinguished-name text (CN, O, ...), and an
// optional order in which attributes are written.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "xmlsig/core/text.h"

namespace sv {

class TSvXMLDescriptorMap {
public:
  static constexpr int kStandardSet = 0;     // what the signer uses
  static constexpr int kAlternativeSet = 1;  // keywords reordered, with an attribute order
  static constexpr int kNoSet = 2;

  TSvXMLDescriptorMap() = default;
  explicit TSvXMLDescriptorMap(int set) { Fill(set); }

  // Replaces the content by a set; any number but 0 and 1 leaves it empty.
  void Fill(int set);
  int SetNumber() const { return set_; }

  // (OID, keyword) pairs; an OID with several keywords appears once per keyword.
  std::size_t Count() const { return oids_.size(); }
  const Octets& OID(std::size_t i) const { return oids_.at(i); }
  const std::u16string& Keyword(std::size_t i) const { return keywords_.at(i); }
  const std::vector<Octets>& Order() const { return order_; }

  // The first keyword held for the OID, or none.
  const std::u16string* FirstKeyword(const Octets& oid) const;
  // Position of the OID in the order list, or -1.
  int OrderPosition(const Octets& oid) const;

private:
  std::vector<Octets> oids_;
  std::vector<Octets> order_;
  std::vector<std::u16string> keywords_;
  int set_ = kNoSet;
};

// The map of the running process, filled with the standard set on first use.
const TSvXMLDescriptorMap& DescriptorMap();

}  // namespace sv
