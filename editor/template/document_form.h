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
#include <utility>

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
  // current document only when the build succeeds. A failed build logs the
  // failure line and keeps the previous document (and what the cell checks
  // did to the cells so far).
  void NewFromGrids(const FieldTable<I>& table) {
    RunNew([&] { MakeCurrent(table.Build(*this)); });
  }

  // "Abrir": the chosen file, once loaded, is the current document; then the
  // table's read-back rows fill the grids, the path goes into NomeArquivo and
  // the browser shows the file. A file that does not load leaves the previous
  // document current; a failure while filling the grids keeps the loaded one
  // and the cells filled so far.
  void OpenIntoGrids(const FieldTable<I>& table) { OpenIntoGrids(table, RemembersFileName()); }
  void OpenIntoGrids(const FieldTable<I>& table, const OpenOptions& options) {
    RunOpen(
        [&](const std::filesystem::path& file) {
          if (options.beforeLoad) options.beforeLoad(file);
          MakeCurrent(table.Load(file));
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
  Root current_;
};

}  // namespace mdfe::editor
