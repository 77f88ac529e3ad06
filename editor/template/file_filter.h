// Dialog filters are written as the programs always wrote them,
// "Description|*.ext|Other|*.*"; Qt wants "Description (*.ext)" entries.
// Default extensions come in the same programs' forms; Qt wants the bare suffix.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mdfe::editor {

// One entry per description and pattern pair; a description that already
// shows its pattern in parentheses is kept as it is. A pattern may hold
// several masks separated by ";" ("*.xml;*.txt"). A trailing description
// without a pattern is dropped.
std::vector<std::string> NameFilters(std::string_view filter);

// The suffix a dialog appends to a name typed without one: the default
// extension as the programs write it (".xml", "xml" or "*.XML") without its
// "*" and ".". Empty when it names no extension ("", ".", "*.*").
std::string DefaultSuffix(std::string_view extension);

}  // namespace mdfe::editor
