// The form of a program whose current document is a document of one binding
// unit (root interface I): "1. Novo" and "Abrir" over its field table, and
// the current document "2. Salvar" writes.
//
//   class TForm1 : public DocumentForm<mdfe_v300::IXMLTMDFe> {
//   public:
//     TForm1() : DocumentForm(MyDefinition()), table_(MyTable()) {
//       RegisterHandler("Button10Click", [this] { NewFromGrids(table_); });
//       RegisterHandler("Button12Click", [this] { OpenIntoGrids(table_); });
//     }
//   private:
//     FieldTable<mdfe_v300::IXMLTMDFe> table_;
//   };
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editor/template/editor_form.h"
#include "editor/template/field_table.h"

namespace mdfe::editor {

template <class I>
class DocumentForm : public EditorForm {
public:
  using Root = std::shared_ptr<I>;

  // The current document: empty until the first "1. Novo" or "Abrir" that
  // got as far as making one.
  const Root& CurrentDocument() const { return current_; }

protected:
  using EditorForm::EditorForm;

  // "1. Novo": the table's rows build a new document aside; it becomes the
  // current document only when the build succeeds. After the success line,
  // a line for each choice whose other alternatives held a typed value, and
  // one naming what the document the last "Abrir" opened held and the new
  // one lacks. A failed build logs the failure line (with why, when the user
  // can mend it) and keeps the previous document (and what the cell checks
  // did to the cells so far).
  void NewFromGrids(const FieldTable<I>& table) {
    RunNew([&] {
      std::vector<std::string> notes;
      Root built = table.Build(*this, &notes);
      if (const DocumentOutline* opened = OpenedOutline())
        if (auto line = LeftOutLine(*opened, OutlineOf(built))) notes.push_back(std::move(*line));
      MakeCurrent(std::move(built));
      return notes;
    });
  }

  // "Abrir": the chosen file, once loaded, is the current document and the
  // document OpenedOutline() remembers; then the table's read-back rows fill
  // the grids, the path goes into NomeArquivo and the browser shows the file.
  // A file that does not load leaves the previous document current, and none
  // remembered; a failure while filling the grids keeps the loaded one and
  // the cells filled so far.
  void OpenIntoGrids(const FieldTable<I>& table) { OpenIntoGrids(table, RemembersFileName()); }
  void OpenIntoGrids(const FieldTable<I>& table, const OpenOptions& options) {
    RunOpen(
        [&](const std::filesystem::path& file) {
          if (options.beforeLoad) options.beforeLoad(file);
          RememberOpened(std::nullopt);
          MakeCurrent(table.Load(file));
          RememberOpened(OutlineOf(current_));
          table.Show(current_, *this);
        },
        options);
  }

  // Makes `document` the current document, the one "2. Salvar" writes.
  void MakeCurrent(Root document) {
    current_ = std::move(document);
    SetCurrentDocument(MakeEditorDocument(current_, [](const Root& root, const std::filesystem::path& path) {
      root->OwnerDocument()->SaveToFile(path.string());
    }));
  }

private:
  static DocumentOutline OutlineOf(const Root& document) {
    const sv::TSvXMLDOMElement* root = document->OwnerDocument()->DOMDocument().DocumentElement();
    if (root == nullptr) throw std::logic_error("a bound document has a root");
    return DocumentOutline(*root);
  }

  Root current_;
};

}  // namespace mdfe::editor
