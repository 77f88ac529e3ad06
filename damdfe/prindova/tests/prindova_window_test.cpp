// The real printing window, offscreen: the five steps and the decorative
// panel as the widgets show them, files chosen through the Qt dialogs, a
// print to PDF read back with pdftotext and zbarimg, the program's print
// preview closed without printing, and a failed print in a message box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "damdfe/prindova/prindova_definition.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "damdfe/prindova/tform1.h"
#include "editor/template/testsupport/offscreen_window_test.h"
#include "editor/template/testsupport/program_window.h"
#include "editor/template/testsupport/qt_dialog_answers.h"
#include "platform/report/qt/pdf_output.h"
#include "platform/report/rv_project.h"
#include "platform/report/testsupport/render_peers.h"
#include "testsupport/files.h"

namespace mdfe::editor::prindova {
namespace {

namespace fs = std::filesystem;
using platform::report::testsupport::DecodeBarcodes;
using platform::report::testsupport::KeptPage;
using platform::report::testsupport::OneLine;
using platform::report::testsupport::PdfText;
using platform::report::testsupport::PdfToPng;

// The 44-digit access key of the sample. The PDF test expects it as the content of a CODE-128
// barcode, and as text split into groups of four.
const std::string kKey = "35251211222333000181580010000001231123456780";  // of the sample MDF-e

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// What an open dialog showed before the test answered it.
struct ShownDialog {
  // Copied from the dialog before the test accepts it, so the checks can run after the dialog has
  // closed.
  QString title, folder, suffix;
  QStringList filters;
};

// Answers the next open dialog with `path`, noting how it was set up.
void AnswerOpenDialog(const fs::path& path, ShownDialog* shown) {
  // The handler has to be registered before the click that opens the dialog. It matches the dialog
  // by its object name, not by its type.
  editor::testsupport::WhenModalShown(
      [](QWidget& widget) { return widget.objectName() == qt::kOpenDialogName; },
      [path, shown](QWidget& widget) {
        auto& dialog = static_cast<QFileDialog&>(widget);
        *shown = {dialog.windowTitle(), dialog.directory().absolutePath(), dialog.defaultSuffix(),
                  dialog.nameFilters()};
        editor::testsupport::AcceptWith(dialog, path);
      });
}

// A port between the form and its window that keeps the message boxes
// instead of showing them, so that a message no test expects fails the test
// rather than waiting for an answer.
class KeptMessages final : public FormPort {
public:
  // Every call is forwarded to the real window except ShowMessage, so file dialogs still appear
  // while messages are only stored.
  explicit KeptMessages(FormPort& window) : window_(window) {}
  void Changed(FormPart part, const std::string& name) override { window_.Changed(part, name); }
  std::optional<fs::path> AskSaveFileName(const FileDialogRequest& r) override { return window_.AskSaveFileName(r); }
  std::optional<fs::path> AskOpenFileName(const FileDialogRequest& r) override { return window_.AskOpenFileName(r); }
  // The message kind is dropped and only the text is kept; the preview test expects this list to
  // stay empty.
  void ShowMessage(platform::MessageKind, const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;

private:
  FormPort& window_;
};

// The window on the clerks' screens: the shared fit suite.
using editor::testsupport::WindowFitTest;
// Runs the shared window-fit cases against this program, building its form through
// MakePrindovaForm and naming each case with CaseName.
INSTANTIATE_TEST_SUITE_P(Prindova, WindowFitTest,
                         ::testing::Values(editor::testsupport::DescribeProgram("prindova", "damdfe/prindova",
                                                                                 MakePrindovaForm)),
                         editor::testsupport::CaseName);

class PrindovaWindowTest : public editor::testsupport::OffscreenWindowTest {
protected:
  // Writes the sample MDF-e and a plain 259 x 158 BMP, the size that Button2 asks for. A failed
  // save is reported without stopping the test.
  PrindovaWindowTest() {
    mdfe::testsupport::WriteFile(host_ / "mdfe.xml", damdfe::testsupport::SampleMDFe());
    QImage logo(259, 158, QImage::Format_RGB32);
    logo.fill(QColor(0, 70, 140));
    EXPECT_TRUE(logo.save(Q((host_ / "logo.bmp").string()), "BMP"));
  }

  // Steps 1 to 4 through the widgets.
  void ChooseSteps(int format, int kind, const char* protocol) {
    // Each answer is registered before its click; a dialog with no answer registered would stay
    // open.
    AnswerOpenDialog(host_ / "mdfe.xml", &xmlDialog_);
    Find<QPushButton>("Button1").click();
    AnswerOpenDialog(host_ / "logo.bmp", &logoDialog_);
    Find<QPushButton>("Button2").click();
    // Radio buttons are named after their group plus the choice index. For example, format 1 and
    // kind 1 select RadioGroup1_1, "Paisagem", and RadioGroup2_1, the technical-problems
    // contingency.
    Find<QRadioButton>(("RadioGroup1_" + std::to_string(format)).c_str()).click();
    Find<QRadioButton>(("RadioGroup2_" + std::to_string(kind)).c_str()).click();
    // An empty protocol types nothing, which leaves the field empty.
    QTest::keyClicks(&Find<QLineEdit>("Edit1"), protocol);
  }

  damdfe::testsupport::PrintHost host_;
  ShownDialog xmlDialog_, logoDialog_;
};

TEST_F(PrindovaWindowTest, TheWindowShowsTheFiveStepsAndTheDecorativePanel) {
  ShowWindow(MakePrindovaForm());
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  ASSERT_EQ(pages.count(), 1);
  EXPECT_EQ(pages.tabText(0), QString::fromUtf8("Informações"));

  EXPECT_EQ(Find<QLabel>("Label6").text(), "Execute o passo-a-passo a seguir...");
  EXPECT_TRUE(Find<QLabel>("Label6").font().bold());
  EXPECT_EQ(Find<QGroupBox>("RadioGroup1").title(), "1. Selecione o formato do DAMDFE: ");
  EXPECT_EQ(Find<QGroupBox>("RadioGroup2").title(), "2. Selecione o tipo do DAMDFE: ");
  const std::vector<std::pair<const char*, const char*>> choices = {
      {"RadioGroup1_0", "Retrato"},
      {"RadioGroup1_1", "Paisagem"},
      {"RadioGroup2_0", "DAMDFE Normal"},
      {"RadioGroup2_1", "DAMDFE em Contingência - impresso em decorrência de problemas técnicos"},
      {"RadioGroup2_2", "DAMDFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil"},
  };
  for (const auto& [name, text] : choices) {
    EXPECT_EQ(Find<QRadioButton>(name).text(), QString::fromUtf8(text)) << name;
    // Only the first choice of each group, the one whose name ends in "_0", starts checked.
    EXPECT_EQ(Find<QRadioButton>(name).isChecked(), std::string(name).ends_with("_0")) << name;
  }
  EXPECT_EQ(Find<QLabel>("Label2").text(), "Numero do Protocolo");
  EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "");
  EXPECT_EQ(Find<QLabel>("Label4").text(), "arquivo XML do DAMDFE");
  EXPECT_EQ(Find<QLabel>("Label5").text(), "arquivo BMP da logo");
  EXPECT_EQ(Find<QPushButton>("Button1").text(), "3. Selecione o XML da MDFe a ser impresso");
  EXPECT_EQ(Find<QPushButton>("Button2").text(), "4. Selecione o BMP com a logo do cliente (259x158 pixels)");
  EXPECT_EQ(Find<QPushButton>("Button4").text(), "5. Imprimir DAMDFE");
  EXPECT_TRUE(Find<QPushButton>("Button4").font().bold());
  EXPECT_FALSE(Find<QPushButton>("Button1").font().bold());

  // The panel: white, 248 wide, the words in large bold type, two pictures and two links.
  auto& panel = Find<QWidget>("Panel1");
  EXPECT_EQ(panel.width(), 248);
  EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(Qt::white));
  struct Word {
    const char* text;
    QColor color;
  };
  const std::vector<Word> words = {{"Manifesto", panel.palette().color(QPalette::WindowText)},
                                   {"Eletrônico", QColor("#cc0000")},
                                   {"de Documento", panel.palette().color(QPalette::WindowText)},
                                   {"Fiscal", QColor("#0000cc")}};
  std::vector<QString> links;
  int pictures = 0;
  // A label with a pixmap counts as a picture and an underlined one as a link. The word checks
  // apply only to labels whose text matches one of the four words exactly.
  for (QLabel* label : panel.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) ++pictures;
    if (label->font().underline()) links.push_back(label->text());
    for (const Word& w : words) {
      if (label->text() != QString::fromUtf8(w.text)) continue;
      EXPECT_TRUE(label->font().bold()) << w.text;
      EXPECT_GE(label->font().pointSize(), 18) << w.text;
      EXPECT_EQ(label->palette().color(QPalette::WindowText), w.color) << w.text;
    }
  }
  EXPECT_EQ(pictures, 2);
  EXPECT_EQ(links, (std::vector<QString>{"dfe-portal.svrs.rs.gov.br/MDFe", "www.gov.br/receitafederal"}));
  // Only direct children are counted, so labels nested further down do not change the total.
  EXPECT_EQ(panel.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 9);
}

TEST_F(PrindovaWindowTest, FilesChosenThroughTheDialogsPrintToPdf) {
  const fs::path pdf = host_ / "damdfe.pdf";
  // Prints through a PDF output into the host folder instead of the program's default output.
  ShowWindow(std::make_unique<TForm1>(
      platform::report::ProjectsPrintingTo(std::make_shared<platform::report::qt::PdfFileOutput>(pdf))));
  ChooseSteps(1, 1, "135250000012345");

  for (const ShownDialog* shown : {&xmlDialog_, &logoDialog_}) {
    // Both dialogs open in the host folder, which the PrintHost makes the running program's
    // folder.
    EXPECT_EQ(shown->folder, Q(host_.Path().string()));
  }
  EXPECT_EQ(xmlDialog_.title, "Selecione o XML da MDFe...");
  EXPECT_EQ(xmlDialog_.suffix, "XML");
  EXPECT_EQ(xmlDialog_.filters, (QStringList{"Arquivos XML (*.XML)", "Todos os arquivos (*.*)"}));
  EXPECT_EQ(logoDialog_.title, "Selecione a logomarca do cliente...");
  EXPECT_EQ(logoDialog_.suffix, "BMP");
  EXPECT_EQ(logoDialog_.filters.value(1), "Bitmaps (*.bmp)");
  EXPECT_EQ(Find<QLabel>("Label4").text(), Q((host_ / "mdfe.xml").string()));
  EXPECT_EQ(Find<QLabel>("Label5").text(), Q((host_ / "logo.bmp").string()));
  window_->grab().save(Q(KeptPage("prindova", "janela-passos-escolhidos.png").string()));

  Find<QPushButton>("Button4").click();
  ASSERT_TRUE(fs::exists(pdf));
  // OneLine joins pdftotext's output, so a phrase that wraps on the page still matches as one
  // string.
  const std::string text = OneLine(PdfText(pdf));
  for (const char* shown : {"135250000012345", "DAMDFE em Contingência - impresso em decorrência de problemas técnicos",
                            "3525 1211 2223 3300 0181 5800 1000 0001 2311 2345 6780"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  // The PDF is rendered at 150 dpi; a single landscape page comes out wider than tall, which
  // confirms that "Paisagem" was used.
  const std::vector<fs::path> pages = PdfToPng(pdf, host_ / "damdfe", 150);
  ASSERT_EQ(pages.size(), 1u);
  const QImage page(Q(pages[0].string()));
  EXPECT_GT(page.width(), page.height());  // "Paisagem"
  const std::vector<std::string> codes = DecodeBarcodes(pages[0]);
  // Decoded codes carry their symbology as a prefix, so the key is searched for as "CODE-128:"
  // followed by the digits.
  EXPECT_NE(std::find(codes.begin(), codes.end(), "CODE-128:" + kKey), codes.end());
}

TEST_F(PrindovaWindowTest, TheProgramsPreviewClosedWithoutPrintingIsNoError) {
  EditorForm& form = ShowWindow(MakePrindovaForm());
  KeptMessages messages(*window_);
  // Attaching the keeping port makes any message shown during the preview end up in `texts`
  // instead of a modal box.
  form.AttachPort(&messages);
  ChooseSteps(0, 0, "135250000012345");

  bool previewed = false;
  editor::testsupport::WhenModalShown([](QWidget& widget) { return widget.objectName() == "ReportPreview"; },
                                  [&previewed](QWidget& widget) {
                                    previewed = true;
                                    // The preview is resized before it is grabbed, so the kept
                                    // picture always has the same size.
                                    widget.resize(900, 1150);
                                    widget.grab().save(Q(KeptPage("prindova", "pre-visualizacao.png").string()));
                                    widget.close();
                                  });
  Find<QPushButton>("Button4").click();
  EXPECT_TRUE(previewed);
  EXPECT_EQ(messages.texts, std::vector<std::string>{});
}

TEST_F(PrindovaWindowTest, AFailedPrintIsShownInAMessageBox) {
  ShowWindow(MakePrindovaForm());
  ChooseSteps(0, 0, "");
  // The layout is removed only after the steps are chosen, so the dialogs run as usual and only
  // the print itself fails, with code -4.
  fs::remove(host_ / "DAMDFE_Paisagem.rav");
  std::string shown;
  // The answer is registered before the click, because the failure's message box opens during the
  // click.
  editor::testsupport::AnswerMessageBox([&shown](const std::string& text) { shown = text; });
  Find<QPushButton>("Button4").click();
  EXPECT_EQ(shown, "-4 ERRO: Arquivo DAMDFE_Paisagem.rav inexistente. Verifique.");
}

}  // namespace
}  // namespace mdfe::editor::prindova
