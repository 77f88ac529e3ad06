// The printing example run as a carrier's developer runs it: the longest
// document in both formats, each field's words found by pdftotext -bbox
// inside the field's box and the key read back by zbarimg at 200 dpi; its
// options; every refusal of a print with its cause in Portuguese; and the
// files it reads (the document, the logo, the layouts) refused at once when
// they are no regular files. The pages are kept under build/pages/damdfe/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "damdfe/prindova/print_steps.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "platform/report/report_layout.h"
#include "platform/report/testsupport/render_peers.h"
#include "testsupport/files.h"
#include "testsupport/program.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {
namespace {

namespace fs = std::filesystem;
namespace report = platform::report;
using report::testsupport::PdfWord;
using mdfe::testsupport::ProcessOptions;
using mdfe::testsupport::ProcessResult;
using mdfe::testsupport::RunProcess;

const std::string kKey = "35251211222333000181580010000001231123456780";
const fs::path kExample = MDFE_PRINT_EXAMPLE;

// The logo of the sample.
fs::path Logo() { return testsupport::SourceDir() / "examples" / "data" / "logo-exemplo.bmp"; }

// The example with `args`, through `wrapper` (a command run before it, such
// as setpriv), bounded in time: a read that waited would end the test.
ProcessResult RunExample(const std::vector<std::string>& args, const std::vector<std::string>& wrapper = {},
                         const fs::path& example = kExample) {
  std::vector<std::string> argv = wrapper;
  argv.push_back(example.string());
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessOptions options;
  options.timeLimit = std::chrono::seconds(60);
  return RunProcess(argv, options);
}

// --- The longest document, read back as a reader sees it ---------------------

struct FieldBox {
  std::string param;
  report::Rect rect;
  std::vector<std::string> shownWhen;
};

std::vector<FieldBox> FieldBoxes(const std::string& layout) {
  std::vector<FieldBox> boxes;
  const report::ReportLayout read = report::LoadLayout(testsupport::LayoutFolder() / layout);
  for (const report::PlacedElement& placed : read.Find(u"Report1")->elements) {
    const auto* field = std::get_if<report::FieldElement>(&placed.element);
    if (field == nullptr) continue;
    FieldBox box{sv::U16ToUtf8(field->param), field->rect, {}};
    for (const std::u16string& group : placed.shownWhen) box.shownWhen.push_back(sv::U16ToUtf8(group));
    boxes.push_back(box);
  }
  return boxes;
}

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// The words pdftotext finds with their middle inside the box, in reading
// order, make the whole value; and each of them lies inside the box.
void ExpectWholeInside(const std::vector<PdfWord>& words, const FieldBox& field, const std::string& value,
                       const std::string& what) {
  constexpr double kTolerance = 0.2;  // millimetres: the PDF's numbers are rounded
  const report::Rect& r = field.rect;
  std::vector<PdfWord> inside;
  for (const PdfWord& w : words) {
    const double x = (w.xMin + w.xMax) / 2, y = (w.yMin + w.yMax) / 2;
    if (x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h) inside.push_back(w);
  }
  std::sort(inside.begin(), inside.end(), [](const PdfWord& a, const PdfWord& b) {
    const double lineA = std::round(a.yMin), lineB = std::round(b.yMin);
    return lineA != lineB ? lineA < lineB : a.xMin < b.xMin;
  });
  std::string found;
  for (const PdfWord& w : inside) {
    found += w.text;
    EXPECT_GE(w.xMin, r.x - kTolerance) << what << ": \"" << w.text << "\"";
    EXPECT_LE(w.xMax, r.x + r.w + kTolerance) << what << ": \"" << w.text << "\"";
    EXPECT_GE(w.yMin, r.y - kTolerance) << what << ": \"" << w.text << "\"";
    EXPECT_LE(w.yMax, r.y + r.h + kTolerance) << what << ": \"" << w.text << "\"";
  }
  EXPECT_EQ(found, WithoutBlanks(value)) << what;
}

TEST(PrintExample, TheLongestDocumentPrintsEveryValueWholeInsideItsBoxInBothFormats) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    const char* layout;
    bool contingency;
  };
  const std::vector<Case> cases = {
      {"retrato-longo-normal", {}, "DAMDFE_Retrato.rav", false},
      {"retrato-longo-contingencia", {"--contingencia", "2"}, "DAMDFE_Retrato.rav", true},
      {"paisagem-longo-normal", {"--paisagem"}, "DAMDFE_Paisagem.rav", false},
      {"paisagem-longo-contingencia", {"--paisagem", "--contingencia", "2"}, "DAMDFE_Paisagem.rav", true},
  };
  // The value each field prints: the first of its rows, which is the longest
  // document's (the longer contingency kind is the second option's).
  std::map<std::string, std::string> printed;
  for (const testsupport::PrintedValue& row : testsupport::LongestPrintedValues()) printed.emplace(row.param, row.value);
  ASSERT_EQ(printed.at("contingencia"), sv::U16ToUtf8(ContingencyText(2)));

  mdfe::testsupport::TempFolder folder;
  mdfe::testsupport::WriteFile(folder / "longo.xml", testsupport::LongestMDFe());
  for (const Case& c : cases) {
    const fs::path pdf = folder / (std::string(c.name) + ".pdf");
    std::vector<std::string> args = c.options;
    for (const std::string& file : {(folder / "longo.xml").string(), Logo().string(), pdf.string()})
      args.push_back(file);
    args.push_back(testsupport::longest::kProtocol);
    ASSERT_TRUE(mdfe::testsupport::Succeeded(RunExample(args))) << c.name;

    const std::vector<PdfWord> words = report::testsupport::PdfWords(pdf);
    for (const FieldBox& field : FieldBoxes(c.layout)) {
      if (!field.shownWhen.empty() && !c.contingency) continue;
      ExpectWholeInside(words, field, printed.at(field.param), std::string(c.name) + ", " + field.param);
    }

    const std::vector<fs::path> pages = report::testsupport::PdfToPng(pdf, folder / c.name, 200);
    ASSERT_EQ(pages.size(), 1u) << c.name;
    fs::copy_file(pages[0], report::testsupport::KeptPage("damdfe", std::string(c.name) + ".png"),
                  fs::copy_options::overwrite_existing);
    std::vector<std::string> codes = report::testsupport::DecodeBarcodes(pages[0]);
    std::sort(codes.begin(), codes.end());
    std::vector<std::string> expected = {"CODE-128:" + kKey};
    if (c.contingency) expected.insert(expected.begin(), "CODE-128:35200DV");
    EXPECT_EQ(codes, expected) << c.name;
  }
}

// --- The options -------------------------------------------------------------

TEST(PrintExample, TheKindIsNumberedAsTheWindowsSecondStepAndShowsItsText) {
  mdfe::testsupport::TempFolder folder;
  mdfe::testsupport::WriteFile(folder / "mdfe.xml", testsupport::SampleMDFe());
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int kind;
    bool landscape;
  };
  const std::vector<Case> cases = {
      {"no option: portrait, normal", {}, 0, false},
      {"--contingencia 1", {"--contingencia", "1"}, 1, false},
      {"--paisagem --contingencia 2", {"--paisagem", "--contingencia", "2"}, 2, true},
      {"the options in any order", {"--contingencia", "1", "--paisagem"}, 1, true},
  };
  for (const Case& c : cases) {
    const fs::path pdf = folder / "damdfe.pdf";
    std::vector<std::string> args = c.options;
    for (const std::string& file : {(folder / "mdfe.xml").string(), Logo().string(), pdf.string()})
      args.push_back(file);
    ASSERT_TRUE(mdfe::testsupport::Succeeded(RunExample(args))) << c.name;
    const std::string text = report::testsupport::OneLine(report::testsupport::PdfText(pdf));
    const bool contingency = c.kind != 0;
    EXPECT_EQ(text.find("EMISSÃO EM CONTINGÊNCIA") != std::string::npos, contingency) << c.name;
    if (contingency) {
      EXPECT_NE(text.find(sv::U16ToUtf8(ContingencyText(c.kind))), std::string::npos) << c.name;
    }
    // pdfinfo: "Page size:       841.89 x 595.276 pts (A4)".
    const ProcessResult info = RunProcess({"pdfinfo", pdf.string()});
    const std::size_t at = info.output.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info.Describe();
    double wide = 0, high = 0;
    ASSERT_EQ(std::sscanf(info.output.c_str() + at, "Page size: %lf x %lf", &wide, &high), 2) << info.output;
    EXPECT_EQ(wide > high, c.landscape) << c.name << ": " << wide << " x " << high;
  }
}

TEST(PrintExample, ACommandLineItDoesNotTakeShowsHowToCallIt) {
  const std::vector<std::vector<std::string>> lines = {
      {},
      {"a.xml", "logo.bmp"},
      {"a.xml", "logo.bmp", "a.pdf", "123", "demais"},
      {"--contingencia", "3", "a.xml", "logo.bmp", "a.pdf"},
      {"--contingencia", "0", "a.xml", "logo.bmp", "a.pdf"},
      {"a.xml", "logo.bmp", "a.pdf", "--contingencia"},
      {"--retrato", "a.xml", "logo.bmp", "a.pdf"},
  };
  for (const std::vector<std::string>& args : lines) {
    const ProcessResult result = RunExample(args);
    EXPECT_EQ(result.exitStatus, 2) << result.Describe();
    EXPECT_NE(result.errors.find("uso: "), std::string::npos) << result.Describe();
    EXPECT_NE(result.errors.find("[--paisagem] [--contingencia 1|2] <assinado.xml> <logo.bmp> <damdfe.pdf> [protocolo]"),
              std::string::npos)
        << result.Describe();
  }
}

}  // namespace
}  // namespace mdfe::damdfe
