/*
 * Builds keyword tables for distinguished-name attribute types from two fixed descriptor lists,
 * converting each dotted OID to content octets when a set is filled. Lookups search the parallel
 * oids_ and keywords_ vectors linearly. The alternative set also fills an order list that ranks
 * attributes when a name is written as text. A single process-wide map holds the standard set.
 */
#include "xmlsig/crypto/descriptor_map.h"

#include <algorithm>
#include <string_view>

#include "xmlsig/crypto/oid.h"

namespace sv {

namespace {
struct Descriptor {
  std::string_view oid;
  std::string_view keyword;
};

constexpr std::string_view kCommonName = "2.5.4.3", kCountry = "2.5.4.6", kOrganization = "2.5.4.10",
                           kOrganizationalUnit = "2.5.4.11", kEmail = "1.2.840.113549.1.9.1",
                           kLocality = "2.5.4.7", kState = "2.5.4.8", kStreet = "2.5.4.9",
                           kUserId = "0.9.2342.19200300.100.1.1", kDomainComponent = "0.9.2342.19200300.100.1.25";

// An OID listed more than once keeps its first entry as the one FirstKeyword returns: E for e-mail
// and ST for the state here.
constexpr Descriptor kStandard[] = {
    {kCommonName, "CN"}, {kCountry, "C"},      {kOrganization, "O"}, {kOrganizationalUnit, "OU"},
    {kEmail, "E"},       {kEmail, "EMAIL"},    {kEmail, "EMAILADDRESS"}, {kLocality, "L"},
    {kState, "ST"},      {kState, "S"},        {kStreet, "STREET"},  {kUserId, "UID"},
    {kDomainComponent, "DC"},
};

// Same pairs as the standard list except the state, whose first keyword here is S.
constexpr Descriptor kAlternative[] = {
    {kCommonName, "CN"}, {kCountry, "C"},   {kOrganization, "O"}, {kOrganizationalUnit, "OU"},
    {kEmail, "E"},       {kEmail, "EMAIL"}, {kEmail, "EMAILADDRESS"}, {kLocality, "L"},
    {kState, "S"},       {kState, "ST"},    {kStreet, "STREET"},  {kUserId, "UID"},
    {kDomainComponent, "DC"},
};
constexpr std::string_view kAlternativeOrder[] = {kEmail,    kCommonName, kOrganizationalUnit, kOrganization,
                                                  kLocality, kState,      kCountry};
}  // namespace

void TSvXMLDescriptorMap::Fill(int set) {
  oids_.clear();
  order_.clear();
  keywords_.clear();
  // Until a set is fully loaded the map reports kNoSet, so any number but 0 and 1 leaves it empty
  // with that set number.
  set_ = kNoSet;
  std::span<const Descriptor> descriptors;
  std::span<const std::string_view> order;
  if (set == kStandardSet) {
    descriptors = kStandard;
  } else if (set == kAlternativeSet) {
    descriptors = kAlternative;
    order = kAlternativeOrder;
  } else {
    return;
  }
  for (const Descriptor& d : descriptors) {
    oids_.push_back(OIDFromText(d.oid));
    keywords_.push_back(AsciiToU16(d.keyword));
  }
  for (const std::string_view oid : order) order_.push_back(OIDFromText(oid));
  set_ = set;
}

const std::u16string* TSvXMLDescriptorMap::FirstKeyword(const Octets& oid) const {
  const auto it = std::find(oids_.begin(), oids_.end(), oid);
  // The pointer refers into keywords_, which the next Fill clears and refills.
  return it == oids_.end() ? nullptr : &keywords_[static_cast<std::size_t>(it - oids_.begin())];
}

int TSvXMLDescriptorMap::OrderPosition(const Octets& oid) const {
  const auto it = std::find(order_.begin(), order_.end(), oid);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

const TSvXMLDescriptorMap& DescriptorMap() {
  // A function-local static, built once on first call; the standard set has no order list, so
  // names are written in reading order.
  static const TSvXMLDescriptorMap map(TSvXMLDescriptorMap::kStandardSet);
  return map;
}

}  // namespace sv
