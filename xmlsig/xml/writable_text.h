// What the writer refuses to write.
//
// XML 1.0 carries only the characters of its Char production. A value set
// through the tree operations that holds anything else (a C0 control other
// than tab, line feed and carriage return, U+FFFE, U+FFFF, a surrogate
// without its partner) would give a file that no parser reads back, so
// writing it fails instead, plainly and canonically alike. Text read from a
// document is written back as it was read and is not checked here.
#pragma once

#include <string_view>

namespace sv {

// Raises EXMLDOMSyntax "<className>: character U+XXXX cannot be written in XML"
// for the first such character of `value`.
void CheckWritableValue(const char* className, std::u16string_view value);

}  // namespace sv
