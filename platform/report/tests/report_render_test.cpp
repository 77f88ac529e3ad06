// Reports drawn with Qt: a small layout with one of each element printed to
// PDF, turned into PNG by pdftoppm, read back by pdftotext and zbarimg, and
// looked at pixel by pixel; the print preview; the failures of drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "platform/report/qt/pdf_output.h"
#include "platform/report/qt/printer_output.h"
#include "platform/report/report_error.h"
#include "platform/report/rv_project.h"
#include "platform/report/testsupport/render_peers.h"
#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform::report {
namespace {

namespace fs = std::filesystem;
using testsupport::DecodeBarcodes;
using testsupport::OneLine;
using testsupport::PdfText;
using testsupport::PdfToPng;
using mdfe::testsupport::ErrorOf;

// At this resolution one millimetre is kDpi / 25.4 pixels, about 3.94, so A4's 210 mm renders
// about 827 pixels wide.
constexpr int kDpi = 100;
// Value handed to parameter chave; the barcode checks compare zbarimg's decode against this exact
// string.
const char kKey[] = "35251211222333000181580010000001231123456780";

// One of each element. The red square has no frame; the logo, twice as wide
// as it is high, sits centred in a square box.
const char kLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout>
  <report name="Report1" page="A4" orientation="portrait">
    <box x="10" y="10" w="190" h="275" line="0.5"/>
    <box x="20" y="20" w="40" h="40" line="0" fill="#ff0000"/>
    <image x="70" y="20" w="40" h="40" param="logo"/>
    <line x1="10" y1="70" x2="200" y2="70" width="1"/>
    <text x="20" y="80" w="170" h="8" size="12" weight="bold">Manifesto Eletrônico de Documentos Fiscais — ação</text>
    <field x="20" y="90" w="170" h="8" size="10" param="nome"/>
    <field x="20" y="100" w="60" h="20" size="10" fit="wrap" param="longo"/>
    <field x="120" y="100" w="60" h="20" size="10" fit="shrink" param="longo"/>
    <field x="20" y="125" w="170" h="8" size="10" align="right" param="curto"/>
    <barcode x="30" y="140" w="150" h="20" param="chave"/>
    <group param="extra">
      <text x="20" y="170" w="170" h="8" size="10">Somente em contingência</text>
      <barcode x="60" y="185" w="90" h="15" param="extra"/>
    </group>
  </report>
  <report name="Deitado" orientation="landscape">
    <text x="10" y="10" w="100" h="10" size="14">Página deitada</text>
  </report>
</layout>)";

// Each test writes the layout and a logo into its own temporary folder, prints through a project
// or a Qt output, and inspects the result with poppler and zbarimg.
class ReportRenderTest : public ::testing::Test {
protected:
  // Qt widgets and printing need a QApplication. It is made once for the suite on the offscreen
  // platform, so no display is needed, and only when no Qt application exists yet. argc and argv
  // are static because QApplication keeps referring to them for as long as it lives.
  static void SetUpTestSuite() {
    static int argc = 3;
    static char name[] = "mdfe_report_qt_test", option[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, option, offscreen, nullptr};
    if (QCoreApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc, argv);
  }
  // Resets app_, which holds an application only when SetUpTestSuite made one.
  static void TearDownTestSuite() { app_.reset(); }

  // The logo is 200 by 100 pixels of pure blue, twice as wide as high, so fitted into a 40 mm
  // square box it fills the width and leaves white bands above and below.
  ReportRenderTest() {
    mdfe::testsupport::WriteFile(layout_, kLayout);
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 255));
    EXPECT_TRUE(logo.save(QString::fromStdString(logoPath_.string()), "BMP"));
  }

  // extra is empty, so the group that names it stays hidden unless a test sets it.
  ReportParams Params() const {
    return {{u"logo", sv::Utf8ToU16(logoPath_.string())},
            {u"nome", u"Nome:TRANSPORTES EXEMPLO LTDA"},
            {u"longo", u"uma linha longa que não cabe na largura da caixa e quebra"},
            {u"curto", u"à direita"},
            {u"chave", sv::Utf8ToU16(kKey)},
            {u"extra", u""}};
  }

  // Prints the report through a project writing to `pdf`.
  void Print(const std::u16string& report, const ReportParams& params, const fs::path& pdf) {
    // A new project for each print; every parameter is set before ExecuteReport.
    TRvProject project(std::make_shared<qt::PdfFileOutput>(pdf));
    project.SetProjectFile(sv::Utf8ToU16(layout_.string()));
    for (const auto& [name, value] : params) project.SetParam(name, value);
    project.ExecuteReport(report);
  }

  // The first page as an image, kept under build/pages/report/ for a look.
  QImage Page(const fs::path& pdf) {
    // The prefix is the PDF's stem inside the test folder, so each PDF renders under its own
    // names; a report of more than one page fails the count check.
    const std::vector<fs::path> pages = PdfToPng(pdf, folder_ / pdf.stem(), kDpi);
    EXPECT_EQ(pages.size(), 1u);
    if (pages.empty()) return {};
    // The copy outlives the temporary folder; pngs_ records the image so the barcode checks can
    // decode the page rendered last.
    testsupport::KeepPage(pages[0], "report");
    pngs_.push_back(pages[0]);
    return QImage(QString::fromStdString(pages[0].string()));
  }

  // The colour at a point, to the nearest of the few the test layout uses
  // (pdftoppm smooths edges by a shade or two).
  static QColor At(const QImage& page, double xMm, double yMm) {
    // Millimetres become pixels by kDpi / 25.4, truncated: (40, 40) mm is pixel (157, 157). A
    // channel below 64 becomes 0 and above 191 becomes 255, so a smoothed 250 compares equal to
    // 255, while middle values stay as they are and match none of the pure colours.
    const QColor c = page.pixelColor(static_cast<int>(xMm * kDpi / 25.4), static_cast<int>(yMm * kDpi / 25.4));
    auto level = [](int v) { return v < 64 ? 0 : v > 191 ? 255 : v; };
    return QColor(level(c.red()), level(c.green()), level(c.blue()));
  }
  // Whether any pixel of the area is black or nearly (text, lines, bars).
  static bool InkIn(const QImage& page, double x, double y, double w, double h) {
    // Scans from the truncated start pixel up to the truncated end, end excluded; a pixel is ink
    // only when all three channels are below 128, so pure red or blue never counts.
    const double k = kDpi / 25.4;
    for (int py = static_cast<int>(y * k); py < static_cast<int>((y + h) * k); ++py)
      for (int px = static_cast<int>(x * k); px < static_cast<int>((x + w) * k); ++px)
        if (const QRgb c = page.pixel(px, py); qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128) return true;
    return false;
  }

  mdfe::testsupport::TempFolder folder_;
  fs::path layout_ = folder_ / "teste.rav";
  fs::path logoPath_ = folder_ / "logo.bmp";
  std::vector<fs::path> pngs_;

private:
  // Holds the QApplication only when SetUpTestSuite created it; null otherwise.
  static std::unique_ptr<QApplication> app_;
};

std::unique_ptr<QApplication> ReportRenderTest::app_;

TEST_F(ReportRenderTest, EveryElementLandsOnThePage) {
  const fs::path pdf = folder_ / "elementos.pdf";
  Print(u"Report1", Params(), pdf);
  const QImage page = Page(pdf);
  ASSERT_FALSE(page.isNull());
  // A4 portrait, 210 by 297 mm, within two pixels of rounding.
  EXPECT_NEAR(page.width(), 210 * kDpi / 25.4, 2);
  EXPECT_NEAR(page.height(), 297 * kDpi / 25.4, 2);

  EXPECT_EQ(At(page, 40, 40), QColor(255, 0, 0));           // the filled box
  EXPECT_FALSE(InkIn(page, 20, 20, 40, 40));                // without a frame
  // The page frame's left edge lies at x 10 mm with a 0.5 mm line, so a 1 mm square starting at
  // 9.5 covers it.
  EXPECT_TRUE(InkIn(page, 9.5, 100, 1, 1));                 // the page frame
  // Fitted to the 40 mm width, the 2:1 logo is 20 mm high and centred in the 20..60 mm box, so it
  // spans y 30..50: 40 is inside, 25 and 55 fall outside.
  EXPECT_EQ(At(page, 90, 40), QColor(0, 0, 255));           // the logo, centred...
  EXPECT_EQ(At(page, 90, 25), QColor(255, 255, 255));       // ...keeping its shape: white above
  EXPECT_EQ(At(page, 90, 55), QColor(255, 255, 255));       // and below
  // x 72 is near the left edge of the 70..110 box, so blue there shows the logo reaches the full
  // width.
  EXPECT_EQ(At(page, 72, 40), QColor(0, 0, 255));           // but as wide as the box
  EXPECT_TRUE(InkIn(page, 100, 69.5, 1, 1));                // the line
  // In the wrapped field the text continues below its first line into y 105..120; the shrunk field
  // scales its text to one line, leaving that band blank.
  EXPECT_TRUE(InkIn(page, 20, 105, 60, 15));                // wrapped: more lines of text
  EXPECT_FALSE(InkIn(page, 120, 105, 60, 15));              // shrunk: one line only
  // Right alignment leaves the left 120 mm of the field empty, with the text in the last 50.
  EXPECT_FALSE(InkIn(page, 20, 125, 120, 8));               // aligned right: nothing on the left
  EXPECT_TRUE(InkIn(page, 140, 125, 50, 8));

  // OneLine joins what pdftotext split over lines, so phrases the layout breaks still match.
  const std::string text = OneLine(PdfText(pdf));
  EXPECT_NE(text.find("Manifesto Eletrônico de Documentos Fiscais — ação"), std::string::npos) << text;
  EXPECT_NE(text.find("Nome:TRANSPORTES EXEMPLO LTDA"), std::string::npos) << text;
  EXPECT_NE(text.find("à direita"), std::string::npos) << text;
  // With extra empty, the group prints neither its text nor its barcode.
  EXPECT_EQ(text.find("Somente em contingência"), std::string::npos) << text;  // its group is not shown

  // Expecting exactly one symbol also proves the group's barcode is absent.
  EXPECT_EQ(DecodeBarcodes(pngs_.back()), std::vector<std::string>{std::string("CODE-128:") + kKey});
}

TEST_F(ReportRenderTest, AGroupShowsWhenItsParameterIsSet) {
  const fs::path pdf = folder_ / "grupo.pdf";
  ReportParams params = Params();
  // A non-empty extra shows the group: its text appears and its own barcode is drawn from the same
  // parameter.
  params[u"extra"] = u"35100DV";
  Print(u"Report1", params, pdf);
  Page(pdf);
  EXPECT_NE(OneLine(PdfText(pdf)).find("Somente em contingência"), std::string::npos);
  std::vector<std::string> codes = DecodeBarcodes(pngs_.back());
  // Sorted so the check does not depend on the order zbarimg reports symbols in.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"CODE-128:35100DV", std::string("CODE-128:") + kKey}));
}

TEST_F(ReportRenderTest, ALandscapeReportPrintsOnALandscapePage) {
  const fs::path pdf = folder_ / "deitado.pdf";
  // Deitado asks for landscape with no page attribute, and the page comes out 297 by 210 mm.
  Print(u"Deitado", {}, pdf);
  const QImage page = Page(pdf);
  EXPECT_NEAR(page.width(), 297 * kDpi / 25.4, 2);
  EXPECT_NEAR(page.height(), 210 * kDpi / 25.4, 2);
  EXPECT_NE(PdfText(pdf).find("Página deitada"), std::string::npos);
}

// Every failing print targets the same pdf path, already holding earlier contents, so the final
// read shows whether any failure touched the file.
TEST_F(ReportRenderTest, AFailedPrintNamesTheCauseAndLeavesTheFileAsItWas) {
  const fs::path pdf = folder_ / "anterior.pdf";
  mdfe::testsupport::WriteFile(pdf, "o PDF anterior");
  mdfe::testsupport::WriteFile(folder_ / "nao-e-imagem.bmp", "texto");
  struct Case {
    const char* name;
    std::string logo;
    std::string message;
  };
  const std::string notAnImage = (folder_ / "nao-e-imagem.bmp").string();
  const std::string missing = (folder_ / "sumiu.bmp").string();
  const std::string huge = (folder_ / "enorme.bmp").string();
  // The header of a 16000 by 12000 bitmap with none of its pixels: the reader learns the size and
  // the print fails naming it.
  mdfe::testsupport::WriteFile(huge, testsupport::BitmapHeader(16000, 12000));
  const std::vector<Case> cases = {
      {"not an image", notAnImage, "A imagem do parâmetro \"logo\", " + notAnImage + ", não é uma imagem que se possa ler."},
      {"missing", missing, "A imagem do parâmetro \"logo\", " + missing + ", não pôde ser lida: não foi encontrado."},
      {"a folder", folder_.Path().string(),
       "A imagem do parâmetro \"logo\", " + folder_.Path().string() + ", não pôde ser lida: "},
      {"too large to hold", huge, "A imagem do parâmetro \"logo\", " + huge + ", é grande demais: 16000 x 12000 pixels."},
      {"no path", "", "A imagem do parâmetro \"logo\" não foi indicada: o parâmetro está vazio."},
  };
  // Only logo changes per case; each message is compared by prefix, rfind at 0, because the cause
  // given after the folder case's colon is not fixed here.
  for (const Case& c : cases) {
    ReportParams params = Params();
    params[u"logo"] = sv::Utf8ToU16(c.logo);
    const std::string message = ErrorOf<ReportError>([&] { Print(u"Report1", params, pdf); });
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ": " << message;
  }
  ReportParams params = Params();
  // Code 128 carries only Latin-1: the ç passes, but the CJK characters do not, so the barcode
  // cannot be made.
  params[u"chave"] = u"ação 中文";
  EXPECT_EQ(ErrorOf<ReportError>([&] { Print(u"Report1", params, pdf); }),
            "O código de barras do parâmetro \"chave\" não pôde ser feito: o texto \"ação 中文\" tem caracteres que o "
            "Code 128 não carrega (só os do Latin-1).");
  // After all six failures the file still holds its first text.
  EXPECT_EQ(mdfe::testsupport::ReadFile(pdf), "o PDF anterior");

  const fs::path nowhere = folder_ / "sem-pasta" / "saida.pdf";
  // A PDF whose folder does not exist fails, and the folder is not created on the way.
  EXPECT_EQ(ErrorOf<ReportError>([&] { Print(u"Report1", Params(), nowhere); }),
            "O PDF " + nowhere.string() + " não pôde ser gravado: a pasta não existe.");
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(ReportRenderTest, APrinterGetsThePageAtItsSizeWithoutMargins) {
  const fs::path pdf = folder_ / "impressora.pdf";
  // Prints a filled page straight to a QPrinter, without a project, with 20 mm margins set; the
  // frame is still found at x 10 mm, so the page is placed from the paper's corner.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);  // what a user may have left
  // LoadLayout and FillReport build the page an output draws; Find's result is dereferenced at
  // once, so Report1 must be in the layout.
  const ReportLayout layout = LoadLayout(layout_);
  const ReportPage page = FillReport(*layout.Find(u"Report1"), Params());
  qt::PrintPage(page, printer);
  const QImage png = Page(pdf);
  EXPECT_TRUE(InkIn(png, 9.5, 100, 1, 1));  // the frame stands where the layout puts it
  EXPECT_EQ(At(png, 40, 40), QColor(255, 0, 0));
  EXPECT_EQ(DecodeBarcodes(pngs_.back()), std::vector<std::string>{std::string("CODE-128:") + kKey});
}

TEST_F(ReportRenderTest, ClosingThePreviewWithoutPrintingIsNoError) {
  const ReportLayout layout = LoadLayout(layout_);
  const ReportPage page = FillReport(*layout.Find(u"Report1"), Params());
  bool shown = false;
  // The preview is modal, so Print waits in its event loop; this zero-delay timer runs inside that
  // loop, saves a screenshot of the dialog and rejects it, which lets Print return.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    shown = dialog != nullptr;
    if (dialog == nullptr) return;
    dialog->resize(900, 1000);
    dialog->grab().save(QString::fromStdString(testsupport::KeptPage("report", "preview.png").string()));
    dialog->reject();
  });
  qt::PreviewOutput preview;
  // Rejecting the preview without printing must not throw.
  EXPECT_NO_THROW(preview.Print(page));
  EXPECT_TRUE(shown);
}

// A missing logo must fail Print before any dialog opens.
TEST_F(ReportRenderTest, ThePreviewReadsItsImagesBeforeItOpens) {
  ReportParams params = Params();
  params[u"logo"] = sv::Utf8ToU16((folder_ / "sumiu.bmp").string());
  const ReportLayout layout = LoadLayout(layout_);
  const ReportPage page = FillReport(*layout.Find(u"Report1"), params);
  bool shown = false;
  // Would close any modal dialog that appeared; shown stays false when Print fails first.
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      shown = true;
      dialog->reject();
    }
  });
  qt::PreviewOutput preview;
  EXPECT_NE(ErrorOf<ReportError>([&] { preview.Print(page); }).find("sumiu.bmp"), std::string::npos);
  // Lets the queued timer run now that Print has returned; it finds no modal dialog, so shown
  // stays false.
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace mdfe::platform::report
