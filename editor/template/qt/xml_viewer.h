// The XML viewer of the "Informações" page: shows a file read-only, laid
// out by its markup. A file up to kShownInFullUpTo is checked by the parser,
// laid out and coloured in full; a larger one is laid out from its markup and
// drawn line by line as it comes into sight, coloured the same way.
#pragma once

#include <filesystem>
#include <memory>

#include "editor/template/qt/text_pane.h"

namespace mdfe::editor::qt {

class XmlViewer final : public TextPane {
public:
  explicit XmlViewer(QWidget* parent);
  ~XmlViewer() override;
  // Shows the file at `path`; an empty path clears the view.
  void Navigate(const std::filesystem::path& path);

private:
  class XmlHighlighter;
  std::unique_ptr<XmlHighlighter> highlighter_;
};

}  // namespace mdfe::editor::qt
