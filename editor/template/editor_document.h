// The current document of a form, as "2. Salvar" sees it: something that
// writes itself to a file. Each program holds its own typed root and hands
// the form a view of it.
#pragma once

#include <filesystem>
#include <memory>
#include <utility>

namespace mdfe::editor {

class EditorDocument {
public:
  virtual ~EditorDocument() = default;
  // Writes the document to `path`, replacing the file atomically; raises on failure.
  virtual void SaveToFile(const std::filesystem::path& path) = 0;
};

// Adapts any typed root whose owner document saves to a file: `save(root, path)`.
template <class Root, class Save>
class RootDocument final : public EditorDocument {
public:
  RootDocument(Root root, Save save) : root_(std::move(root)), save_(std::move(save)) {}
  void SaveToFile(const std::filesystem::path& path) override { save_(root_, path); }
  const Root& Get() const { return root_; }

private:
  Root root_;
  Save save_;
};

template <class Root, class Save>
std::shared_ptr<EditorDocument> MakeEditorDocument(Root root, Save save) {
  return std::make_shared<RootDocument<Root, Save>>(std::move(root), std::move(save));
}

}  // namespace mdfe::editor
