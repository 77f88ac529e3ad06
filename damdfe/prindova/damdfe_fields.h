// The printed fields the DAMDFE derives from the document: the access key
// with and without its blanks, and the contingency data.
#pragma once

#include <initializer_list>
#include <string>

namespace mdfe::damdfe {

// Inserts one blank before each 1-based position, in the order given, each
// position counted in the text as it stands then; a position past the end
// appends the blank.
std::u16string InsertBlanks(std::u16string text, std::initializer_list<int> positions);

// The access key of an infMDFe Id: the Id from its 5th character on (the
// "MDFe" prefix dropped); empty when the Id is shorter.
std::u16string AccessKeyOf(const std::u16string& id);

// The key in groups of four: a blank before characters 41, 37, ..., 9, 5.
// Eleven groups, 54 characters, for a 44-digit key; ten blanks for none.
std::u16string GroupedAccessKey(const std::u16string& key);

// The contingency data: cUF, tpEmis, the last two characters of dhEmi, "DV".
std::u16string ContingencyData(const std::u16string& cUF, const std::u16string& tpEmis, const std::u16string& dhEmi);

// The contingency data with a blank before characters 33, 29, ..., 9, 5:
// groups of four for a text of up to 36 characters.
std::u16string GroupedContingencyData(const std::u16string& data);

}  // namespace mdfe::damdfe
