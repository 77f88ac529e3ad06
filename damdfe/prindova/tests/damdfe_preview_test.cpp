// "5. Imprimir DAMDFE" opens the print preview: a user who closes it without
// printing gets the empty result of a print, not an error; one who prints to
// a file gets the PDF through the one writer, and a failure of that write
// after the preview closed. The file output writes through the same rule. The preview of the real layout is kept under
// build/pages/damdfe/ to be looked at.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "damdfe/prindova/print_damdfe.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "platform/report/qt/pdf_output.h"
#include "platform/report/qt/printer_output.h"
#include "platform/report/rv_project.h"
#include "platform/report/testsupport/render_peers.h"
#include "testsupport/core/child.h"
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
  testsupport::PrintHost host;
  const std::u16string xml = host.Document("mdfe.xml", testsupport::SampleMDFe());
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (preview == nullptr) return;
    shown = true;
    preview->resize(900, 1150);
    preview->grab().save(
        QString::fromStdString(platform::report::testsupport::KeptPage("damdfe", "preview-retrato.png").string()));
    preview->reject();
  });
  const std::u16string result = prcImprimeDAMDFE(
      xml, host.Logo(), u"", u"135250000012345", 0,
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

// The two ways a PDF is printed: the file output (the printing example's),
// and the preview's print to a file, whose failure is told once the preview
// has closed.
struct PdfWay {
  const char* name;
  std::function<std::u16string(const std::u16string& xml, const std::u16string& logo, const fs::path& pdf,
                                const std::function<void()>& whilePrinting)>
      print;
};

std::u16string PrintSample(const std::u16string& xml, const std::u16string& logo,
                           std::shared_ptr<platform::report::ReportOutput> output) {
  return prcImprimeDAMDFE(xml, logo, u"", u"135250000012345", 0, platform::report::ProjectsPrintingTo(std::move(output)));
}

const PdfWay kPdfWays[] = {
    {"the file output",
     [](const std::u16string& xml, const std::u16string& logo, const fs::path& pdf,
        const std::function<void()>& whilePrinting) {
       whilePrinting();
       return PrintSample(xml, logo, std::make_shared<platform::report::qt::PdfFileOutput>(pdf));
     }},
    {"the preview",
     [](const std::u16string& xml, const std::u16string& logo, const fs::path& pdf,
        const std::function<void()>& whilePrinting) {
       PrintToFileFromThePreview(pdf, whilePrinting);
       return PrintSample(xml, logo, std::make_shared<platform::report::qt::PreviewOutput>());
     }},
};

// A PDF the user names, as the one writer treats it, printed as an ordinary
// user when the tests run as root (who may write anything): an existing file
// is replaced only when the user may write it, a link is followed, a file
// the print reads (the document, the logo, a layout) is never the PDF by any
// name or link, and every refusal leaves what stood there as it was and says
// why in Portuguese.
TEST_F(DamdfePreviewTest, APdfIsWrittenUnderTheWritersRuleByTheFileOutputAndFromThePreview) {
  const std::string kOld = "%PDF-1.4 o DAMDFE anterior";
  const bool root = ::geteuid() == 0;
  const uid_t user = testcore::UnprivilegedUser();
  const gid_t group = testcore::UnprivilegedGroup();
  struct Case {
    const char* name;
    // Makes what stands in the user's folder and gives the name printed to.
    std::function<fs::path(const fs::path& folder)> make;
    bool needsRoot;
    std::function<std::unique_ptr<ScopedFileSizeLimit>()> whilePrinting;
    std::string cause;  // after "Verifique: "; empty when the print succeeds
    // Puts the document and the logo the print reads in the user's folder;
    // nullptr: they stay beside the program.
    std::function<void(const fs::path& folder, std::u16string& xml, std::u16string& logo)> inputs = nullptr;
  };
  const auto put = [&](const fs::path& file, mode_t mode, uid_t owner) {
    mdfe::testsupport::WriteFile(file, kOld, mode);
    EXPECT_EQ(::chown(file.c_str(), owner, owner == 0 ? 0 : group), 0);
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    return file;
  };
  const auto inputsInTheFolder = [&](const fs::path& folder, std::u16string& xml, std::u16string& logo) {
    mdfe::testsupport::WriteFile(folder / "mdfe.xml", testsupport::SampleMDFe(), 0644);
    fs::copy_file(sv::U16ToUtf8(logo), folder / "logo.bmp");
    for (const char* name : {"mdfe.xml", "logo.bmp"}) EXPECT_EQ(::chown((folder / name).c_str(), user, group), 0);
    xml = sv::Utf8ToU16((folder / "mdfe.xml").string());
    logo = sv::Utf8ToU16((folder / "logo.bmp").string());
  };
  const std::string kReadByThePrint =
      "O PDF <file> não pôde ser gravado: é um dos arquivos lidos pela impressão (o documento, o layout ou uma imagem).";
  const std::vector<Case> cases = {
      {"a new file", [](const fs::path& folder) { return folder / "novo.pdf"; }, false, nullptr, ""},
      {"the document", [](const fs::path& folder) { return folder / "mdfe.xml"; }, false, nullptr, kReadByThePrint,
       inputsInTheFolder},
      {"a link to the document",
       [](const fs::path& folder) {
         fs::create_symlink("mdfe.xml", folder / "atalho.pdf");
         return folder / "atalho.pdf";
       },
       false, nullptr, kReadByThePrint, inputsInTheFolder},
      {"a second name of the document",
       [](const fs::path& folder) {
         fs::create_hard_link(folder / "mdfe.xml", folder / "outro.pdf");
         return folder / "outro.pdf";
       },
       false, nullptr, kReadByThePrint, inputsInTheFolder},
      {"the logo", [](const fs::path& folder) { return folder / "logo.bmp"; }, false, nullptr, kReadByThePrint,
       inputsInTheFolder},
      {"the portrait layout", [](const fs::path& folder) { return folder.parent_path() / "DAMDFE_Retrato.rav"; },
       false, nullptr, kReadByThePrint},
      {"the user's own file is replaced",
       [&](const fs::path& folder) { return put(folder / "anterior.pdf", 0644, user); }, false, nullptr, ""},
      {"a link to the user's own file is followed, and stays a link",
       [&](const fs::path& folder) {
         put(folder / "alvo.pdf", 0644, user);
         fs::create_symlink("alvo.pdf", folder / "atalho.pdf");
         return folder / "atalho.pdf";
       },
       false, nullptr, ""},
      {"a folder that does not exist", [](const fs::path& folder) { return folder / "sumiu" / "damdfe.pdf"; }, false,
       nullptr, "O PDF <file> não pôde ser gravado: a pasta não existe."},
      {"a full disk keeps the old file",
       [&](const fs::path& folder) { return put(folder / "anterior.pdf", 0644, user); }, false,
       [] { return std::make_unique<ScopedFileSizeLimit>(4096); }, "O PDF <file> não pôde ser gravado: disco cheio."},
      {"the user's own 0444 file",
       [&](const fs::path& folder) { return put(folder / "somente-leitura.pdf", 0444, user); }, false, nullptr,
       "O PDF <file> não pôde ser gravado: sem permissão de gravação."},
      {"another user's 0644 file in the user's folder",
       [&](const fs::path& folder) { return put(folder / "de-outro.pdf", 0644, 0); }, true, nullptr,
       "O PDF <file> não pôde ser gravado: sem permissão de gravação."},
      {"a FIFO, refused at once",
       [&](const fs::path& folder) {
         EXPECT_EQ(::mkfifo((folder / "fila.pdf").c_str(), 0666), 0);
         return folder / "fila.pdf";
       },
       false, nullptr, "O PDF <file> não pôde ser gravado: não é um arquivo comum."},
      {"a folder",
       [&](const fs::path& folder) {
         fs::create_directory(folder / "pasta.pdf");
         return folder / "pasta.pdf";
       },
       false, nullptr, "O PDF <file> não pôde ser gravado: não é um arquivo comum."},
      {"the user's file in a folder the user may not write",
       [&](const fs::path& folder) {
         fs::create_directory(folder / "alheia");
         const fs::path file = put(folder / "alheia" / "damdfe.pdf", 0644, user);
         EXPECT_EQ(::chmod((folder / "alheia").c_str(), 0555), 0);
         return file;
       },
       false, nullptr, "O PDF <file> não pôde ser gravado: sem permissão de gravação na pasta."},
  };
  for (const PdfWay& way : kPdfWays) {
    for (const Case& c : cases) {
      const std::string what = std::string(way.name) + ", " + c.name;
      if (c.needsRoot && !root) {
        std::printf("[  SKIPPED ] %s: making another user's file needs root\n", what.c_str());
        continue;
      }
      testsupport::PrintHost host;
      ASSERT_EQ(::chmod(host.Path().c_str(), 0755), 0);
      std::u16string xml = host.Document("mdfe.xml", testsupport::SampleMDFe());
      std::u16string logo = host.Logo();
      const fs::path folder = host / "usuario";
      fs::create_directory(folder);
      ASSERT_EQ(::chown(folder.c_str(), user, group), 0);
      if (c.inputs) c.inputs(folder, xml, logo);
      const fs::path pdf = c.make(folder);
      const auto before = fs::symlink_status(pdf).type();
      struct stat was {};
      ::stat(pdf.c_str(), &was);
      const std::string wasBytes = fs::is_regular_file(pdf) ? mdfe::testsupport::ReadFile(pdf) : "";
      std::unique_ptr<ScopedFileSizeLimit> limit;
      std::u16string result;
      {
        const testcore::ScopedUnprivilegedIdentity asUser;
        result = way.print(xml, logo, pdf, [&] {
          if (c.whilePrinting) limit = c.whilePrinting();
        });
        limit.reset();
      }
      const bool made = c.cause.empty() && before == fs::file_type::not_found;
      EXPECT_EQ(fs::symlink_status(pdf).type(), made ? fs::file_type::regular : before) << what;
      if (c.cause.empty()) {
        EXPECT_EQ(sv::U16ToUtf8(result), "") << what;
        const std::string text = platform::report::testsupport::OneLine(platform::report::testsupport::PdfText(pdf));
        EXPECT_NE(text.find("3525 1211 2223 3300 0181 5800 1000 0001 2311 2345 6780"), std::string::npos) << what;
        continue;
      }
      std::string cause = c.cause;
      cause.replace(cause.find("<file>"), 6, pdf.string());
      EXPECT_EQ(sv::U16ToUtf8(result), "-1 ERRO: Erro durante o processo de Impressão do DAMDFE. Verifique: " + cause)
          << what;
      if (before == fs::file_type::regular) {
        struct stat is {};
        ::stat(pdf.c_str(), &is);
        EXPECT_EQ(mdfe::testsupport::ReadFile(pdf), wasBytes) << what << ": the old file keeps its bytes";
        EXPECT_EQ(is.st_ino, was.st_ino) << what;
        EXPECT_EQ(is.st_uid, was.st_uid) << what;
        EXPECT_EQ(is.st_mode, was.st_mode) << what;
      }
      ::chmod((folder / "alheia").c_str(), 0755);  // for the folder's removal
    }
  }
}

}  // namespace
}  // namespace mdfe::damdfe
