/*
 * Builds the values that describe an editor form: ControlDef trees made of pages, tabs, grids,
 * buttons, edits and other controls, plus the side panel's items and the fixed save messages. Each
 * control builder goes through Control for kind, name and caption and then sets only the fields of
 * its own kind, leaving the rest at ControlDef's defaults. ForEachControl walks a finished tree,
 * and SidePanelOf picks a definition's own panel or the standard one.
 */
#include "editor/template/form_definition.h"

#include <utility>

#include "model/fields/portal_settings.h"
#include "platform/hostfolder/host_folder.h"
#include "xmlsig/core/text.h"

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

// Keys keep their order, and each row gets an empty second member.
std::vector<GridRow> EmptyRows(std::vector<std::u16string> keys) {
  std::vector<GridRow> rows;
  rows.reserve(keys.size());
  for (std::u16string& key : keys) rows.push_back({std::move(key), {}});
  return rows;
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

ControlDef Label(std::string name, std::string caption) {
  return Control(ControlKind::Label, std::move(name), std::move(caption));
}

ControlDef RadioGroup(std::string name, std::string caption, std::vector<std::string> items, int selected) {
  ControlDef c = Control(ControlKind::RadioGroup, std::move(name), std::move(caption));
  c.items = std::move(items);
  c.selected = selected;
  return c;
}

// Takes the control by value and returns the changed copy, so it can wrap any builder call.
ControlDef Bold(ControlDef control) {
  control.bold = true;
  return control;
}

// The target field holds the name of the file list this tree drives.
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

// Uses an explicit stack instead of recursion and visits parents before children in their listed
// order. Tabs{PageA{Edit}, PageB} visits Tabs at 0, PageA at 1, Edit at 2, then PageB at 1.
void ForEachControl(const std::vector<ControlDef>& controls,
                    const std::function<void(const ControlDef& control, int depth)>& visit) {
  std::vector<std::pair<const ControlDef*, int>> pending;
  // Pushing in reverse makes the back of the stack the first control, so popping keeps the
  // original order; the same holds for children below.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) pending.emplace_back(&*it, 0);
  while (!pending.empty()) {
    const auto [control, depth] = pending.back();
    pending.pop_back();
    visit(*control, depth);
    for (auto it = control->children.rbegin(); it != control->children.rend(); ++it)
      pending.emplace_back(&*it, depth + 1);
  }
}

// The kind is left at PanelItem's default, so a text item is whatever that default is.
PanelItem PanelText(std::string text, int pointSize, bool bold, std::string color) {
  PanelItem item;
  item.text = std::move(text);
  item.pointSize = pointSize;
  item.bold = bold;
  item.color = std::move(color);
  return item;
}

// A link keeps its address in text, as a text item does.
PanelItem PanelLink(std::string address, int pointSize) {
  PanelItem item;
  item.kind = PanelItem::Link;
  item.text = std::move(address);
  item.pointSize = pointSize;
  return item;
}

PanelItem PanelPicture(PanelItem::PictureKind picture, int size, std::string name) {
  PanelItem item;
  item.kind = PanelItem::Picture;
  item.picture = picture;
  item.size = size;
  item.name = std::move(name);
  return item;
}

PanelItem PanelSpace(int pixels) {
  PanelItem item;
  item.kind = PanelItem::Space;
  item.size = pixels;
  return item;
}

PanelItem PanelStretch() {
  PanelItem item;
  item.kind = PanelItem::Stretch;
  return item;
}

// Items come in this order: two text lines, a 12-pixel space, the document picture, four 18-point
// words, a stretch, the truck picture and the portal label.
SidePanelDef StandardSidePanel(const std::string& versionLabel) {
  SidePanelDef panel;
  panel.items = {PanelText("Demo v1.0", 10, true), PanelText(versionLabel, 9, false), PanelSpace(12),
                 PanelPicture(PanelItem::DocumentPicture, 96, "Image1")};
  for (const char* word : {"Manifesto", "Eletrônico", "de Documento", "Fiscal"})
    panel.items.push_back(PanelText(word, 18, true));
  // The portal host is UTF-16 and is converted for the panel's UTF-8 text. The name LabelPortal
  // lets the item be found later.
  PanelItem portal = PanelText(sv::U16ToUtf8(model::kPortalHost), 8, false);
  portal.name = "LabelPortal";
  panel.items.insert(panel.items.end(), {PanelStretch(), PanelPicture(PanelItem::TruckPicture, 180, "Image2"), portal});
  return panel;
}

SidePanelDef SidePanelOf(const EditorDefinition& definition) {
  // A definition's own panel wins when set; otherwise the standard panel is built with the
  // definition's versionLabel.
  return definition.sidePanel ? *definition.sidePanel : StandardSidePanel(definition.versionLabel);
}

// Yields an empty string when HomeFolder gives no folder.
std::string HomeStartFolder() {
  const auto home = platform::HomeFolder();
  return home ? home->string() : std::string();
}

// The success prefix ends with an open parenthesis and the failure line is complete, both starting
// with " - ".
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
