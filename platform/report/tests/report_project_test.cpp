// The report project: opening its file, choosing a report by name, the
// parameters it hands to its output.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/report/report_error.h"
#include "platform/report/rv_project.h"
#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform::report {
namespace {

using testsupport::ErrorOf;

// Keeps every page it is given.
class KeptPages final : public ReportOutput {
public:
  // Copies each page, so a test can read the pages in the order ExecuteReport printed them; the
  // fixture shares this object with the project through output_.
  void Print(const ReportPage& page) override { pages.push_back(page); }
  std::vector<ReportPage> pages;
};

// Two reports: Report1 holds only a field filled from parameter nMDF and has no orientation
// attribute, which the first test expects to print portrait; Report2 holds a fixed text and asks
// for landscape.
const char kLayout[] = R"(<layout>
  <report name="Report1"><field x="0" y="0" w="10" h="5" param="nMDF"/></report>
  <report name="Report2" orientation="landscape"><text x="0" y="0" w="10" h="5">dois</text></report>
</layout>)";

class ReportProjectTest : public ::testing::Test {
protected:
  // The layout is written before the project is pointed at it, so any later Open finds the file in
  // place; the path goes to UTF-16 because SetProjectFile takes a u16string.
  ReportProjectTest() {
    testsupport::WriteFile(file_, kLayout);
    project_.SetProjectFile(sv::Utf8ToU16(file_.string()));
  }
  // Takes the first item of a page as a PageText; at() throws on a missing page or item and
  // std::get throws when the item holds another alternative, so a wrong page fails the test
  // instead of reading past the end.
  std::u16string FirstText(std::size_t page) const { return std::get<PageText>(output_->pages.at(page).items.at(0)).text; }

  testsupport::TempFolder folder_;
  // Declared after folder_, since members initialise in declaration order and the folder must
  // exist to build this path.
  std::filesystem::path file_ = folder_ / "DAMDFE_Retrato.rav";
  std::shared_ptr<KeptPages> output_ = std::make_shared<KeptPages>();
  // output_ is declared above, so the project is built with an output that already exists and
  // keeps sharing it with the fixture.
  TRvProject project_{output_};
};

// Setting nMDF twice keeps only "123"; each ExecuteReport appends one page to the shared output,
// so page 0 comes from Report1 and page 1 from Report2.
TEST_F(ReportProjectTest, ExecutesTheNamedReportWithTheParametersSetLastValueWins) {
  project_.SetParam(u"nMDF", u"1");
  project_.SetParam(u"nMDF", u"123");
  project_.ExecuteReport(u"Report1");
  project_.ExecuteReport(u"Report2");
  ASSERT_EQ(output_->pages.size(), 2u);
  EXPECT_EQ(FirstText(0), u"123");
  EXPECT_FALSE(output_->pages[0].landscape);
  EXPECT_EQ(FirstText(1), u"dois");
  EXPECT_TRUE(output_->pages[1].landscape);
}

// The first print still uses the old field layout, filled with the empty nMDF, although the file
// was rewritten after Open; only after Close does the next print read the file again and show
// "novo".
TEST_F(ReportProjectTest, ReadsItsFileOnceUntilClosed) {
  project_.SetParam(u"nMDF", u"");
  project_.Open();
  testsupport::WriteFile(file_, "<layout><report name=\"Report1\"><text x=\"0\" y=\"0\" w=\"1\" h=\"1\">novo</text></report></layout>");
  project_.Open();  // already open: the file is not read again
  project_.ExecuteReport(u"Report1");
  project_.Close();
  project_.ExecuteReport(u"Report1");  // opens again
  ASSERT_EQ(output_->pages.size(), 2u);
  EXPECT_EQ(FirstText(0), u"");
  EXPECT_EQ(FirstText(1), u"novo");
}

// SetProjectFile on a project that is already open makes the next print read the new file without
// a Close, so Report1 now comes out landscape.
TEST_F(ReportProjectTest, AnotherProjectFileIsReadOnTheNextOpen) {
  project_.Open();
  const std::filesystem::path other = folder_ / "DAMDFE_Paisagem.rav";
  testsupport::WriteFile(other, "<layout><report name=\"Report1\" orientation=\"landscape\"/></layout>");
  project_.SetProjectFile(sv::Utf8ToU16(other.string()));
  project_.ExecuteReport(u"Report1");
  ASSERT_EQ(output_->pages.size(), 1u);
  EXPECT_TRUE(output_->pages[0].landscape);
}

// Each case throws ReportError with a message naming what was absent, and none of them prints a
// page, as the last check confirms.
TEST_F(ReportProjectTest, FailuresSayWhatWasMissing) {
  EXPECT_EQ(ErrorOf<ReportError>([&] { project_.ExecuteReport(u"Report9"); }),
            "O relatório \"Report9\" não está no layout " + file_.string() + ".");

  // A project given no layout file fails before it reads anything.
  TRvProject unnamed(output_);
  EXPECT_EQ(ErrorOf<ReportError>([&] { unnamed.ExecuteReport(u"Report1"); }),
            "Nenhum arquivo de layout foi indicado ao projeto do relatório.");

  // A parameter the report shows and the print never set would print empty.
  project_.SetParam(u"NMDF", u"123");
  // Parameter names are matched with their case: NMDF does not satisfy the field's nMDF, and the
  // failure is reported against the layout file.
  EXPECT_EQ(ErrorOf<ReportError>([&] { project_.ExecuteReport(u"Report1"); }),
            "O layout " + file_.string() +
                " não é um layout de relatório: <field> nomeia o parâmetro \"nMDF\", que a impressão não define");

  // This layout stops after the opening report tag, so it cannot be parsed; only the part of the
  // message naming the file and the XML failure is checked.
  TRvProject broken(output_);
  testsupport::WriteFile(folder_ / "quebrado.rav", "<layout><report name=\"Report1\">");
  broken.SetProjectFile(sv::Utf8ToU16((folder_ / "quebrado.rav").string()));
  EXPECT_NE(ErrorOf<ReportError>([&] { broken.ExecuteReport(u"Report1"); }).find("quebrado.rav não pôde ser lido como XML"),
            std::string::npos);
  // Not one of the four failures reached the output.
  EXPECT_TRUE(output_->pages.empty());
}

// Each project the factory makes has its own file and parameters but prints to the same output, so
// two runs leave the pages "7" and then "8".
TEST_F(ReportProjectTest, TheFactoryMakesProjectsPrintingToItsOutput) {
  const ReportProjectFactory make = ProjectsPrintingTo(output_);
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<ReportProject> project = make();
    project->SetProjectFile(sv::Utf8ToU16(file_.string()));
    project->SetParam(u"nMDF", i == 0 ? u"7" : u"8");
    project->ExecuteReport(u"Report1");
  }
  ASSERT_EQ(output_->pages.size(), 2u);
  EXPECT_EQ(FirstText(0), u"7");
  EXPECT_EQ(FirstText(1), u"8");
}

}  // namespace
}  // namespace mdfe::platform::report
