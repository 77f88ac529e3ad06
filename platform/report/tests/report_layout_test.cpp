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

// One of each element kind: a landscape page, a fill in mixed-case hex, an XML entity in text, a
// bar code with its explicit type, and two nested groups. The second report carries only its name,
// to show the defaults. Group contents are flattened in document order, so 6 top-level elements
// plus 2 inside groups give the 8 asserted below.
const char kEveryElement[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout>
  <!-- one of each -->
  <report name="Report1" page="A4" orientation="landscape">
    <box x="10" y="20" w="30" h="40" line="0.5" fill="#0a0B0c"/>
    <line x1="1" y1="2" x2="3" y2="4.5" width="0.1"/>
    <text x="5" y="6" w="7" h="8" font="DejaVu Serif" size="12.5" weight="bold" align="right" valign="bottom" fit="wrap">Emissão &amp; série</text>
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

// No known parameter set is passed, so any param name is accepted. "teste.rav" is only the name
// that error messages quote.
ReportLayout Parse(const std::string& text) { return ParseLayout(text, "teste.rav"); }

TEST(ReportLayout, ReadsEveryElementWithItsAttributes) {
  const ReportLayout layout = Parse(kEveryElement);
  ASSERT_EQ(layout.reports.size(), 2u);
  const Report* report = layout.Find(u"Report1");
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->landscape);
  // Landscape swaps the A4 sides: width 297 and height 210 mm, as the page is read.
  EXPECT_EQ(report->width, 297);
  EXPECT_EQ(report->height, 210);
  ASSERT_EQ(report->elements.size(), 8u);

  const auto& box = std::get<BoxElement>(report->elements[0].element);
  EXPECT_EQ(box.rect.x, 10);
  EXPECT_EQ(box.rect.h, 40);
  EXPECT_EQ(box.line, 0.5);
  // Each pair of hex digits is one byte, read regardless of case: 0a, 0B, 0c give 10, 11, 12.
  EXPECT_EQ(box.fill, (Color{10, 11, 12}));

  const auto& line = std::get<LineElement>(report->elements[1].element);
  EXPECT_EQ(line.y2, 4.5);
  EXPECT_EQ(line.width, 0.1);

  const auto& text = std::get<TextElement>(report->elements[2].element);
  // The XML reader turns "&amp;" into "&", and the accented letters come through UTF-8 intact.
  EXPECT_EQ(text.text, u"Emissão & série");
  EXPECT_EQ(text.style.family, u"DejaVu Serif");
  EXPECT_EQ(text.style.size, 12.5);
  EXPECT_TRUE(text.style.bold);
  EXPECT_EQ(text.style.align, HAlign::Right);
  EXPECT_EQ(text.style.valign, VAlign::Bottom);
  EXPECT_EQ(text.style.fit, Fit::Wrap);

  const auto& field = std::get<FieldElement>(report->elements[3].element);
  EXPECT_EQ(field.param, u"Nome");
  // The field sets no style attribute, so each value checked here is the TextStyle default.
  EXPECT_EQ(field.style.family, u"DejaVu Sans");
  EXPECT_EQ(field.style.size, 8);
  EXPECT_FALSE(field.style.bold);
  EXPECT_EQ(field.style.align, HAlign::Left);
  EXPECT_EQ(field.style.fit, Fit::Both);

  EXPECT_EQ(std::get<ImageElement>(report->elements[4].element).param, u"pFoto");
  EXPECT_EQ(std::get<BarcodeElement>(report->elements[5].element).param, u"barra");

  // The bar code stands outside any group. The field inside contingencia gets one name. The text
  // inside extra, itself inside contingencia, gets both, outermost first.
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

TEST(ReportLayout, FitSaysHowATextMaySetAndTheOlderWrapStillReads) {
  struct Case {
    const char* attribute;
    Fit fit;
  };
  // Each case adds one attribute to the same field; the empty attribute means neither fit nor wrap
  // is given, so the default Both applies.
  const std::vector<Case> cases = {
      {"", Fit::Both},
      {"fit=\"both\"", Fit::Both},
      {"fit=\"shrink\"", Fit::Shrink},
      {"fit=\"wrap\"", Fit::Wrap},
      {"wrap=\"yes\"", Fit::Both},  // lines were allowed: they still are, and the size may shrink too
      {"wrap=\"no\"", Fit::Shrink},  // one line was asked for: it still is, shrunk rather than cut
  };
  for (const Case& c : cases) {
    const std::string layout = std::string("<layout><report name=\"R\"><field x=\"0\" y=\"0\" w=\"10\" h=\"5\" ") +
                               c.attribute + " param=\"p\"/></report></layout>";
    const ReportLayout read = Parse(layout);
    // Streaming the attribute labels which case failed.
    EXPECT_EQ(std::get<FieldElement>(read.reports.at(0).elements.at(0).element).style.fit, c.fit) << c.attribute;
  }
}

// One row of the fault table: a label for failures, the layout text, and a fragment that must
// appear somewhere in the error message.
struct LayoutFault {
  const char* name;
  std::string text;
  std::string message;
};

// Wraps a body in a single report named R on the default A4 page; the orientation argument lets a
// row test landscape bounds.
std::string InReport(const std::string& body, const std::string& orientation = "portrait") {
  return "<layout><report name=\"R\" orientation=\"" + orientation + "\">" + body + "</report></layout>";
}

// The parameters the rows below are checked against.
const ParameterNames kKnown = {u"Nome", u"pFoto", u"barra", u"contingencia"};

// Rows are parsed against kKnown, so parameter checks run at parse time alongside the syntax
// checks.
TEST(ReportLayout, FaultsNameTheFileAndWhatIsWrong) {
  // Messages match as substrings, so some rows give only their tail. Bounds rows trace as sums
  // against the page: 200 + 10.5 = 210.5 > 210, 290 + 8 = 298 > 297, and in landscape 200 + 11 =
  // 211 > 210. w="1e308" is echoed as 1e+308, reformatted from the number rather than quoted. In
  // the last row the outer group's contingencia is known but the inner extra is not.
  const std::vector<LayoutFault> faults = {
      {"not XML", "<layout><report name=\"R\"></layout>", "O layout teste.rav não pôde ser lido como XML: "},
      {"empty", "", "O layout teste.rav não pôde ser lido como XML: "},
      {"other root", "<rave/>",
       "O layout teste.rav não é um layout de relatório: o elemento raiz é <rave>, não <layout>"},
      {"other child", "<layout><page/></layout>", "<layout> contém <page>, não <report>"},
      {"nameless report", "<layout><report/></layout>", "<report> precisa do atributo \"name\""},
      {"two reports alike", "<layout><report name=\"R\"/><report name=\"R\"/></layout>",
       "dois relatórios se chamam \"R\""},
      {"page size", "<layout><report name=\"R\" page=\"A3\"/></layout>", "page=\"A3\" não é nenhum de \"A4\""},
      {"orientation", "<layout><report name=\"R\" orientation=\"wide\"/></layout>",
       "orientation=\"wide\" não é nenhum de \"portrait\", \"landscape\""},
      {"unknown element", InReport("<circle/>"), "elemento desconhecido <circle>"},
      {"script", InReport("<script>alert(1)</script>"), "elemento desconhecido <script>"},
      {"unknown element holding others", InReport("<table><box x=\"1\" y=\"1\" w=\"1\" h=\"1\"/></table>"),
       "elemento desconhecido <table>"},
      {"unknown attribute", InReport("<box x=\"1\" y=\"1\" w=\"1\" h=\"1\" colour=\"red\"/>"),
       "<box> tem o atributo desconhecido \"colour\""},
      {"missing coordinate", InReport("<box x=\"1\" y=\"1\" w=\"1\"/>"), "<box> precisa do atributo \"h\""},
      {"not a number", InReport("<box x=\"1cm\" y=\"1\" w=\"1\" h=\"1\"/>"),
       "<box> x=\"1cm\" não é um número de milímetros ou pontos"},
      {"negative", InReport("<line x1=\"-1\" y1=\"1\" x2=\"1\" y2=\"1\"/>"), "x1=\"-1\" não é um número"},
      {"infinite", InReport("<box x=\"1\" y=\"1\" w=\"inf\" h=\"1\"/>"), "w=\"inf\" não é um número"},
      {"not a number at all", InReport("<text x=\"1\" y=\"1\" w=\"1\" h=\"1\" size=\"nan\">a</text>"),
       "size=\"nan\" não é um número"},
      {"colour", InReport("<box x=\"1\" y=\"1\" w=\"1\" h=\"1\" fill=\"#12345\"/>"),
       "fill=\"#12345\" não é uma cor"},
      {"colour digits", InReport("<box x=\"1\" y=\"1\" w=\"1\" h=\"1\" fill=\"#12345g\"/>"), "não é uma cor"},
      {"weight", InReport("<text x=\"1\" y=\"1\" w=\"1\" h=\"1\" weight=\"heavy\">a</text>"),
       "weight=\"heavy\" não é nenhum de \"normal\", \"bold\""},
      {"fit", InReport("<field x=\"1\" y=\"1\" w=\"1\" h=\"1\" fit=\"squeeze\" param=\"Nome\"/>"),
       "fit=\"squeeze\" não é nenhum de \"shrink\", \"wrap\", \"both\""},
      {"wrap and fit", InReport("<text x=\"1\" y=\"1\" w=\"1\" h=\"1\" wrap=\"yes\" fit=\"wrap\">a</text>"),
       "<text> tem wrap e fit; fit basta"},
      {"zero size", InReport("<text x=\"1\" y=\"1\" w=\"1\" h=\"1\" size=\"0\">a</text>"),
       "size=\"0\" não fica entre 0 e 72 pontos"},
      {"size over 72 points", InReport("<field x=\"1\" y=\"1\" w=\"1\" h=\"1\" size=\"72.5\" param=\"Nome\"/>"),
       "<field> size=\"72.5\" não fica entre 0 e 72 pontos"},
      {"box line over 5 mm", InReport("<box x=\"1\" y=\"1\" w=\"1\" h=\"1\" line=\"5.01\"/>"),
       "<box> line=\"5.01\" passa da linha mais larga, de 5 mm"},
      {"line over 5 mm", InReport("<line x1=\"1\" y1=\"1\" x2=\"2\" y2=\"2\" width=\"6\"/>"),
       "<line> width=\"6\" passa da linha mais larga, de 5 mm"},
      {"wider than the page", InReport("<box x=\"0\" y=\"0\" w=\"1e308\" h=\"10\"/>"),
       "<box> x=\"0\" w=\"1e+308\" sai da página de 210 x 297 mm"},
      {"past the right edge", InReport("<field x=\"200\" y=\"10\" w=\"10.5\" h=\"5\" param=\"Nome\"/>"),
       "<field> x=\"200\" w=\"10.5\" sai da página de 210 x 297 mm"},
      {"past the bottom", InReport("<barcode x=\"10\" y=\"290\" w=\"50\" h=\"8\" param=\"barra\"/>"),
       "<barcode> y=\"290\" h=\"8\" sai da página de 210 x 297 mm"},
      {"past a landscape page's bottom", InReport("<image x=\"10\" y=\"200\" w=\"50\" h=\"11\" param=\"pFoto\"/>", "landscape"),
       "<image> y=\"200\" h=\"11\" sai da página de 297 x 210 mm"},
      {"a line's end off the page", InReport("<line x1=\"1\" y1=\"1\" x2=\"211\" y2=\"2\"/>"),
       "<line> x2=\"211\" sai da página de 210 x 297 mm"},
      {"inside a group", InReport("<group param=\"contingencia\"><text x=\"1\" y=\"296\" w=\"1\" h=\"2\">a</text></group>"),
       "<text> y=\"296\" h=\"2\" sai da página"},
      {"field without param", InReport("<field x=\"1\" y=\"1\" w=\"1\" h=\"1\"/>"),
       "<field> precisa do atributo \"param\""},
      {"text with param", InReport("<text x=\"1\" y=\"1\" w=\"1\" h=\"1\" param=\"a\">a</text>"),
       "<text> tem o atributo desconhecido \"param\""},
      {"bar code type", InReport("<barcode x=\"1\" y=\"1\" w=\"1\" h=\"1\" param=\"barra\" type=\"qr\"/>"),
       "type=\"qr\" não é nenhum de \"code128\""},
      {"group without param", InReport("<group><box x=\"1\" y=\"1\" w=\"1\" h=\"1\"/></group>"),
       "<group> precisa do atributo \"param\""},
      {"element inside an element", InReport("<box x=\"1\" y=\"1\" w=\"1\" h=\"1\"><line/></box>"),
       "<box> não contém elementos"},
      {"loose text", InReport("texto solto"), "<report> contém o texto solto \"texto solto\""},
      {"unknown field parameter", InReport("<field x=\"1\" y=\"1\" w=\"1\" h=\"1\" param=\"nome\"/>"),
       "<field> nomeia o parâmetro \"nome\", que a impressão não define"},
      {"unknown image parameter", InReport("<image x=\"1\" y=\"1\" w=\"1\" h=\"1\" param=\"logo\"/>"),
       "<image> nomeia o parâmetro \"logo\", que a impressão não define"},
      {"unknown bar code parameter", InReport("<barcode x=\"1\" y=\"1\" w=\"1\" h=\"1\" param=\"chave\"/>"),
       "<barcode> nomeia o parâmetro \"chave\", que a impressão não define"},
      {"unknown group parameter",
       InReport("<group param=\"contingencia\"><group param=\"extra\"><box x=\"1\" y=\"1\" w=\"1\" h=\"1\"/></group></group>"),
       "<group> nomeia o parâmetro \"extra\", que a impressão não define"},
  };
  for (const LayoutFault& fault : faults) {
    // Every fault must raise ReportError; ErrorOf yields its message for the checks below.
    const std::string message = ErrorOf<ReportError>([&] { ParseLayout(fault.text, "teste.rav", &kKnown); });
    EXPECT_NE(message.find(fault.message), std::string::npos) << fault.name << ": " << message;
    // rfind with position 0 is a starts-with test: whatever the fault, the message must begin by
    // naming the layout.
    EXPECT_EQ(message.rfind("O layout teste.rav ", 0), 0u) << fault.name << ": " << message;
  }
}

TEST(ReportLayout, AnElementMayReachTheEdgeOfItsPage) {
  // Limits are inclusive: 0 + 210 = 210, 0 + 297 = 297, 200 + 10 = 210 and 290 + 7 = 297 all pass.
  // line="5" is the widest line and size="72" the largest size, and the line runs corner to
  // corner.
  const ReportLayout layout = ParseLayout(InReport("<box x=\"0\" y=\"0\" w=\"210\" h=\"297\" line=\"5\"/>"
                                                   "<line x1=\"0\" y1=\"297\" x2=\"210\" y2=\"0\"/>"
                                                   "<text x=\"200\" y=\"290\" w=\"10\" h=\"7\" size=\"72\">a</text>"),
                                          "teste.rav", &kKnown);
  EXPECT_EQ(layout.reports.at(0).elements.size(), 3u);
}

// The same layout is written to a temporary file and loaded. A missing file gives a message
// compared exactly, quoting the path as given.
TEST(ReportLayout, LoadsAFileAndNamesAMissingOne) {
  testsupport::TempFolder folder;
  testsupport::WriteFile(folder / "a.rav", kEveryElement);
  EXPECT_EQ(LoadLayout(folder / "a.rav").reports.size(), 2u);
  const std::string missing = (folder / "nenhum.rav").string();
  EXPECT_EQ(ErrorOf<ReportError>([&] { LoadLayout(missing); }),
            "O layout " + missing + " não pôde ser lido: não foi encontrado.");
}

// --- Filling a report -------------------------------------------------------

ReportPage Fill(const ReportParams& params) { return FillReport(*Parse(kEveryElement).Find(u"Report1"), params); }

// Every case sets barra, so the bar code is present and the 6 ungrouped elements always show.
// contingencia adds its field for 7, and both names give 8. extra alone adds nothing, because the
// inner group also needs the outer one. A name set to empty counts as unset.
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
  // "nome" differs from "Nome" only in case and fills nothing. pFoto is unset, yet its image item
  // is still produced with an empty path, unlike a bar code.
  const ReportPage page = Fill({{u"barra", u"123"}, {u"Nome", u"Nome:João"}, {u"nome", u"outro"}});
  EXPECT_EQ(page.report, u"Report1");
  EXPECT_TRUE(page.landscape);
  // Indexes match element order because all six ungrouped elements are shown: box, line, text,
  // field, image, bar code.
  EXPECT_EQ(std::get<PageText>(page.items[2]).text, u"Emissão & série");
  EXPECT_EQ(std::get<PageText>(page.items[3]).text, u"Nome:João");
  EXPECT_EQ(std::get<PageImage>(page.items[4]).path, u"");
  EXPECT_EQ(std::get<PageImage>(page.items[4]).param, u"pFoto");
  EXPECT_FALSE(std::get<PageBarcode>(page.items[5]).symbol.bars.empty());
}

TEST(FillReport, ABarCodeOfAnEmptyParameterIsLeftOut) {
  // An absent barra and an empty one both leave 5 items: the six ungrouped elements minus the bar
  // code.
  for (const ReportParams& params : {ReportParams{}, ReportParams{{u"barra", u""}}}) {
    const ReportPage page = Fill(params);
    ASSERT_EQ(page.items.size(), 5u);
    for (const PageItem& item : page.items) EXPECT_FALSE(std::holds_alternative<PageBarcode>(item));
  }
}

TEST(FillReport, ABarCodeThatCannotBeMadeSaysWhyInPortuguese) {
  struct Case {
    const char* name;
    std::u16string value;
    std::string message;
  };
  // FillReport puts the parameter's name before the encoder's message. The long value is quoted
  // only by its start, ending in "…", together with its length.
  const std::vector<Case> cases = {
      {"outside Latin-1", u"中文",
       "O código de barras do parâmetro \"barra\" não pôde ser feito: o texto \"中文\" tem caracteres que o Code 128 "
       "não carrega (só os do Latin-1)."},
      {"too long, quoted by its start", std::u16string(5000, u'7'),
       "O código de barras do parâmetro \"barra\" não pôde ser feito: o texto \"777777777777777777777777…\" (5000 "
       "caracteres) é longo demais para um Code 128."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf<ReportError>([&] { Fill({{u"barra", c.value}}); }), c.message) << c.name;
}

// --- Code 128 ---------------------------------------------------------------

TEST(Code128, BarsLieInOrderInsideTheSymbolFromItsFirstToItsLastModule) {
  // Inputs: all digits, digits followed by letters, and accented text. Bar positions run from 0 to
  // 1, so x and width are fractions of the whole symbol's width.
  for (const std::string data : {"35251211222333000181580010000001231123456780", "35100DV", "Ação 1"}) {
    const Code128Symbol symbol = EncodeCode128(data);
    ASSERT_FALSE(symbol.bars.empty()) << data;
    EXPECT_DOUBLE_EQ(symbol.bars.front().x, 0) << data;  // start character
    EXPECT_DOUBLE_EQ(symbol.bars.back().x + symbol.bars.back().width, 1) << data;  // stop character
    // Bars must run left to right without overlapping; the 1e-9 allows for rounding where bars
    // touch.
    for (std::size_t i = 1; i < symbol.bars.size(); ++i)
      EXPECT_GT(symbol.bars[i].x, symbol.bars[i - 1].x + symbol.bars[i - 1].width - 1e-9) << data;
    // Every character is three bars and three spaces of eleven modules; the stop pattern has thirteen.
    EXPECT_EQ((symbol.modules - 13) % 11, 0) << data;
  }
  // Digits pair up in code set C: 44 digits are 22 characters, with start and check 24.
  EXPECT_EQ(EncodeCode128("35251211222333000181580010000001231123456780").modules, 24 * 11 + 13);
}

// An empty text fails with an exact message; 300 digits plus a letter fail as too long, matched
// only by substring.
TEST(Code128, DataItCannotCarryIsAnError) {
  EXPECT_EQ(ErrorOf<ReportError>([] { EncodeCode128(""); }), "o Code 128 não se faz de um texto vazio");
  EXPECT_NE(ErrorOf<ReportError>([] { EncodeCode128(std::string(300, '7') + "A"); }).find("longo demais"),
            std::string::npos);
}

}  // namespace
}  // namespace mdfe::platform::report
