/*
 * Builds the DAMDFE's printed key and contingency fields by slicing strings and inserting blanks;
 * the groupers pass positions from the highest down so an insertion never shifts a position still
 * to come.
 */
#include "damdfe/prindova/damdfe_fields.h"

#include <algorithm>

namespace mdfe::damdfe {

std::u16string InsertBlanks(std::u16string text, std::initializer_list<int> positions) {
  for (int position : positions) {
    // Positions below 1 insert at the start, and std::min turns any position past the end into an
    // append.
    const std::size_t before = position < 1 ? 0 : static_cast<std::size_t>(position - 1);
    text.insert(std::min(before, text.size()), 1, u' ');
  }
  return text;
}

std::u16string AccessKeyOf(const std::u16string& id) { return id.size() > 4 ? id.substr(4) : std::u16string(); }

std::u16string GroupedAccessKey(const std::u16string& key) {
  return InsertBlanks(key, {41, 37, 33, 29, 25, 21, 17, 13, 9, 5});
}

std::u16string ContingencyData(const std::u16string& cUF, const std::u16string& tpEmis, const std::u16string& dhEmi) {
  const std::size_t last = std::min<std::size_t>(2, dhEmi.size());
  // E.g. cUF "35", tpEmis "1" and a dhEmi ending "-03:00" take "00" and give "35100DV"; a shorter
  // dhEmi gives what it has.
  return cUF + tpEmis + dhEmi.substr(dhEmi.size() - last) + u"DV";
}

std::u16string GroupedContingencyData(const std::u16string& data) {
  return InsertBlanks(data, {33, 29, 25, 21, 17, 13, 9, 5});
}

}  // namespace mdfe::damdfe
