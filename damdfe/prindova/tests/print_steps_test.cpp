// The five steps of the printing window apart from the window: what stands
// for a file not chosen, the contingency text of each kind, and the checks of
// the print button before the print routine runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "damdfe/prindova/print_steps.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {
namespace {

using testsupport::PrintHost;
using testsupport::ProjectCalls;
using testsupport::RecordingProjects;

// The two refusals PrintChosenDamdfe gives for a missing or unusable XML or logo choice. Unlike
// the print routine's failures, they start with no number.
const std::u16string kXmlMessage = u"Caminho do Arquivo XML inválido. Selecione um arquivo XML de MDFe válido";
const std::u16string kLogoMessage =
    u"Caminho do Arquivo BMP inválido. Selecione um arquivo BMP de logomarca do cliente válido";

// Runs the test in `folder` as the current folder, then goes back.
class InFolder {
public:
  // Saves the current folder before switching, so the destructor restores it even when an ASSERT
  // ends the test early.
  explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

private:
  std::filesystem::path previous_;
};

// An unset choice shows the caption; a chosen path is shown unchanged.
TEST(PrintSteps, AFileNotChosenShowsItsCaption) {
  EXPECT_EQ(ShownPath(std::nullopt, kXmlNotChosen), u"arquivo XML do DAMDFE");
  EXPECT_EQ(ShownPath(std::nullopt, kLogoNotChosen), u"arquivo BMP da logo");
  EXPECT_EQ(ShownPath(u"/dados/mdfe.xml", kXmlNotChosen), u"/dados/mdfe.xml");
}

// Kind 0 and any index outside 0..2 (here -1 and 3) give an empty text, which the print routine
// treats as no contingency.
TEST(PrintSteps, TheContingencyTextIsTheChosenKindsTextExceptForANormalDamdfe) {
  EXPECT_EQ(ContingencyText(0), u"");
  EXPECT_EQ(ContingencyText(1), u"DAMDFE em Contingência - impresso em decorrência de problemas técnicos");
  EXPECT_EQ(ContingencyText(2),
            u"DAMDFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
  EXPECT_EQ(ContingencyText(-1), u"");
  EXPECT_EQ(ContingencyText(3), u"");
}

// Files named exactly like the captions sit in the current folder, yet an unset choice is still
// refused, so a caption is never used as a path. Once the XML choice names that file, it is found
// through its relative name, and the next refusal is the logo's.
TEST(PrintSteps, FilesNamedLikeTheCaptionsAreNeverTakenForAChoice) {
  PrintHost host;
  mdfe::testsupport::WriteFile(host / "arquivo XML do DAMDFE", testsupport::SampleMDFe());
  mdfe::testsupport::WriteFile(host / "arquivo BMP da logo", "BM");
  InFolder here(host.Path());
  auto calls = std::make_shared<ProjectCalls>();

  DamdfeChoices choices;
  EXPECT_EQ(PrintChosenDamdfe(choices, RecordingProjects(calls)), kXmlMessage);
  choices.xmlFile = u"arquivo XML do DAMDFE";  // chosen by name: then it is the user's file
  EXPECT_EQ(PrintChosenDamdfe(choices, RecordingProjects(calls)), kLogoMessage);
  EXPECT_EQ(calls->made, 0);
}

// The XML is checked before the logo, so its refusal wins when both are wrong. A missing file or a
// folder is refused just like no choice.
TEST(PrintSteps, ThePrintButtonChecksBothFilesFirst) {
  PrintHost host;
  const std::u16string xml = host.Document("mdfe.xml", testsupport::SampleMDFe());
  const std::u16string logo = host.Document("logo.bmp", "BM");
  const std::u16string gone = sv::Utf8ToU16((host / "sumiu").string());
  struct Case {
    const char* name;
    std::optional<std::u16string> xml, logo;
    std::u16string message;
  };
  const std::vector<Case> cases = {
      {"nothing chosen", std::nullopt, std::nullopt, kXmlMessage},
      {"only the logo", std::nullopt, logo, kXmlMessage},
      {"a document that is gone", gone, logo, kXmlMessage},
      {"a folder for the document", sv::Utf8ToU16(host.Path().string()), logo, kXmlMessage},
      {"no logo", xml, std::nullopt, kLogoMessage},
      {"a logo that is gone", xml, gone, kLogoMessage},
  };
  for (const Case& c : cases) {
    auto calls = std::make_shared<ProjectCalls>();
    DamdfeChoices choices;
    choices.xmlFile = c.xml;
    choices.logoFile = c.logo;
    EXPECT_EQ(PrintChosenDamdfe(choices, RecordingProjects(calls)), c.message) << c.name;
    EXPECT_EQ(calls->made, 0) << c.name;
  }
}

// Format 1 selects the landscape layout, and kind 2 passes kDamdfeKinds[2] as the contingency
// text. Indexes 1, 7, 18 and 19 follow the 37-call order of the print routine: ProjectFile,
// contingencia, pFoto and NUM_PROTOCOLO.
TEST(PrintSteps, WithBothFilesChosenThePrintRunsWithTheChoices) {
  PrintHost host;
  auto calls = std::make_shared<ProjectCalls>();
  DamdfeChoices choices;
  choices.format = 1;
  choices.kind = 2;
  choices.protocol = u"135250000012345";
  choices.xmlFile = host.Document("mdfe.xml", testsupport::SampleMDFe());
  choices.logoFile = host.Document("logo.bmp", "BM");
  EXPECT_EQ(PrintChosenDamdfe(choices, RecordingProjects(calls)), u"");
  const std::vector<std::string>& lines = calls->lines;
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[1], "ProjectFile=" + (host / "DAMDFE_Paisagem.rav").string());
  EXPECT_EQ(lines[7], "contingencia=" + sv::U16ToUtf8(kDamdfeKinds[2]));
  EXPECT_EQ(lines[18], "pFoto=" + (host / "logo.bmp").string());
  EXPECT_EQ(lines[19], "NUM_PROTOCOLO=135250000012345");
}

// PrintHost(true, false) leaves out the landscape layout, and the routine's -4 text comes back
// unchanged as the window's message.
TEST(PrintSteps, AFailedPrintIsTheMessageTheWindowShows) {
  PrintHost host(true, false);
  DamdfeChoices choices;
  choices.xmlFile = host.Document("mdfe.xml", testsupport::SampleMDFe());
  choices.logoFile = host.Document("logo.bmp", "BM");
  EXPECT_EQ(PrintChosenDamdfe(choices, RecordingProjects(std::make_shared<ProjectCalls>())),
            u"-4 ERRO: Arquivo DAMDFE_Paisagem.rav inexistente. Verifique.");
}

}  // namespace
}  // namespace mdfe::damdfe
