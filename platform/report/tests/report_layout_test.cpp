// Layout files: what each element reads as, how groups and parameters fill a
// page, and the faults a layout file can hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/report/code128.h"
#include "platform/report/report_error.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_page.h"
#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace mdfe::platform::report {
namespace {

using testsupport::ErrorOf;

const char kEveryElement[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout>
  <!-- one of each -->
  <report name="Report1" page="A4" orientation="landscape">
    <box x="10" y="20" w="30" h="40" line="0.5" fill="#0a0B0c"/>
    <line x1="1" y1="2" x2="3" y2="4.5" width="0.1"/>
    <text x="5" y="6" w="7" h="8" font="DejaVu Serif" size="12.5" weight="bold" align="right" valign="bottom" wrap="yes">Emissão &amp; série</text>
    <field x="1" y="1" w="2" h="2" param="Nome"/>
    <image x="0" y="0" w="50" h="25" param="pFoto"/>
    <barcode x="0" y="30" w="80" h="10" param="barra" type="code128"/>
    <group param="contingencia">
      <field x="1" y="50" w="2" h="2" param="dados"/>
      <group param="extra"><text x="0" y="0" w="1" h="1">dentro</text></group>
    </group>
  </report>
  <report name="Outro"/>
</layout>)";

ReportLayout Parse(const std::string& text) { return ParseLayout(text, "teste.rav"); }

TEST(ReportLayout, ReadsEveryElementWithItsAttributes) {
  const ReportLayout layout = Parse(kEveryElement);
  ASSERT_EQ(layout.reports.size(), 2u);
  const Report* report = layout.Find(u"Report1");
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->landscape);
  EXPECT_EQ(report->width, 297);
  EXPECT_EQ(report->height, 210);
  ASSERT_EQ(report->elements.size(), 8u);

  const auto& box = std::get<BoxElement>(report->elements[0].element);
  EXPECT_EQ(box.rect.x, 10);
  EXPECT_EQ(box.rect.h, 40);
  EXPECT_EQ(box.line, 0.5);
  EXPECT_EQ(box.fill, (Color{10, 11, 12}));

  const auto& line = std::get<LineElement>(report->elements[1].element);
  EXPECT_EQ(line.y2, 4.5);
  EXPECT_EQ(line.width, 0.1);

  const auto& text = std::get<TextElement>(report->elements[2].element);
  EXPECT_EQ(text.text, u"Emissão & série");
  EXPECT_EQ(text.style.family, u"DejaVu Serif");
  EXPECT_EQ(text.style.size, 12.5);
  EXPECT_TRUE(text.style.bold);
  EXPECT_EQ(text.style.align, HAlign::Right);
  EXPECT_EQ(text.style.valign, VAlign::Bottom);
  EXPECT_TRUE(text.style.wrap);

  const auto& field = std::get<FieldElement>(report->elements[3].element);
  EXPECT_EQ(field.param, u"Nome");
  EXPECT_EQ(field.style.family, u"DejaVu Sans");
  EXPECT_EQ(field.style.size, 8);
  EXPECT_FALSE(field.style.bold);
  EXPECT_EQ(field.style.align, HAlign::Left);
  EXPECT_FALSE(field.style.wrap);

  EXPECT_EQ(std::get<ImageElement>(report->elements[4].element).param, u"pFoto");
  EXPECT_EQ(std::get<BarcodeElement>(report->elements[5].element).param, u"barra");

  EXPECT_TRUE(report->elements[5].shownWhen.empty());
  EXPECT_EQ(report->elements[6].shownWhen, std::vector<std::u16string>{u"contingencia"});
  EXPECT_EQ(report->elements[7].shownWhen, (std::vector<std::u16string>{u"contingencia", u"extra"}));

  const Report* other = layout.Find(u"Outro");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->landscape);
  EXPECT_EQ(other->width, 210);
  EXPECT_TRUE(other->elements.empty());
  EXPECT_EQ(layout.Find(u"report1"), nullptr);  // names are exact
}

struct LayoutFault {
  const char* name;
  std::string text;
  std::string message;
};

std::string InReport(const std::string& body) {
  return "<layout><report name=\"R\">" + body + "</report></layout>";
}

TEST(ReportLayout, FaultsNameTheFileAndWhatIsWrong) {
  const std::vector<LayoutFault> faults = {
      {"not XML", "<layout><report name=\"R\"></layout>", "Layout teste.rav cannot be read: "},
      {"empty", "", "Layout teste.rav cannot be read: "},
      {"other root", "<rave/>", "Layout teste.rav is not a report layout: the root element is <rave>, not <layout>"},
      {"other child", "<layout><page/></layout>", "<layout> holds <page>, not <report>"},
      {"nameless report", "<layout><report/></layout>", "<report> needs the attribute \"name\""},
      {"two reports alike", "<layout><report name=\"R\"/><report name=\"R\"/></layout>",
       "two reports are named \"R\""},
      {"page size", "<layout><report name=\"R\" page=\"A3\"/></layout>", "page=\"A3\" is none of \"A4\""},
      {"orientation", "<layout><report name=\"R\" orientation=\"wide\"/></layout>",
       "orientation=\"wide\" is none of \"portrait\", \"landscape\""},
      {"unknown element", InReport("<circle/>"), "unknown element <circle>"},
      {"script", InReport("<script>alert(1)</script>"), "unknown element <script>"},
      {"unknown element holding others", InReport("<table><box x=\"1\" y=\"1\" w=\"1\" h=\"1\"/></table>"),
       "unknown element <table>"},
      {"unknown attribute", InReport("<box x=\"1\" y=\"1\" w=\"1\" h=\"1\" colour=\"red\"/>"),
       "<box> has an unknown attribute \"colour\""},
      {"missing coordinate", InReport("<box x=\"1\" y=\"1\" w=\"1\"/>"), "<box> needs the attribute \"h\""},
      {"not a number", InReport("<box x=\"1cm\" y=\"1\" w=\"1\" h=\"1\"/>"), "x=\"1cm\" is not a number"},
      {"negative", InReport("<line x1=\"-1\" y1=\"1\" x2=\"1\" y2=\"1\"/>"), "x1=\"-1\" is not a number"},
      {"colour", InReport("<box x=\"1\" y=\"1\" w=\"1\" h=\"1\" fill=\"#12345\"/>"), "fill=\"#12345\" is no colour"},
      {"colour digits", InReport("<box x=\"1\" y=\"1\" w=\"1\" h=\"1\" fill=\"#12345g\"/>"), "is no colour"},
      {"weight", InReport("<text x=\"1\" y=\"1\" w=\"1\" h=\"1\" weight=\"heavy\">a</text>"),
       "weight=\"heavy\" is none of \"normal\", \"bold\""},
      {"zero size", InReport("<text x=\"1\" y=\"1\" w=\"1\" h=\"1\" size=\"0\">a</text>"), "size=\"0\" prints nothing"},
      {"field without param", InReport("<field x=\"1\" y=\"1\" w=\"1\" h=\"1\"/>"),
       "<field> needs the attribute \"param\""},
      {"text with param", InReport("<text x=\"1\" y=\"1\" w=\"1\" h=\"1\" param=\"a\">a</text>"),
       "<text> has an unknown attribute \"param\""},
      {"bar code type", InReport("<barcode x=\"1\" y=\"1\" w=\"1\" h=\"1\" param=\"a\" type=\"qr\"/>"),
       "type=\"qr\" is none of \"code128\""},
      {"group without param", InReport("<group><box x=\"1\" y=\"1\" w=\"1\" h=\"1\"/></group>"),
       "<group> needs the attribute \"param\""},
      {"element inside an element", InReport("<box x=\"1\" y=\"1\" w=\"1\" h=\"1\"><line/></box>"),
       "<box> holds no elements"},
      {"loose text", InReport("texto solto"), "<report> holds loose text \"texto solto\""},
  };
  for (const LayoutFault& fault : faults) {
    const std::string message = ErrorOf<EReportError>([&] { Parse(fault.text); });
    EXPECT_NE(message.find(fault.message), std::string::npos) << fault.name << ": " << message;
    EXPECT_EQ(message.rfind("Layout teste.rav ", 0), 0u) << fault.name << ": " << message;
  }
}

TEST(ReportLayout, LoadsAFileAndNamesAMissingOne) {
  testsupport::TempFolder folder;
  testsupport::WriteFile(folder / "a.rav", kEveryElement);
  EXPECT_EQ(LoadLayout(folder / "a.rav").reports.size(), 2u);
  const std::string missing = (folder / "nenhum.rav").string();
  EXPECT_EQ(ErrorOf<EReportError>([&] { LoadLayout(missing); }),
            "Layout " + missing + " cannot be read: No such file or directory");
}

// --- Filling a report -------------------------------------------------------

ReportPage Fill(const ReportParams& params) { return FillReport(*Parse(kEveryElement).Find(u"Report1"), params); }

TEST(FillReport, GroupsShowOnlyWhenEveryParameterAroundThemIsSet) {
  struct Case {
    const char* name;
    ReportParams params;
    std::size_t items;
  };
  const ReportParams base = {{u"barra", u"123"}};
  const std::vector<Case> cases = {
      {"no contingency", base, 6},
      {"contingency set empty", {{u"barra", u"123"}, {u"contingencia", u""}}, 6},
      {"contingency", {{u"barra", u"123"}, {u"contingencia", u"x"}}, 7},
      {"inner group needs the outer one too", {{u"barra", u"123"}, {u"extra", u"x"}}, 6},
      {"both", {{u"barra", u"123"}, {u"contingencia", u"x"}, {u"extra", u"x"}}, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.params).items.size(), c.items) << c.name;
}

TEST(FillReport, FieldsAndImagesTakeTheirParametersUnsetOnesReadEmpty) {
  const ReportPage page = Fill({{u"barra", u"123"}, {u"Nome", u"Nome:João"}, {u"nome", u"outro"}});
  EXPECT_EQ(page.report, u"Report1");
  EXPECT_TRUE(page.landscape);
  EXPECT_EQ(std::get<PageText>(page.items[2]).text, u"Emissão & série");
  EXPECT_EQ(std::get<PageText>(page.items[3]).text, u"Nome:João");
  EXPECT_EQ(std::get<PageImage>(page.items[4]).path, u"");
  EXPECT_EQ(std::get<PageImage>(page.items[4]).param, u"pFoto");
  EXPECT_FALSE(std::get<PageBarcode>(page.items[5]).symbol.bars.empty());
}

TEST(FillReport, ABarCodeThatCannotBeMadeNamesItsParameter) {
  const std::string unset = ErrorOf<EReportError>([] { Fill({}); });
  EXPECT_EQ(unset, "Bar code of parameter \"barra\": Code 128 cannot be made of an empty text");
  const std::string outside = ErrorOf<EReportError>([] { Fill({{u"barra", u"中文"}}); });
  EXPECT_EQ(outside.rfind("Bar code of parameter \"barra\": Code 128 of \"中文\" cannot be made: ", 0), 0u) << outside;
}

// --- Code 128 ---------------------------------------------------------------

TEST(Code128, BarsLieInOrderInsideTheSymbolFromItsFirstToItsLastModule) {
  for (const std::string data : {"35251211222333000181580010000001231123456780", "35100DV", "Ação 1"}) {
    const Code128Symbol symbol = EncodeCode128(data);
    ASSERT_FALSE(symbol.bars.empty()) << data;
    EXPECT_DOUBLE_EQ(symbol.bars.front().x, 0) << data;  // start character
    EXPECT_DOUBLE_EQ(symbol.bars.back().x + symbol.bars.back().width, 1) << data;  // stop character
    for (std::size_t i = 1; i < symbol.bars.size(); ++i)
      EXPECT_GT(symbol.bars[i].x, symbol.bars[i - 1].x + symbol.bars[i - 1].width - 1e-9) << data;
    // Every character is three bars and three spaces of eleven modules; the stop pattern has thirteen.
    EXPECT_EQ((symbol.modules - 13) % 11, 0) << data;
  }
  // Digits pair up in code set C: 44 digits are 22 characters, with start and check 24.
  EXPECT_EQ(EncodeCode128("35251211222333000181580010000001231123456780").modules, 24 * 11 + 13);
}

TEST(Code128, DataItCannotCarryIsAnError) {
  EXPECT_EQ(ErrorOf<EReportError>([] { EncodeCode128(""); }), "Code 128 cannot be made of an empty text");
  EXPECT_NE(ErrorOf<EReportError>([] { EncodeCode128(std::string(300, '7') + "A"); }).find("cannot be made"),
            std::string::npos);
}

}  // namespace
}  // namespace mdfe::platform::report
