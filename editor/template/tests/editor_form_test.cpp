/*
 * Tests EditorForm against a ScriptedFormPort that answers save dialogs and records messages. Each
 * form is built from an EditorDefinition, and each click looks up a handler by name, the
 * definition's or one the test registers. Saving asks the port for a path, writes the current
 * document through its write function and then logs a line. The expected timestamps and proposed
 * names assume the time set by testsupport::TestClock, except where a ScopedClock puts in another.
 */
#include "editor/template/testsupport/test_time.h"
#include "editor/template/editor_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "editor/template/testsupport/scripted_form_port.h"
#include "model/xmlfw/xml_document.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor {
namespace {

namespace fs = std::filesystem;
using testsupport::ScriptedFormPort;

// The form adds its own "Informações" page in front of these, so "Doc" becomes page 1 and "Lista"
// page 2. The last argument of Tabs names the inner page shown first.
EditorDefinition SmallDefinition() {
  EditorDefinition d;
  d.caption = "Teste";
  d.title = "Documento de Teste";
  d.fileSuffix = "-Teste.xml";
  d.versionLabel = "Formatado para PL_MDFe_100";
  d.pages = {
      Page("Doc", {Grid("ValueListEditor1", {{u"A", u"1"}, {u"B", u""}}),
                   Tabs({Page("Sub", {Grid("ValueListEditor2", {{u"C", u"3"}})}),
                         Page("Outra", {Group(" Chave: ", {Edit("Edit1"), Button("Button7", "Gerar", "Button7Click")})})},
                        "Outra"),
                   Buttons({Button("Button10", "1. Novo", "Button10Click"), Button("Button11", "2. Salvar", kSaveHandler),
                            Button("Button14", "Limpar Campos", kClearHandler, true)})}),
      Page("Lista", {FolderTree("DirectoryListBox1", "FileListBox1"), FileList("FileListBox1", true),
                     Progress("ProgressBar1")}),
  };
  return d;
}

// A document that writes fixed bytes, as a program's bound root would.
std::shared_ptr<EditorDocument> FixedDocument(std::string bytes) {
  // The write function gets the stored bytes and the path the save dialog answered, so saving
  // writes exactly these bytes.
  return MakeEditorDocument(std::move(bytes),
                            [](const std::string& b, const fs::path& path) { platform::WriteFileAtomic(path, b); });
}

class TestForm : public EditorForm {
public:
  // Handlers are keyed by the event name in the definition. Button10Click supplies a document and
  // the build line, and Button7Click throws so the error-box path can be reached.
  TestForm() : EditorForm(SmallDefinition()) {
    RegisterHandler("Button10Click", [this] {
      SetCurrentDocument(FixedDocument("<a>1</a>"));
      LogBuilt();
    });
    RegisterHandler("Button7Click", [] { throw std::runtime_error("'x' is not a valid date and time"); });
  }
  using EditorForm::LogBuildFailed;
  using EditorForm::LogLoaded;
  using EditorForm::LogLoadFailed;
  using EditorForm::SetCurrentDocument;
};

class EditorFormTest : public ::testing::Test {
protected:
  // port_ is declared before form_, so form_ is destroyed first and never outlives the port it
  // points to.
  void SetUp() override { form_.AttachPort(&port_); }

  testsupport::TestClock clock_;
  mdfe::testsupport::TempFolder folder_{"editor-form-test-"};
  // This must stay below folder_, because members are built in declaration order and folder_ must
  // exist before its path is read.
  const fs::path dir_ = folder_.Path();
  ScriptedFormPort port_;
  TestForm form_;
};

TEST_F(EditorFormTest, StartsOnThePageTheDefinitionNamesWithItsDefaults) {
  EXPECT_EQ(form_.CurrentPage(), 1);
  EXPECT_EQ(form_.PageCount(), 3);
  EXPECT_EQ(form_.PageCaption(0), "Informações");
  EXPECT_EQ(form_.PageCaption(2), "Lista");
  ASSERT_EQ(form_.Grids().size(), 2u);
  EXPECT_EQ(form_.Grids()[0].Name(), "ValueListEditor1");
  // The row is "C" but the lookup uses "c", so grid keys match regardless of case.
  EXPECT_EQ(form_.GridByName("ValueListEditor2").Value(u"c"), u"3");
  EXPECT_THROW(form_.GridByName("ValueListEditor9"), std::out_of_range);
  EXPECT_FALSE(form_.HasCurrentDocument());
}

// With no document the dialog is still shown and a name proposed; only the write is skipped and
// the failure logged.
TEST_F(EditorFormTest, SaveWithoutDocumentLogsTheFailureAndWritesNothing) {
  port_.AnswerSave(dir_ / "x.xml");
  form_.Click("Button11");
  ASSERT_EQ(port_.SaveRequests().size(), 1u);
  // The proposed name is day and month, the weekday spelled out, hours, minutes and seconds, then
  // the definition's fileSuffix.
  EXPECT_EQ(port_.SaveRequests()[0].proposedName, "1412segunda-feira153045-Teste.xml");
  EXPECT_FALSE(fs::exists(dir_ / "x.xml"));
  ASSERT_EQ(form_.LogLines().size(), 1u);
  EXPECT_EQ(form_.LogLines()[0],
            "14/12/2026 15:30:45 - Erro ao tentar Salvar o Manifesto Eletrônico de Documento Fiscal!");
}

// A nullopt answer stands for a cancelled dialog.
TEST_F(EditorFormTest, CancelledSaveLogsNothingAndKeepsThePage) {
  form_.Click("Button10");
  form_.ShowPage(2);
  port_.AnswerSave(std::nullopt);
  form_.Click("Button11");
  EXPECT_EQ(form_.CurrentPage(), 2);
  EXPECT_EQ(form_.LogLines().size(), 1u);  // the build line only
  EXPECT_TRUE(form_.BrowserPath().empty());
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(EditorFormTest, SaveWritesTheDocumentAndShowsIt) {
  form_.Click("Button10");
  const fs::path target = dir_ / "salvo.xml";
  port_.AnswerSave(target);
  form_.Click("Button11");
  EXPECT_EQ(mdfe::testsupport::ReadFile(target), "<a>1</a>");
  // After a save succeeds the form moves to page 0, where the browser and the memo show the file.
  EXPECT_EQ(form_.CurrentPage(), 0);
  EXPECT_EQ(form_.BrowserPath(), target);
  EXPECT_EQ(form_.MemoText(), "<a>1</a>");
  ASSERT_EQ(form_.LogLines().size(), 2u);
  EXPECT_EQ(form_.LogLines()[0],
            "14/12/2026 15:30:45 - Documento de Teste Gerado com Sucesso! Clique em \"Salvar\" para gerar o "
            "arquivo XML referente ao Documento de Teste criado");
  EXPECT_EQ(form_.LogLines()[1], "14/12/2026 15:30:45 - Arquivo de Manifesto Eletrônico de Documento Fiscal (" +
                                     target.string() + ") salvo com sucesso!");
}

// The memo shows the saved document's characters whatever encoding it keeps:
// documents opened from files in each encoding, saved back by "2. Salvar".
TEST_F(EditorFormTest, TheMemoShowsTheSavedDocumentDecodedAsItDeclares) {
  // Builds little-endian UTF-16 behind an FF FE mark, emitting each unit's low byte first, so 'a'
  // (0x61) becomes 61 00.
  auto utf16 = [](std::u16string_view text) {
    std::string out = "\xFF\xFE";
    for (char16_t c : text) (out += static_cast<char>(c & 0xFF)) += static_cast<char>(c >> 8);
    return out;
  };
  const struct {
    const char* encoding;
    std::string file;
  } cases[] = {
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xE3o Jo\xE3o</a>"},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>S\xE3o Jo\xE3o</a>"},
      {"UTF-16", utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>São João</a>")},
      {"UTF-8", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>São João</a>"},
  };
  for (const auto& c : cases) {
    const fs::path opened = dir_ / (std::string("aberto-") + c.encoding + ".xml");
    mdfe::testsupport::WriteFile(opened, c.file);
    auto document = xmlfw::LoadXMLDocument(sv::Utf8ToU16(opened.string()));
    // The document saves itself, so the written file keeps the encoding it was loaded with.
    form_.SetCurrentDocument(MakeEditorDocument(document, [](const auto& d, const fs::path& path) {
      d->SaveToFile(path.string());
    }));
    const fs::path saved = dir_ / (std::string("salvo-") + c.encoding + ".xml");
    port_.AnswerSave(saved);
    form_.Click("Button11");
    // For every encoding but UTF-8 the bytes on disk differ from the memo text, which shows the
    // memo decodes the file and does not just copy it.
    if (std::string_view(c.encoding) != "UTF-8") {
      EXPECT_NE(mdfe::testsupport::ReadFile(saved), form_.MemoText()) << c.encoding << ": the file keeps its encoding";
    }
    EXPECT_EQ(form_.MemoText(), "<?xml version=\"1.0\" encoding=\"" + std::string(c.encoding) + "\"?><a>São João</a>")
        << c.encoding;
  }
}

TEST_F(EditorFormTest, SaveToAFolderThatCannotBeWrittenIsAFailure) {
  form_.Click("Button10");
  // The "falta" folder is never created, so the write fails and the save counts as failed.
  port_.AnswerSave(dir_ / "falta" / "salvo.xml");
  form_.Click("Button11");
  EXPECT_EQ(form_.LogLines().back(),
            "14/12/2026 15:30:45 - Erro ao tentar Salvar o Manifesto Eletrônico de Documento Fiscal!");
  EXPECT_TRUE(form_.BrowserPath().empty());
}

// The proposed name has one-second resolution, so two saves within the same second propose the
// same name.
TEST_F(EditorFormTest, TwoSavesInOneSecondProposeTheSameName) {
  port_.AnswerSave(std::nullopt);
  port_.AnswerSave(std::nullopt);
  form_.SaveDocument();
  form_.SaveDocument();
  ASSERT_EQ(port_.SaveRequests().size(), 2u);
  EXPECT_EQ(port_.SaveRequests()[0].proposedName, port_.SaveRequests()[1].proposedName);
}

TEST_F(EditorFormTest, ProposedNameCarriesTheWeekdayAndNoYear) {
  struct Case {
    sv::TDateTime when;
    const char* name;
  };
  const Case cases[] = {
      {sv::TDateTime::Encode(2026, 12, 15, 8, 5, 9), "1512terça-feira080509-Teste.xml"},
      {sv::TDateTime::Encode(2026, 12, 19, 23, 59, 59), "1912sábado235959-Teste.xml"},
      {sv::TDateTime::Encode(2027, 1, 3, 0, 0, 0), "0301domingo000000-Teste.xml"},
  };
  for (const Case& c : cases) {
    // Each case runs under its own fixed clock. The last case crosses into a new year and shows
    // that the year never appears in the name.
    platform::ScopedClock at(std::make_shared<platform::FixedClock>(c.when));
    port_.AnswerSave(std::nullopt);
    form_.SaveDocument();
    EXPECT_EQ(port_.SaveRequests().back().proposedName, c.name);
  }
}

// Clearing sets every grid cell to "0", empty ones included, and returns to page 1 from page 0.
// Edit boxes keep their text.
TEST_F(EditorFormTest, ClearSetsEveryCellToZeroAndLogsNothing) {
  form_.SetEditText("Edit1", "chave");
  form_.ShowPage(0);
  form_.Click("Button14");
  EXPECT_EQ(form_.CurrentPage(), 1);
  for (const ValueListGrid& grid : form_.Grids())
    for (const GridRow& row : grid.Rows()) EXPECT_EQ(row.value, u"0") << grid.Name();
  EXPECT_EQ(form_.EditText("Edit1"), "chave");
  EXPECT_TRUE(form_.LogLines().empty());
}

TEST_F(EditorFormTest, TheLogLinesOfTheTemplate) {
  form_.LogBuildFailed();
  form_.LogLoaded();
  form_.LogLoadFailed();
  ASSERT_EQ(form_.LogLines().size(), 3u);
  EXPECT_EQ(form_.LogLines()[0], "14/12/2026 15:30:45 - Erro ao tentar gerar Documento de Teste!");
  EXPECT_EQ(form_.LogLines()[1], "14/12/2026 15:30:45 - Arquivo de Documento de Teste carregado com sucesso!");
  EXPECT_EQ(form_.LogLines()[2],
            "14/12/2026 15:30:45 - Erro ao tentar carregar arquivo de Documento de Teste! Selecione a opção "
            "\"Validar\" para mais informações");
}

// Four hundred milliseconds past midnight the time part is left out, and the line carries only the
// date.
TEST_F(EditorFormTest, ALineInTheFirstSecondAfterMidnightCarriesTheDateAlone) {
  platform::ScopedClock midnight(std::make_shared<platform::FixedClock>(
      sv::TDateTime::Encode(2026, 12, 15, 0, 0, 0, 400)));
  form_.LogLoaded();
  EXPECT_EQ(form_.LogLines().back(), "15/12/2026 - Arquivo de Documento de Teste carregado com sucesso!");
}

// An exception from a handler becomes one Error message at the port, and nothing is logged.
// Clicking a button the definition lacks throws out_of_range instead.
TEST_F(EditorFormTest, AnErrorThatEscapesAnActionGoesToTheErrorBox) {
  form_.Click("Button7");
  ASSERT_EQ(port_.Messages().size(), 1u);
  EXPECT_EQ(port_.Messages()[0].kind, platform::MessageKind::Error);
  EXPECT_EQ(port_.Messages()[0].text, "'x' is not a valid date and time");
  EXPECT_TRUE(form_.LogLines().empty());
  EXPECT_THROW(form_.Click("Button99"), std::out_of_range);
}

// saveTexts replaces only the wording of the save lines.
TEST_F(EditorFormTest, TheOtherSaveTexts) {
  EditorDefinition d = SmallDefinition();
  d.saveTexts = NotaFiscalSaveTexts();
  EditorForm form(std::move(d));
  form.AttachPort(&port_);
  port_.AnswerSave(dir_ / "n.xml");
  form.SaveDocument();
  EXPECT_EQ(form.LogLines().back(), "14/12/2026 15:30:45 - Erro ao tentar Salvar Nota Fiscal Eletronica!");
}

TEST_F(EditorFormTest, DialogsCarryTheDefinitionsFiltersAndStartFolders) {
  EditorDefinition d = SmallDefinition();
  d.saveDialog = {"Arquivos XML (*.xml)|*.xml", ".xml", dir_.string(), "Salvar o pedido"};
  EditorForm form(std::move(d));
  form.AttachPort(&port_);
  port_.AnswerSave(std::nullopt);
  form.SaveDocument();
  ASSERT_EQ(port_.SaveRequests().size(), 1u);
  EXPECT_EQ(port_.SaveRequests()[0].options.filter, "Arquivos XML (*.xml)|*.xml");
  EXPECT_EQ(port_.SaveRequests()[0].options.defaultExtension, ".xml");
  EXPECT_EQ(port_.SaveRequests()[0].options.startFolder, dir_.string());
  EXPECT_EQ(port_.SaveRequests()[0].options.title, "Salvar o pedido");
}

// The files were written out of order, yet the list comes back sorted by name, and the "pasta"
// subfolder is left out.
TEST_F(EditorFormTest, FolderTreeDrivesItsFileListAndTheProgressBarSteps) {
  for (const char* name : {"b.xml", "a.xml", "c.txt"}) mdfe::testsupport::WriteFile(dir_ / name, "x");
  fs::create_directories(dir_ / "pasta");
  form_.SetFolder("DirectoryListBox1", dir_);
  FileListState& list = form_.FileListByName("FileListBox1");
  EXPECT_EQ(list.Files(), (std::vector<std::string>{"a.xml", "b.xml", "c.txt"}));
  list.Select(0);
  list.Select(2);
  EXPECT_EQ(list.SelectedCount(), 2u);
  // Selected paths are the folder joined with each selected name, in list order.
  EXPECT_EQ(list.SelectedPaths(), (std::vector<fs::path>{dir_ / "a.xml", dir_ / "c.txt"}));

  form_.SetProgress("ProgressBar1", ProgressState{0, 3, 0, 1});
  // Four steps of 1 against a maximum of 3 stop at 3, so the position never passes the maximum.
  for (int i = 0; i < 4; ++i) form_.StepProgress("ProgressBar1");
  EXPECT_EQ(form_.ProgressByName("ProgressBar1").position, 3);
}

// A program whose Button2Click and Button5Click are its own, as the batch
// builder's are ("Assinar arquivos selecionados", "Gerar Lote dos arquivos
// Assinados"), and which binds the template's clear under another name.
EditorDefinition OwnHandlersDefinition() {
  // Both clear buttons are bound to the plain name "Button14Click" rather than kClearHandler, so
  // they run the handler the program registers.
  EditorDefinition d;
  d.title = "Mensagem de envio de lote de MDF-e";
  d.pages = {Page("Envio", {Grid("ValueListEditor76", {{u"versao", u"3.00"}, {u"idLote", u"1"}}),
                            Button("Button2", "Assinar arquivos selecionados", "Button2Click"),
                            Button("Button5", "Gerar Lote dos arquivos Assinados", "Button5Click"),
                            Button("Button14", "Limpar Campos", "Button14Click")}),
             Page("Retorno", {Grid("ValueListEditor1", {{u"cStat", u""}}),
                              Button("Button4", "Limpar Campos", "Button14Click")})};
  return d;
}

class OwnHandlersForm : public EditorForm {
public:
  OwnHandlersForm() : EditorForm(OwnHandlersDefinition()) {
    // Log puts the timestamp in front of the text as given, so " - assinados" reads as time, a
    // dash, then the word.
    RegisterHandler("Button2Click", [this] { Log(" - assinados"); });
    RegisterHandler("Button5Click", [this] { Log(" - lote"); });
    RegisterHandler("Button14Click", [this] { ClearFields(); });
  }
};

TEST(OwnHandlers, TheProgramsButton2ClickAndButton5ClickRunNotTheTemplates) {
  testsupport::TestClock clock;
  ScriptedFormPort port;  // an unscripted save dialog would fail the test
  OwnHandlersForm form;
  form.AttachPort(&port);
  form.Click("Button2");
  form.Click("Button5");
  EXPECT_EQ(form.LogLines(), (std::vector<std::string>{"14/12/2026 15:30:45 - assinados", "14/12/2026 15:30:45 - lote"}));
  EXPECT_TRUE(port.SaveRequests().empty());
  // idLote still holds "1", so neither button ran the template's own handlers.
  EXPECT_EQ(form.GridByName("ValueListEditor76").Value(u"idLote"), u"1");

  // The template's clear, bound to the other buttons: every cell "0", the
  // request page shown, nothing logged.
  form.ShowPage(2);
  // Button4 sits on the "Retorno" page, yet clearing returns to the first page of the definition.
  form.Click("Button4");
  EXPECT_EQ(form.CurrentPage(), 1);
  EXPECT_EQ(form.GridByName("ValueListEditor76").Value(u"versao"), u"0");
  EXPECT_EQ(form.GridByName("ValueListEditor1").Value(u"cStat"), u"0");
  form.GridByName("ValueListEditor76").SetValue(u"idLote", u"7");
  form.Click("Button14");
  // The cell was set to "7" only so that this second clear has something to reset.
  EXPECT_EQ(form.GridByName("ValueListEditor76").Value(u"idLote"), u"0");
  EXPECT_EQ(form.LogLines().size(), 2u);
}

// Passing false makes a single-selection list, so selecting row 1 drops row 0.
TEST(FileListState, SingleSelectionKeepsOneRow) {
  FileListState list(false);
  const mdfe::testsupport::TempFolder folder("file-list-");
  const fs::path& dir = folder.Path();
  for (const char* name : {"1", "2"}) mdfe::testsupport::WriteFile(dir / name, "x");
  list.SetFolder(dir);
  list.Select(0);
  list.Select(1);
  EXPECT_EQ(list.SelectedCount(), 1u);
  EXPECT_TRUE(list.Selected(1));
  // A folder that does not exist leaves the list empty and throws nothing.
  list.SetFolder(dir / "falta");
  EXPECT_TRUE(list.Files().empty());
}

}  // namespace
}  // namespace mdfe::editor
