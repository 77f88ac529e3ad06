// Renders every page of a window, nested pages included, to one PNG file
// each, for review of the layout.
#pragma once

#include <filesystem>
#include <vector>

class QWidget;

namespace mdfe::editor::qt {

// Brings each page to the front in turn and saves the window as
// "<nn>-<captions of the page path>.png" in `folder`. Returns the files written.
std::vector<std::filesystem::path> RenderAllPages(QWidget& window, const std::filesystem::path& folder);

}  // namespace mdfe::editor::qt
