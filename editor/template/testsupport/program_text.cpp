/*
 * Builds the golden text of a described program. A TextWriter collects indented lines while
 * ProgramText walks the form's definition: its caption, title and side panel, then page 0 with the
 * informacoes controls and every page's controls through ForEachControl, then the start page and
 * the page "Limpar Campos" shows. A program without tables ends with the options of both dialogs
 * as defined. A program with tables instead goes through Actions, which drives a fresh form
 * through a ScriptedFormPort and writes the log lines and dialog requests its clicks produce.
 * Every line passes through Homeless, so paths under the temporary home come out with "~".
 */
#include "editor/template/testsupport/program_text.h"

#include <filesystem>

#include "editor/template/testsupport/scripted_form_port.h"
#include "editor/template/testsupport/temporary_home.h"
#include "editor/template/testsupport/test_time.h"

namespace mdfe::editor::testsupport {

namespace fs = std::filesystem;

namespace {

// Adds a double quote on each side and escapes nothing inside, so a is written as "a" and an empty
// string as "".
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class TextWriter {
public:
  // Keeps the home path as text so that Homeless can replace it inside each line.
  explicit TextWriter(const fs::path& home) : home_(home.string()) {}

  // Indents two spaces per level, so depth 2 gives four spaces, and strips the home path before
  // the line is stored.
  void Line(int depth, const std::string& line) { text_ += std::string(2 * static_cast<std::size_t>(depth), ' ') + Homeless(line) + "\n"; }

  // The walk hands each control its depth below this list, which is added to `depth`: a child one
  // level down in a list written at depth 1 comes out at depth 2.
  void Controls(int depth, const std::vector<ControlDef>& controls) {
    ForEachControl(controls, [&](const ControlDef& c, int below) { Control(depth + below, c); });
  }

  // Every field is quoted, so an empty filter or folder still shows as "" and the line keeps the
  // same shape for every dialog.
  void Dialog(const std::string& what, const FileDialogDef& d) {
    Line(0, what + ": filter " + Quoted(d.filter) + ", extension " + Quoted(d.defaultExtension) + ", folder " +
                Quoted(d.startFolder) + ", caption " + Quoted(d.title));
  }

  const std::string& Text() const { return text_; }

private:
  // Each search starts one past the last replacement, so every occurrence of the home in a line
  // becomes "~". With an empty home the condition stops the loop at once and the line stays as it
  // was.
  std::string Homeless(std::string line) const {
    for (std::size_t at = line.find(home_); !home_.empty() && at != std::string::npos; at = line.find(home_, at + 1))
      line.replace(at, home_.size(), "~");
    return line;
  }

  // One line for the control; its children follow in the walk.
  void Control(int depth, const ControlDef& c) {
    // Only buttons and labels append this suffix.
    const std::string bold = c.bold ? " (bold)" : "";
    switch (c.kind) {
      case ControlKind::Page:
        Line(depth, "page " + Quoted(c.caption));
        break;
      case ControlKind::Tabs:
        // The ", showing ... at start" part appears only when the tab set names an initial page.
        Line(depth, "pages" + (c.initial.empty() ? std::string() : ", showing " + Quoted(c.initial) + " at start"));
        break;
      case ControlKind::Grid: Line(depth, "grid " + c.name); break;
      case ControlKind::ButtonRow:
        Line(depth, "buttons");
        break;
      case ControlKind::Button:
        // Gives, for example, "apart, button Button11 "2. Salvar" (bold) runs H", with "apart, "
        // only when the flag is set.
        Line(depth, std::string(c.apart ? "apart, " : "") + "button " + c.name + " " + Quoted(c.caption) + bold +
                        " runs " + c.handler);
        break;
      case ControlKind::Group:
        Line(depth, "group " + Quoted(c.caption));
        break;
      case ControlKind::Edit: Line(depth, "edit " + c.name); break;
      case ControlKind::Label:
        // An unnamed label is written with its caption alone, without the extra blank.
        Line(depth, "label " + (c.name.empty() ? std::string() : c.name + " ") + Quoted(c.caption) + bold);
        break;
      case ControlKind::RadioGroup: {
        std::string items;
        // Items are joined with " | ". Items A and B with selected 1 give choice n "c": "A" | "B",
        // selected 1, which keeps the index as a number.
        for (const std::string& item : c.items) items += (items.empty() ? "" : " | ") + Quoted(item);
        Line(depth, "choice " + c.name + " " + Quoted(c.caption) + ": " + items + ", selected " +
                        std::to_string(c.selected));
        break;
      }
      case ControlKind::FolderTree: Line(depth, "folder tree " + c.name + " drives " + c.target); break;
      case ControlKind::FileList:
        Line(depth, "file list " + c.name + (c.multiSelect ? ", several files" : ", one file"));
        break;
      case ControlKind::Progress: Line(depth, "progress bar " + c.name); break;
    }
  }

  std::string home_;
  std::string text_;
};

// Writes, for example, what: 2 "caption", with the page number followed by that page's caption
// from the form.
std::string PageLine(const EditorForm& form, const std::string& what, int page) {
  return what + ": " + std::to_string(page) + " " + Quoted(form.PageCaption(page));
}

// Visits the whole tree, nested controls included. The flag is OR-ed, so it stays true once any
// button matches.
bool HasButtonCaptioned(const std::vector<ControlDef>& controls, const std::string& caption) {
  bool found = false;
  ForEachControl(controls, [&](const ControlDef& c, int) { found |= c.kind == ControlKind::Button && c.caption == caption; });
  return found;
}

// Returns "(nothing)" for an empty log, so that a click that logs nothing still gives a line.
std::string LastLog(const EditorForm& form) { return form.LogLines().empty() ? "(nothing)" : form.LogLines().back(); }

// "1. Novo", "2. Salvar" and "Abrir" as a user clicks them on the default grids.
void Actions(TextWriter& out, const ProgramDescription& program, const fs::path& home) {
  // Uses a form of its own, apart from the one ProgramText describes. It is attached to the
  // scripted port, so its dialogs are answered by AnswerSave and AnswerOpen.
  ScriptedFormPort port;
  std::unique_ptr<EditorForm> form = program.make();
  form->AttachPort(&port);

  // "2. Salvar" is clicked before any document exists. A save answer is queued in case the form
  // asks for one, and the line records whatever the log then ends with.
  port.AnswerSave(home / "sem-documento.xml");
  form->Click("Button11");
  out.Line(0, "\"2. Salvar\" before any document: " + LastLog(*form));

  // Counting the log lines before "1. Novo" separates its first line from the ones that follow it,
  // and each of those is written with "then".
  const std::size_t before = form->LogLines().size();
  form->Click("Button10");
  out.Line(0, "\"1. Novo\": " + (form->LogLines().size() > before ? form->LogLines()[before] : "(nothing)"));
  for (std::size_t i = before + 1; i < form->LogLines().size(); ++i)
    out.Line(0, "\"1. Novo\", then: " + form->LogLines()[i]);
  // The second save names salvo.xml, which "Abrir" opens below. SaveRequests().back() needs this
  // click to have asked for a file.
  port.AnswerSave(home / "salvo.xml");
  form->Click("Button11");
  const FileDialogRequest& save = port.SaveRequests().back();
  out.Line(0, "\"2. Salvar\" proposes " + Quoted(save.proposedName));
  out.Dialog("\"2. Salvar\" dialog", save.options);
  out.Line(0, "\"2. Salvar\": " + LastLog(*form));
  // Records which page the form shows once it has saved.
  out.Line(0, PageLine(*form, "\"2. Salvar\" shows page", form->CurrentPage()));

  // Opens the file that was just saved, so the line shows how a file that loads is logged.
  port.AnswerOpen(home / "salvo.xml");
  form->Click("Button12");
  out.Dialog("\"Abrir\" dialog", port.OpenRequests().back().options);
  out.Line(0, "\"Abrir\": " + LastLog(*form));
  // Nothing here writes ausente.xml, so this open records the line for a file that fails to load.
  port.AnswerOpen(home / "ausente.xml");
  form->Click("Button12");
  out.Line(0, "\"Abrir\" of a file that does not load: " + LastLog(*form));
}

}  // namespace

std::string ProgramText(const ProgramDescription& program) {
  // The home and the clock are held for the whole call and made before the form. The writer strips
  // this home's path from every line.
  TemporaryHome home;
  TestClock clock;
  std::unique_ptr<EditorForm> form = program.make();
  const EditorDefinition& d = form->Definition();
  TextWriter out(home.Path());

  out.Line(0, "caption " + Quoted(d.caption));
  out.Line(0, "title " + Quoted(form->TituloDocumento()));
  std::string panel;
  // Only Text and Link items are written, joined with " | ".
  for (const PanelItem& item : SidePanelOf(d).items)
    if (item.kind == PanelItem::Text || item.kind == PanelItem::Link) panel += (panel.empty() ? "" : " | ") + Quoted(item.text);
  out.Line(0, "side panel " + panel);
  // The ": viewer, text and log" note is added only when page 0 defines no controls of its own.
  out.Line(0, "page " + Quoted(form->PageCaption(0)) + (d.informacoes.empty() ? ": viewer, text and log" : ""));
  // The controls of page 0 are indented under its line, while each entry of d.pages writes its own
  // "page" line at depth 0.
  out.Controls(1, d.informacoes);
  out.Controls(0, d.pages);
  out.Line(0, PageLine(*form, "shown at start", form->CurrentPage()));
  // This line is written only when some button, at any depth, has the caption "Limpar Campos".
  if (HasButtonCaptioned(d.pages, "Limpar Campos"))
    out.Line(0, PageLine(*form, "\"Limpar Campos\" shows", d.clearShowsPage));
  // Without tables the dialogs come from the definition as written. With tables, Actions records
  // the options the form really asks for.
  if (!program.tables) {
    out.Dialog("save dialog", d.saveDialog);
    out.Dialog("open dialog", d.openDialog);
    return out.Text();
  }
  Actions(out, program, home.Path());
  return out.Text();
}

}  // namespace mdfe::editor::testsupport
