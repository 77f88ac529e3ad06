// The XML viewer of the "Informações" page: shows a file read-only, laid out
// and coloured by its markup.
#pragma once

#include <QPlainTextEdit>

#include <filesystem>
#include <memory>

namespace mdfe::editor::qt {

class XmlViewer final : public QPlainTextEdit {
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
