// "5. Imprimir DAMDFE" opens the print preview: a user who closes it without
// printing gets the empty result of a print, not an error; one who prints to
// a file gets the PDF through the one writer, and a failure of that write
// after the preview closed. The preview of the real layout is kept under
// build/pages/damdfe/ to be looked at.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "damdfe/prindova/print_damdfe.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "platform/report/qt/printer_output.h"
#include "platform/report/rv_project.h"
#include "platform/report/testing/render_peers.h"
#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {
namespace {

namespace fs = std::filesystem;

class DamdfePreviewTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static int argc = 3;
    static char name[] = "mdfe_prindova_preview_test", option[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, option, offscreen, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  static void TearDownTestSuite() { app_.reset(); }

private:
  static std::unique_ptr<QApplication> app_;
};

std::unique_ptr<QApplication> DamdfePreviewTest::app_;

TEST_F(DamdfePreviewTest, ClosingThePreviewWithoutPrintingGivesTheEmptyResult) {
  testing::PrintHost host;
  const std::u16string xml = host.Document("mdfe.xml", testing::SampleMDFe());
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (preview == nullptr) return;
    shown = true;
    preview->resize(900, 1150);
    preview->grab().save(
        QString::fromStdString(platform::report::testing::KeptPage("damdfe", "preview-retrato.png").string()));
    preview->reject();
  });
  const std::u16string result = prcImprimeDAMDFE(
      xml, sv::Utf8ToU16((testing::SourceDir() / "examples" / "data" / "logo-exemplo.bmp").string()),
      u"", u"135250000012345", 0,
      platform::report::ProjectsPrintingTo(std::make_shared<platform::report::qt::PreviewOutput>()));
  EXPECT_EQ(sv::U16ToUtf8(result), "");
  EXPECT_TRUE(shown);
}

// The print dialog's "print to file", as the preview's print button runs it
// once the dialog is accepted: the dialog's printer names the PDF, and the
// preview asks its slot to print.
void PrintToFileFromThePreview(const fs::path& pdf, const std::function<void()>& whilePrinting) {
  QTimer::singleShot(0, [pdf, whilePrinting] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    auto* view = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);
    preview->printer()->setOutputFormat(QPrinter::PdfFormat);
    preview->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
    whilePrinting();
    view->print();
    preview->accept();
  });
}

// A file size limit for the calls in its scope, as a full disk: writes past
// it fail with EFBIG (SIGXFSZ ignored), and the limit goes with the scope.
class ScopedFileSizeLimit {
public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

TEST_F(DamdfePreviewTest, PrintingToAFileFromThePreviewGoesThroughTheWriterAndTellsAFailureAfterItCloses) {
  const std::string kOld = "%PDF-1.4 o DAMDFE anterior";
  struct Case {
    const char* name;
    std::string target;  // under the host folder
    bool existing;       // holds kOld before the print
    std::function<std::unique_ptr<ScopedFileSizeLimit>()> whilePrinting;
    std::string cause;   // after "Verifique: "; empty when the print succeeds
  };
  const std::vector<Case> cases = {
      {"a new file", "novo.pdf", false, nullptr, ""},
      {"an existing file is replaced", "anterior.pdf", true, nullptr, ""},
      {"a folder that does not exist", "sumiu/damdfe.pdf", false, nullptr,
       "O PDF <file> não pôde ser gravado: o arquivo ou a pasta não existe."},
      {"a full disk keeps the old file", "anterior.pdf", true,
       [] { return std::make_unique<ScopedFileSizeLimit>(4096); },
       "O PDF <file> não pôde ser gravado: disco cheio."},
  };
  for (const Case& c : cases) {
    testing::PrintHost host;
    const std::u16string xml = host.Document("mdfe.xml", testing::SampleMDFe());
    const fs::path pdf = host / c.target;
    if (c.existing) testsupport::WriteFile(pdf, kOld);
    std::unique_ptr<ScopedFileSizeLimit> limit;
    PrintToFileFromThePreview(pdf, [&] {
      if (c.whilePrinting) limit = c.whilePrinting();
    });
    const std::u16string result = prcImprimeDAMDFE(
        xml, sv::Utf8ToU16((testing::SourceDir() / "examples" / "data" / "logo-exemplo.bmp").string()), u"",
        u"135250000012345", 0,
        platform::report::ProjectsPrintingTo(std::make_shared<platform::report::qt::PreviewOutput>()));
    limit.reset();
    if (c.cause.empty()) {
      EXPECT_EQ(sv::U16ToUtf8(result), "") << c.name;
      const std::string text = platform::report::testing::OneLine(platform::report::testing::PdfText(pdf));
      EXPECT_NE(text.find("3525 1211 2223 3300 0181 5800 1000 0001 2311 2345 6780"), std::string::npos) << c.name;
      continue;
    }
    std::string cause = c.cause;
    cause.replace(cause.find("<file>"), 6, pdf.string());
    EXPECT_EQ(sv::U16ToUtf8(result), "-1 ERRO: Erro durante o processo de Impressão do DAMDFE. Verifique: " + cause)
        << c.name;
    if (c.existing) {
      EXPECT_EQ(testsupport::ReadFile(pdf), kOld) << c.name << ": the old file keeps its bytes";
    } else {
      EXPECT_FALSE(fs::exists(pdf)) << c.name;
    }
  }
}

}  // namespace
}  // namespace mdfe::damdfe
