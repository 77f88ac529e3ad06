// The printing window's three buttons, headless: the two open dialogs with
// their settings, cancelled and confirmed; the print button's two refusals;
// prints through a recording report project; a failed print in a message
// box; and the state "nothing chosen yet", which no file in the current
// folder stands in for.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "damdfe/prindova/prindova_definition.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "damdfe/prindova/tform1.h"
#include "editor/template/testsupport/program_suites.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::prindova {
namespace {

namespace fs = std::filesystem;
using damdfe::testsupport::PrintHost;
using damdfe::testsupport::ProjectCalls;
using damdfe::testsupport::RecordingProjects;
using platform::MessageKind;

using editor::testsupport::ProgramTest;
// Runs the shared program suites on this window, built with a recording project so that no real
// report is printed.
INSTANTIATE_TEST_SUITE_P(Prindova, ProgramTest,
                         ::testing::Values(editor::testsupport::DescribeProgram(
                             "prindova", "damdfe/prindova",
                             [] { return std::make_unique<TForm1>(RecordingProjects(std::make_shared<ProjectCalls>())); })),
                         editor::testsupport::CaseName);

// The print button shows these as Information messages before any project call is made.
const std::string kXmlRefusal = "Caminho do Arquivo XML inválido. Selecione um arquivo XML de MDFe válido";
const std::string kLogoRefusal =
    "Caminho do Arquivo BMP inválido. Selecione um arquivo BMP de logomarca do cliente válido";

// Runs a test in `folder` as the current folder, then goes back.
class InFolder {
public:
  // The previous folder is kept and restored in the destructor; copying is deleted so it is
  // restored once only.
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

private:
  fs::path previous_;
};

// The window's form in a host folder holding both layouts (unless a test
// asks otherwise), printing through a recording project.
class PrindovaForm {
public:
  // The host's flags choose which layouts it holds; the document and a two-byte logo file are
  // written so that a choice of them exists on disk.
  explicit PrindovaForm(bool portrait = true, bool landscape = true) : host(portrait, landscape) {
    // Attached before any click, so the dialogs' answers and every message box go through the
    // scripted port.
    form.AttachPort(&port);
    mdfe::testsupport::WriteFile(host / "mdfe.xml", damdfe::testsupport::SampleMDFe());
    mdfe::testsupport::WriteFile(host / "logo.bmp", "BM");
  }
  // Steps 3 and 4 through their dialogs.
  void ChooseFiles(const fs::path& xml, const fs::path& logo) {
    // Each answer is set just before the click whose dialog takes it.
    port.AnswerOpen(xml);
    form.Click("Button1");
    port.AnswerOpen(logo);
    form.Click("Button2");
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : port.Messages()) texts.push_back(m.text);
    return texts;
  }

  // Members start in declaration order: calls is made before form, which is handed a recording
  // project built from it.
  PrintHost host;
  std::shared_ptr<ProjectCalls> calls = std::make_shared<ProjectCalls>();
  editor::testsupport::ScriptedFormPort port;
  TForm1 form{RecordingProjects(calls)};
};

struct DialogCase {
  const char* button;
  const char* label;
  // This caption stays on the label until a file is chosen, and a cancelled dialog keeps it.
  const char* caption;  // the label's text while nothing is chosen
  FileDialogDef expected;
};

TEST(PrindovaFormTest, TheFileButtonsAskInTheProgramsFolderAndShowTheChosenPath) {
  PrindovaForm f;
  const std::string folder = f.host.Path().string();
  const DialogCase cases[] = {
      {"Button1", "Label4", "arquivo XML do DAMDFE",
       {"Arquivos XML|*.XML|Todos os arquivos|*.*", "*.XML", folder, "Selecione o XML da MDFe..."}},
      {"Button2", "Label5", "arquivo BMP da logo",
       {"Todas as imagens|*.bmp;*.jpg;*.jpeg;*.png|Bitmaps|*.bmp|Imagens JPEG|*.jpg;*.jpeg|Imagens PNG|*.png",
        ".BMP", folder, "Selecione a logomarca do cliente..."}},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.button);
    // Counted before the click, so each click is shown to open exactly one dialog.
    const std::size_t asked = f.port.OpenRequests().size();
    // nullopt answers the dialog as cancelled.
    f.port.AnswerOpen(std::nullopt);
    f.form.Click(c.button);
    ASSERT_EQ(f.port.OpenRequests().size(), asked + 1);
    const FileDialogDef& shown = f.port.OpenRequests().back().options;
    EXPECT_EQ(shown.filter, c.expected.filter);
    EXPECT_EQ(shown.defaultExtension, c.expected.defaultExtension);
    EXPECT_EQ(shown.startFolder, c.expected.startFolder);
    EXPECT_EQ(shown.title, c.expected.title);
    EXPECT_EQ(f.form.LabelText(c.label), c.caption);  // cancelled: nothing changes

    // Spaces and accents check that the label shows the path as chosen, unchanged.
    const fs::path chosen = f.host / "escolhido com acentuação.xml";
    f.port.AnswerOpen(chosen);
    f.form.Click(c.button);
    EXPECT_EQ(f.form.LabelText(c.label), chosen.string());

    f.port.AnswerOpen(std::nullopt);
    f.form.Click(c.button);
    EXPECT_EQ(f.form.LabelText(c.label), chosen.string());  // a later cancel keeps the choice
  }
  // Both buttons chose the same file in the loop, so the logo choice equals the document choice.
  const damdfe::DamdfeChoices choices = f.form.Choices();
  EXPECT_EQ(choices.xmlFile, sv::Utf8ToU16((f.host / "escolhido com acentuação.xml").string()));
  EXPECT_EQ(choices.logoFile, choices.xmlFile);
  EXPECT_TRUE(f.port.Messages().empty());
}

TEST(PrindovaFormTest, ThePrintButtonRefusesAFileNotChosenOrNotThere) {
  struct Case {
    const char* name;
    std::optional<const char*> xml, logo;  // a file of the host folder chosen in steps 3 and 4
    std::string refusal;
  };
  const Case cases[] = {
      {"nothing chosen", std::nullopt, std::nullopt, kXmlRefusal},
      {"only the logo", std::nullopt, "logo.bmp", kXmlRefusal},
      {"a document that is not there", "sumiu.xml", "logo.bmp", kXmlRefusal},
      {"no logo", "mdfe.xml", std::nullopt, kLogoRefusal},
      {"a logo that is not there", "mdfe.xml", "sumiu.bmp", kLogoRefusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case, so one case's choices never carry into the next.
    PrindovaForm f;
    if (c.xml) {
      f.port.AnswerOpen(f.host / *c.xml);
      f.form.Click("Button1");
    }
    if (c.logo) {
      f.port.AnswerOpen(f.host / *c.logo);
      f.form.Click("Button2");
    }
    f.form.Click("Button4");
    ASSERT_EQ(f.port.Messages().size(), 1u);
    EXPECT_EQ(f.port.Messages()[0].kind, MessageKind::Information);
    EXPECT_EQ(f.port.Messages()[0].text, c.refusal);
    // A refusal stops the print before the project is called at all.
    EXPECT_EQ(f.calls->made, 0);
  }
}

TEST(PrindovaFormTest, APrintTakesTheFormatTheKindAndTheProtocolOfTheSteps) {
  struct Case {
    int format, kind;
    const char* layout;
    std::string contingency;
  };
  const Case cases[] = {
      {0, 0, "DAMDFE_Retrato.rav", ""},
      {1, 1, "DAMDFE_Paisagem.rav", "DAMDFE em Contingência - impresso em decorrência de problemas técnicos"},
      {0, 2, "DAMDFE_Retrato.rav",
       "DAMDFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout + std::string(" ") + std::to_string(c.kind));
    PrindovaForm f;
    f.ChooseFiles(f.host / "mdfe.xml", f.host / "logo.bmp");
    f.form.SetRadioIndex(kFormatRadio, c.format);
    f.form.SetRadioIndex(kKindRadio, c.kind);
    // A non-ASCII character shows the protocol reaching the project unchanged, as lines[19]
    // checks.
    f.form.SetEditText(kProtocolEdit, "135250000012345 ª");
    f.form.Click("Button4");
    EXPECT_EQ(f.MessageTexts(), std::vector<std::string>{});
    ASSERT_EQ(f.calls->made, 1);
    const std::vector<std::string>& lines = f.calls->lines;
    // The recording project logs 37 lines per print; only the layout, contingency text, logo,
    // protocol and the run itself are checked by index.
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[1], "ProjectFile=" + (f.host / c.layout).string());
    EXPECT_EQ(lines[7], "contingencia=" + c.contingency);
    EXPECT_EQ(lines[18], "pFoto=" + (f.host / "logo.bmp").string());
    EXPECT_EQ(lines[19], "NUM_PROTOCOLO=135250000012345 ª");
    EXPECT_EQ(lines[34], "ExecuteReport(Report1)");
  }
}

TEST(PrindovaFormTest, AFailedPrintShowsItsErrorTextInAMessageBox) {
  struct Case {
    const char* name;
    bool portrait, landscape;
    const char* document;  // the text of the chosen MDF-e file; nullptr: the sample
    bool engineFails;
    std::string shown;
  };
  // Only the message's start is compared, so the cause after "Verifique: " in the "no MDF-e" case
  // is left open.
  const Case cases[] = {
      {"no portrait layout", false, true, nullptr, false, "-3 ERRO: Arquivo DAMDFE_Retrato.rav inexistente. Verifique."},
      {"no landscape layout", true, false, nullptr, false,
       "-4 ERRO: Arquivo DAMDFE_Paisagem.rav inexistente. Verifique."},
      {"no MDF-e", true, true, "<nota/>", false, "-1 ERRO: Erro durante o processo de Impressão do DAMDFE. Verifique: "},
      {"the report engine fails", true, true, nullptr, true,
       "-1 ERRO: Erro durante o processo de Impressão do DAMDFE. Verifique: sem impressora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrindovaForm f(c.portrait, c.landscape);
    if (c.document != nullptr) mdfe::testsupport::WriteFile(f.host / "mdfe.xml", c.document);
    // The thrown text becomes the cause after "Verifique: " in the error box.
    if (c.engineFails) f.calls->failure = [] { throw std::runtime_error("sem impressora"); };
    f.ChooseFiles(f.host / "mdfe.xml", f.host / "logo.bmp");
    f.form.Click("Button4");
    ASSERT_EQ(f.port.Messages().size(), 1u);
    EXPECT_EQ(f.port.Messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(f.port.Messages()[0].text.starts_with(c.shown)) << f.port.Messages()[0].text;
  }
}

TEST(PrindovaFormTest, FilesNamedLikeTheCaptionsInTheCurrentFolderAreNeverTheChoice) {
  PrindovaForm f;
  // Files named exactly like the captions must not count as a choice, even in the current folder.
  mdfe::testsupport::WriteFile(f.host / "arquivo XML do DAMDFE", damdfe::testsupport::SampleMDFe());
  mdfe::testsupport::WriteFile(f.host / "arquivo BMP da logo", "BM");
  InFolder here(f.host.Path());
  EXPECT_EQ(f.form.LabelText(kXmlLabel), "arquivo XML do DAMDFE");
  EXPECT_EQ(f.form.LabelText(kLogoLabel), "arquivo BMP da logo");

  // The first press refuses the document; after one is chosen, the second press refuses the logo,
  // giving two messages and no print.
  f.form.Click("Button4");
  f.port.AnswerOpen(f.host / "mdfe.xml");
  f.form.Click("Button1");
  f.form.Click("Button4");
  EXPECT_EQ(f.MessageTexts(), (std::vector<std::string>{kXmlRefusal, kLogoRefusal}));
  EXPECT_EQ(f.calls->made, 0);
}

}  // namespace
}  // namespace mdfe::editor::prindova
