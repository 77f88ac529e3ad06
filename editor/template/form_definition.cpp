#include "editor/template/form_definition.h"

#include <utility>

namespace mdfe::editor {

namespace {

ControlDef Control(ControlKind kind, std::string name, std::string caption) {
  ControlDef c;
  c.kind = kind;
  c.name = std::move(name);
  c.caption = std::move(caption);
  return c;
}

}  // namespace

ControlDef Page(std::string caption, std::vector<ControlDef> children) {
  ControlDef c = Control(ControlKind::Page, {}, std::move(caption));
  c.children = std::move(children);
  return c;
}

ControlDef Tabs(std::vector<ControlDef> pages, std::string initial) {
  ControlDef c = Control(ControlKind::Tabs, {}, {});
  c.children = std::move(pages);
  c.initial = std::move(initial);
  return c;
}

ControlDef Grid(std::string name, std::vector<GridRow> rows) {
  ControlDef c = Control(ControlKind::Grid, std::move(name), {});
  c.rows = std::move(rows);
  return c;
}

ControlDef Buttons(std::vector<ControlDef> buttons) {
  ControlDef c = Control(ControlKind::ButtonRow, {}, {});
  c.children = std::move(buttons);
  return c;
}

ControlDef Button(std::string name, std::string caption, std::string handler, bool apart) {
  ControlDef c = Control(ControlKind::Button, std::move(name), std::move(caption));
  c.handler = std::move(handler);
  c.apart = apart;
  return c;
}

ControlDef Group(std::string caption, std::vector<ControlDef> children) {
  ControlDef c = Control(ControlKind::Group, {}, std::move(caption));
  c.children = std::move(children);
  return c;
}

ControlDef Edit(std::string name) { return Control(ControlKind::Edit, std::move(name), {}); }

ControlDef Label(std::string caption) { return Control(ControlKind::Label, {}, std::move(caption)); }

ControlDef FolderTree(std::string name, std::string fileList) {
  ControlDef c = Control(ControlKind::FolderTree, std::move(name), {});
  c.target = std::move(fileList);
  return c;
}

ControlDef FileList(std::string name, bool multiSelect) {
  ControlDef c = Control(ControlKind::FileList, std::move(name), {});
  c.multiSelect = multiSelect;
  return c;
}

ControlDef Progress(std::string name) { return Control(ControlKind::Progress, std::move(name), {}); }

SaveTexts ManifestoSaveTexts() {
  SaveTexts t;
  t.successPrefix = " - Arquivo de Manifesto Eletrônico de Documento Fiscal (";
  t.failureLine = " - Erro ao tentar Salvar o Manifesto Eletrônico de Documento Fiscal!";
  return t;
}

SaveTexts NotaFiscalSaveTexts() {
  SaveTexts t;
  t.successPrefix = " - Arquivo de Nota Fiscal Eletronica (";
  t.failureLine = " - Erro ao tentar Salvar Nota Fiscal Eletronica!";
  return t;
}

}  // namespace mdfe::editor
