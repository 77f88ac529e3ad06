// The characters of an XML file as UTF-8, decoded the way the document says
// it is written: a byte-order mark, "<?" in UTF-16, or else the encoding its
// declaration names (UTF-8 without one). The text memo and the XML viewer
// show a file through it, so an ISO-8859-1 or UTF-16 document reads as its
// characters, not as its bytes.
#pragma once

#include <string>

namespace mdfe::editor {

// The file's text without its byte-order mark. A byte sequence that is no
// character of the encoding shows as U+FFFD and the text goes on after it.
// A UTF-8 file that needs no change comes back in the same string.
std::string DocumentText(std::string bytes);

}  // namespace mdfe::editor
