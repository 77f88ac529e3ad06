// The text the XML viewer of the "Informações" page shows for a file: the
// document laid out one element per line and indented by depth, as a
// browser shows an XML file. Text that does not parse is shown as it is,
// under a line that says why.
#pragma once

#include <string>
#include <string_view>

namespace mdfe::editor {

// `bytes` is the file's content; the result is UTF-8.
std::string XmlViewText(std::string_view bytes);

}  // namespace mdfe::editor
