// Every refusal of a print says its cause in Portuguese after the "-1" text:
// one table, each row a print as a user would start it, through the example
// (for what a command line can set up: another user, a full disk, a
// read-only file system) or through the print routine with the window's
// outputs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "damdfe/prindova/print_damdfe.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "platform/report/qt/pdf_output.h"
#include "platform/report/qt/printer_output.h"
#include "platform/report/rv_project.h"
#include "platform/report/testsupport/render_peers.h"
#include "testsupport/core/child.h"
#include "testsupport/core/files.h"
#include "testsupport/files.h"
#include "testsupport/program.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/file_read.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {
namespace {

namespace fs = std::filesystem;
namespace report = platform::report;
using mdfe::testsupport::ProcessOptions;
using mdfe::testsupport::ProcessResult;
using mdfe::testsupport::RunProcess;

// Every expected refusal starts with this; a row's cause is appended, "<dir>" is replaced, and the
// whole is compared with what was said.
const std::string kFailed = "-1 ERRO: Erro durante o processo de Impressão do DAMDFE. Verifique: ";
// The build must define this macro as the example's path; each Setting copies that file under
// programa.
const fs::path kExample = MDFE_PRINT_EXAMPLE;
// A refusal is expected long before this, so a run that reaches it shows a read that blocked.
constexpr auto kAtOnce = std::chrono::seconds(30);  // a read that waits ends its row here

// Copied into each Setting as logo.bmp.
fs::path SampleLogo() { return testsupport::SourceDir() / "examples" / "data" / "logo-exemplo.bmp"; }

// What a print said: the example's standard error, or the print routine's result.
struct Said {
  // Set only by rows that cannot build their case on this machine; the loop prints a SKIPPED line
  // for them and checks nothing more.
  std::optional<std::string> skipped;  // why the row could not be set up here
  // The last line of the example's standard error, or the print routine's result in UTF-8.
  std::string text;
};

// A folder for one row: the sample document, the sample logo and a copy of
// the example with the two layouts beside it, any of which a row changes.
class Setting {
public:
  // Each row gets its own Setting, so whatever a row writes, removes or links never reaches the
  // next row.
  Setting() {
    mdfe::testsupport::WriteFile(folder_ / "mdfe.xml", testsupport::SampleMDFe());
    fs::copy_file(SampleLogo(), folder_ / "logo.bmp");
    // programa must exist before the example and the layouts are copied into it.
    fs::create_directory(folder_ / "programa");
    // The layouts copied next lie beside this copy, so rows can break or replace them without
    // touching the source layouts.
    fs::copy_file(kExample, Example());
    for (const char* layout : {"DAMDFE_Retrato.rav", "DAMDFE_Paisagem.rav"})
      fs::copy_file(testsupport::LayoutFolder() / layout, folder_ / "programa" / layout);
    ::chmod(folder_.Path().c_str(), 0755);  // another user reaches what a row gives it
  }
  // The folder's path, put in place of "<dir>" in expected causes.
  const fs::path& Path() const { return folder_.Path(); }
  // Only forms a path; nothing is created.
  fs::path operator/(const std::string& name) const { return folder_ / name; }
  fs::path Example() const { return folder_ / "programa" / "mdfe-imprimir-exemplo"; }
  fs::path Layout(const char* name) const { return folder_ / "programa" / name; }

  // The example's refusal for these files, run through `wrapper`, with the
  // example's `exampleOptions` ("--paisagem").
  Said Print(const fs::path& xml, const fs::path& logo, const fs::path& pdf,
             const std::vector<std::string>& wrapper = {}, const std::vector<std::string>& exampleOptions = {}) const {
    // The wrapper comes first, so commands such as setpriv or a shell ending in exec "$@" run the
    // example with all that follows.
    std::vector<std::string> argv = wrapper;
    argv.push_back(Example().string());
    argv.insert(argv.end(), exampleOptions.begin(), exampleOptions.end());
    for (const fs::path& arg : {xml, logo, pdf}) argv.push_back(arg.string());
    ProcessOptions options;
    options.timeLimit = kAtOnce;
    const ProcessResult result = RunProcess(argv, options);
    // The example exits with 1 on a refused print and 2 on a command line it does not take, so a 2
    // here means the row built a wrong command line.
    EXPECT_EQ(result.exitStatus, 1) << result.Describe();
    // The last line: Qt may warn before it (a missing XDG_RUNTIME_DIR).
    std::string text = result.errors;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Trailing newlines go first so this finds the break before the last line; e.g. "aviso\n-1
    // ERRO...\n" gives "-1 ERRO...", and text with no break is kept whole.
    const std::size_t lineStart = text.rfind('\n');
    return {std::nullopt, lineStart == std::string::npos ? text : text.substr(lineStart + 1)};
  }
  // Uses damdfe.pdf as the output, the name the loops then check was never made.
  Said Print(const std::vector<std::string>& wrapper = {}) const {
    return Print(folder_ / "mdfe.xml", folder_ / "logo.bmp", folder_ / "damdfe.pdf", wrapper);
  }
  // The print routine's result for the sample, to `output`.
  Said PrintTo(std::shared_ptr<report::ReportOutput> output) const {
    // Held for the call, so the routine runs with programa, which holds the layouts, as its host
    // folder.
    platform::ScopedHostFolder host(folder_ / "programa");
    // No contingency text, a fixed protocol and format 0, portrait as in the example's Command,
    // with every report the routine's projects run sent to `output`.
    return {std::nullopt, sv::U16ToUtf8(prcImprimeDAMDFE(sv::Utf8ToU16((folder_ / "mdfe.xml").string()),
                                                          sv::Utf8ToU16((folder_ / "logo.bmp").string()), u"",
                                                          u"135250000012345", 0,
                                                          report::ProjectsPrintingTo(std::move(output))))};
  }

private:
  mdfe::testsupport::TempFolder folder_;
};

// Draws on a printer made to fail as it starts (its file cannot be made).
class FailingPrinter final : public report::ReportOutput {
public:
  // Rows pass a path in a folder that does not exist, so the printer's file cannot be made.
  explicit FailingPrinter(fs::path file) : file_(std::move(file)) {}
  // A new PDF-format QPrinter is pointed at file_ for each page, and the page is drawn on it
  // without first checking whether the printer started.
  void Print(const report::ReportPage& page) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file_.string()));
    report::qt::PrintPage(page, printer);
  }

private:
  fs::path file_;
};

class PrintRefusal : public ::testing::Test {
protected:
  // QPrinter and QPrinterInfo need an application object, so one is made for the suite on the
  // offscreen platform, which needs no display, and only when none exists yet. argc and argv are
  // static because QApplication requires them to stay valid for its whole life.
  static void SetUpTestSuite() {
    static int argc = 3;
    static char name[] = "mdfe_print_example_test", option[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, option, offscreen, nullptr};
    if (QCoreApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc, argv);
  }
  // Resetting a null pointer does nothing, so a suite that found an application already running
  // leaves it alone.
  static void TearDownTestSuite() { app_.reset(); }

private:
  static std::unique_ptr<QApplication> app_;
};

std::unique_ptr<QApplication> PrintRefusal::app_;

// Root may write a 0555 folder, so the permission row drops privileges with setpriv instead of
// relying on chmod.
bool Root() { return ::geteuid() == 0; }

// `text` with every `name` in it replaced by `value`.
std::string Substituted(std::string text, const std::string& name, const std::string& value) {
  // The search restarts after the inserted value, so a value containing `name` is not replaced
  // again; e.g. "<dir>/a <dir>" with "/t" gives "/t/a /t".
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
    text.replace(at, name.size(), value);
  return text;
}

// The result is `expected`, or starts with it when it ends in "...".
void ExpectSaid(const std::string& said, std::string expected, const std::string& what) {
  // A cause ending in "..." has a tail that varies, such as the XML parser's message; the three
  // dots are dropped and rfind at 0 tests that `said` starts with the rest.
  if (expected.ends_with("...")) {
    expected.resize(expected.size() - 3);
    EXPECT_EQ(said.rfind(expected, 0), 0u) << what << ": " << said;
  } else {
    EXPECT_EQ(said, expected) << what;
  }
}

struct Row {
  const char* name;
  // Builds the row's case in the given Setting, then prints and returns what was said.
  std::function<Said(const Setting&)> print;
  std::string cause;  // what follows "Verifique: "; "<dir>" stands for the row's folder; "..." ends a start
};

// Each row runs in a fresh Setting; unless skipped, its text must be kFailed plus its cause with
// the folder in place of "<dir>", and damdfe.pdf must not exist afterwards.
TEST_F(PrintRefusal, EveryCauseIsSaidInPortuguese) {
  const std::string sample = testsupport::SampleMDFe();
  // The Id text rows look for in the sample when they replace the key.
  const std::string id = "MDFe35251211222333000181580010000001231123456780";
  const std::vector<Row> rows = {
      {"a processed document",
       [&](const Setting& s) {
         // Wraps the sample's MDFe in an mdfeProc root with a protMDFe after it, giving the
         // processed form the row expects to be refused.
         mdfe::testsupport::WriteFile(s / "proc.xml",
                                testsupport::Replaced(testsupport::Replaced(sample, "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">",
                                                                    "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                                                                    "versao=\"3.00\"><MDFe>"),
                                                  "</MDFe>", "</MDFe><protMDFe versao=\"3.00\"/></mdfeProc>"));
         return s.Print(s / "proc.xml", s / "logo.bmp", s / "damdfe.pdf");
       },
       "O arquivo é um MDF-e processado (mdfeProc). Escolha o MDF-e assinado (o arquivo cujo elemento raiz é MDFe), "
       "não o documento processado."},
      {"not an MDF-e",
       [&](const Setting& s) {
         // An event document whose root, as the cause says, is eventoMDFe.
         fs::copy_file(testsupport::SourceDir() / "examples" / "data" / "evento-encerramento.xml", s / "evento.xml");
         return s.Print(s / "evento.xml", s / "logo.bmp", s / "damdfe.pdf");
       },
       "O arquivo não é um MDF-e: seu elemento raiz é <eventoMDFe>, não <MDFe>."},
      {"a logo that is no image",
       [](const Setting& s) {
         // Starts like a bitmap, with "BM", but holds no image, so the refusal must come from
         // decoding it.
         mdfe::testsupport::WriteFile(s / "logo.bmp", "BM não é uma imagem");
         return s.Print();
       },
       "A imagem do parâmetro \"pFoto\", <dir>/logo.bmp, não é uma imagem que se possa ler."},
      {"a logo too large to hold",
       [](const Setting& s) {
         // Only a header stating 16000 x 12000 pixels, the sizes the cause quotes.
         mdfe::testsupport::WriteFile(s / "logo.bmp", report::testsupport::BitmapHeader(16000, 12000));
         return s.Print();
       },
       "A imagem do parâmetro \"pFoto\", <dir>/logo.bmp, é grande demais: 16000 x 12000 pixels."},
      {"a layout that is no XML",
       [](const Setting& s) {
         // The report element is never closed, so parsing fails with a parser message that varies,
         // hence the "..." cause.
         mdfe::testsupport::WriteFile(s.Layout("DAMDFE_Retrato.rav"), "<layout><report name=\"Report1\">");
         return s.Print();
       },
       "O layout <dir>/programa/DAMDFE_Retrato.rav não pôde ser lido como XML: ..."},
      {"a layout whose box leaves the page",
       [](const Setting& s) {
         // The page box's width becomes 1e308; the cause quotes it as the routine prints it,
         // 1e+308, against the 210 x 297 mm portrait page.
         const std::string layout = mdfe::testsupport::ReadFile(s.Layout("DAMDFE_Retrato.rav"));
         mdfe::testsupport::WriteFile(s.Layout("DAMDFE_Retrato.rav"),
                                testsupport::Replaced(layout, "<box x=\"8\" y=\"8\" w=\"194\"", "<box x=\"8\" y=\"8\" w=\"1e308\""));
         return s.Print();
       },
       "O layout <dir>/programa/DAMDFE_Retrato.rav não é um layout de relatório: <box> x=\"8\" w=\"1e+308\" sai da "
       "página de 210 x 297 mm"},
      {"a layout naming a parameter the print does not set",
       [](const Setting& s) {
         // Renames the Placa field's parameter to one the print never sets.
         const std::string layout = mdfe::testsupport::ReadFile(s.Layout("DAMDFE_Retrato.rav"));
         mdfe::testsupport::WriteFile(s.Layout("DAMDFE_Retrato.rav"), testsupport::Replaced(layout, "param=\"Placa\"", "param=\"Placa2\""));
         return s.Print();
       },
       "O layout <dir>/programa/DAMDFE_Retrato.rav não é um layout de relatório: <field> nomeia o parâmetro "
       "\"Placa2\", que a impressão não define"},
      {"a key too long for a bar code",
       [&](const Setting& s) {
         // A 5000-digit key; the cause shows only its start, an ellipsis and its length.
         mdfe::testsupport::WriteFile(s / "mdfe.xml", testsupport::Replaced(sample, id, "MDFe" + std::string(5000, '7')));
         return s.Print();
       },
       "O código de barras do parâmetro \"barra_chave_acesso\" não pôde ser feito: o texto "
       "\"777777777777777777777777…\" (5000 caracteres) é longo demais para um Code 128."},
      {"a key a bar code cannot carry",
       [&](const Setting& s) {
         // Characters outside Latin-1, which the cause says Code 128 cannot carry.
         mdfe::testsupport::WriteFile(s / "mdfe.xml", testsupport::Replaced(sample, id, "MDFeCHAVE中文"));
         return s.Print();
       },
       "O código de barras do parâmetro \"barra_chave_acesso\" não pôde ser feito: o texto \"CHAVE中文\" tem "
       "caracteres que o Code 128 não carrega (só os do Latin-1)."},
      {"the PDF is the document",
       [&](const Setting& s) {
         // The output is the document itself; the refusal must leave it exactly as written.
         const Said said = s.Print(s / "mdfe.xml", s / "logo.bmp", s / "mdfe.xml");
         EXPECT_EQ(mdfe::testsupport::ReadFile(s / "mdfe.xml"), sample);
         return said;
       },
       "O PDF <dir>/mdfe.xml não pôde ser gravado: é um dos arquivos lidos pela impressão (o documento, o layout ou "
       "uma imagem)."},
      {"the PDF is a link to the document",
       [&](const Setting& s) {
         // A relative link in the same folder, so the PDF name leads to the document; both the
         // document and the link itself must remain.
         fs::create_symlink("mdfe.xml", s / "atalho.pdf");
         const Said said = s.Print(s / "mdfe.xml", s / "logo.bmp", s / "atalho.pdf");
         EXPECT_EQ(mdfe::testsupport::ReadFile(s / "mdfe.xml"), sample);
         EXPECT_TRUE(fs::is_symlink(s / "atalho.pdf"));
         return said;
       },
       "O PDF <dir>/atalho.pdf não pôde ser gravado: é um dos arquivos lidos pela impressão (o documento, o layout ou "
       "uma imagem)."},
      {"the PDF is the logo",
       [](const Setting& s) {
         const std::string logo = mdfe::testsupport::ReadFile(s / "logo.bmp");
         // The output is the logo; its bytes must stay the same.
         const Said said = s.Print(s / "mdfe.xml", s / "logo.bmp", s / "logo.bmp");
         EXPECT_EQ(mdfe::testsupport::ReadFile(s / "logo.bmp"), logo);
         return said;
       },
       "O PDF <dir>/logo.bmp não pôde ser gravado: é um dos arquivos lidos pela impressão (o documento, o layout ou "
       "uma imagem)."},
      {"the PDF is the landscape layout, printing in portrait",
       [](const Setting& s) {
         const std::string layout = mdfe::testsupport::ReadFile(s.Layout("DAMDFE_Paisagem.rav"));
         // Printing in portrait, the landscape layout still counts as a file the print reads, and
         // its content must stay the same.
         const Said said = s.Print(s / "mdfe.xml", s / "logo.bmp", s.Layout("DAMDFE_Paisagem.rav"));
         EXPECT_EQ(mdfe::testsupport::ReadFile(s.Layout("DAMDFE_Paisagem.rav")), layout);
         return said;
       },
       "O PDF <dir>/programa/DAMDFE_Paisagem.rav não pôde ser gravado: é um dos arquivos lidos pela impressão (o "
       "documento, o layout ou uma imagem)."},
      {"a PDF in a folder that does not exist",
       [](const Setting& s) { return s.Print(s / "mdfe.xml", s / "logo.bmp", s / "sumiu" / "damdfe.pdf"); },
       "O PDF <dir>/sumiu/damdfe.pdf não pôde ser gravado: a pasta não existe."},
      {"a full disk (the file size limit reached)",
       [](const Setting& s) {
         // With SIGXFSZ ignored, passing the 16-block file size limit makes the write fail instead
         // of killing the process; exec "$@" then runs the example, "bash" filling $0.
         return s.Print({"bash", "-c", "trap '' XFSZ; ulimit -f 16; exec \"$@\"", "bash"});
       },
       "O PDF <dir>/damdfe.pdf não pôde ser gravado: disco cheio."},
      {"a PDF in a folder the user may not write",
       [](const Setting& s) {
         // Made by the test user with the folder's default mode, so the unprivileged user setpriv
         // switches to cannot write it, while the 0755 folder above lets that user reach the other
         // files.
         fs::create_directory(s / "alheia");
         if (Root()) return s.Print(s / "mdfe.xml", s / "logo.bmp", s / "alheia" / "damdfe.pdf",
                                    {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
         ::chmod((s / "alheia").c_str(), 0555);
         return s.Print(s / "mdfe.xml", s / "logo.bmp", s / "alheia" / "damdfe.pdf");
       },
       "O PDF <dir>/alheia/damdfe.pdf não pôde ser gravado: sem permissão de gravação na pasta."},
      {"a read-only file system",
       [](const Setting& s) {
         fs::create_directory(s / "somente-leitura");
         // Checks first whether a new mount namespace may be made here; if not, the row is skipped
         // with unshare's errors.
         const ProcessResult probe = RunProcess({"unshare", "-m", "true"});
         if (!probe.Succeeded()) return Said{"unshare -m is not allowed here: " + probe.errors, ""};
         // Inside its own mount namespace a read-only tmpfs is mounted over somente-leitura,
         // passed as $0, before exec runs the example; the mount is not seen outside.
         return s.Print(s / "mdfe.xml", s / "logo.bmp", s / "somente-leitura" / "damdfe.pdf",
                        {"unshare", "-m", "sh", "-c",
                         "mount -t tmpfs -o ro tmpfs \"$0\" && exec \"$@\"", (s / "somente-leitura").string()});
       },
       "O PDF <dir>/somente-leitura/damdfe.pdf não pôde ser gravado: o sistema de arquivos é somente leitura."},
      {"no printer installed",
       [](const Setting& s) {
         // Runs only where Qt finds no default printer; elsewhere the case cannot be built.
         if (!QPrinterInfo::defaultPrinter().isNull()) return Said{"a printer is installed here", ""};
         return s.PrintTo(std::make_shared<report::qt::PrinterOutput>());
       },
       "Nenhuma impressora está instalada."},
      {"a printer that cannot start",
       [](const Setting& s) { return s.PrintTo(std::make_shared<FailingPrinter>(s / "sumiu" / "impressora.pdf")); },
       "A impressora não pôde começar a imprimir."},
  };
  // Skipped rows check nothing; for rows that named another output, the last check still asks that
  // damdfe.pdf was never made.
  for (const Row& row : rows) {
    const Setting setting;
    const Said said = row.print(setting);
    if (said.skipped) {
      std::printf("[ SKIPPED  ] %s: %s\n", row.name, said.skipped->c_str());
      continue;
    }
    ExpectSaid(said.text, Substituted(kFailed + row.cause, "<dir>", setting.Path().string()), row.name);
    EXPECT_FALSE(fs::exists(setting / "damdfe.pdf")) << row.name << ": nothing is printed";
  }
}

// The logo and the layouts are read only as regular files: whatever else
// stands under their names is refused at once with its cause, never waited
// on (a FIFO with no writer, a device that never ends), each row bounded by
// kAtOnce. A layout that is a folder is no file to the print's check of the
// program's folder, which names it missing before anything is read.
TEST_F(PrintRefusal, TheLogoAndTheLayoutsAreReadOnlyAsRegularFiles) {
  struct Reader {
    const char* name;
    // The path in the Setting of the file to replace.
    std::function<fs::path(const Setting&)> file;
    // --paisagem for the landscape layout, so that layout is the one read.
    std::vector<std::string> options;
    std::string cause;     // "<file>" stands for the file's path
    std::string asFolder;  // the whole text for a folder, where the print's own check of the file says it
  };
  // The logo has no asFolder text, so a folder at its name still gets the kFailed cause; a layout
  // folder gets the whole -3 or -4 text.
  const std::vector<Reader> readers = {
      {"the logo", [](const Setting& s) { return s / "logo.bmp"; }, {},
       "A imagem do parâmetro \"pFoto\", <file>, não pôde ser lida: não é um arquivo comum.", ""},
      {"the portrait layout", [](const Setting& s) { return s.Layout("DAMDFE_Retrato.rav"); }, {},
       "O layout <file> não pôde ser lido: não é um arquivo comum.",
       "-3 ERRO: Arquivo DAMDFE_Retrato.rav inexistente. Verifique."},
      {"the landscape layout", [](const Setting& s) { return s.Layout("DAMDFE_Paisagem.rav"); }, {"--paisagem"},
       "O layout <file> não pôde ser lido: não é um arquivo comum.",
       "-4 ERRO: Arquivo DAMDFE_Paisagem.rav inexistente. Verifique."},
  };
  struct Stand {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Marks the stand that makes a folder, the one case where asFolder can apply.
    bool folder;
  };
  // A FIFO with no writer would block a read and /dev/zero never ends, so both must be refused
  // before any read.
  const std::vector<Stand> stands = {
      {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, false},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, true},
      {"/dev/zero through a link", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, false},
  };
  // Three readers by three stands, nine cases, each in a fresh Setting.
  for (const Reader& reader : readers) {
    for (const Stand& stand : stands) {
      const std::string what = std::string(reader.name) + " as " + stand.name;
      const Setting setting;
      const fs::path file = reader.file(setting);
      // The Setting's copy is removed first so mkfifo, create_directory and create_symlink can
      // make their thing under that name.
      fs::remove(file);
      stand.make(file);
      const Said said =
          setting.Print(setting / "mdfe.xml", setting / "logo.bmp", setting / "damdfe.pdf", {}, reader.options);
      const std::string expected = stand.folder && !reader.asFolder.empty()
                                       ? reader.asFolder
                                       : kFailed + Substituted(reader.cause, "<file>", file.string());
      ExpectSaid(said.text, expected, what);
      EXPECT_FALSE(fs::exists(setting / "damdfe.pdf")) << what << ": nothing is printed";
    }
  }
}

// A mistaken document or logo (a disk image, a file of zeros) is refused at
// its fstat, or a document at its first byte when it is no XML, and said so:
// never read whole nor decoded, as the peak resident memory of the child the
// print runs in shows.
TEST_F(PrintRefusal, AMistakenDocumentOrLogoIsRefusedBeforeItIsRead) {
  const struct {
    const char* name;
    const char* file;
    std::function<void(const fs::path&)> make;
    std::string cause;  // "<file>" stands for the file's path
  } rows[] = {
      {"a sparse document over 256 MiB", "mdfe.xml",
       [](const fs::path& file) {
         // One byte over sv::kFileSizeLimit and starting with the sample, so only its size can
         // refuse it; being sparse, it takes almost no disk.
         mdfe::testcore::MakeSparseFile(file, sv::kFileSizeLimit + 1, testsupport::SampleMDFe());
       },
       "O arquivo não pôde ser lido: grande demais (mais de 256 MiB)."},
      {"a gibibyte of zeros as the document", "mdfe.xml",
       [](const fs::path& file) { mdfe::testcore::MakeAllocatedFile(file, std::uint64_t{1} << 30); },
       "O arquivo não pôde ser lido: grande demais (mais de 256 MiB)."},
      {"200 MiB of zeros as the document", "mdfe.xml",
       [](const fs::path& file) { mdfe::testcore::MakeAllocatedFile(file, std::uint64_t{200} << 20); },
       "O arquivo não pôde ser lido: não é um documento XML (não começa com \"<\")."},
      {"a sparse logo over 256 MiB", "logo.bmp",
       [](const fs::path& file) { mdfe::testcore::MakeSparseFile(file, sv::kFileSizeLimit + 1, "BM"); },
       "A imagem do parâmetro \"pFoto\", <file>, não pôde ser lida: grande demais (mais de 256 MiB)."},
      {"a gibibyte of zeros as the logo", "logo.bmp",
       [](const fs::path& file) { mdfe::testcore::MakeAllocatedFile(file, std::uint64_t{1} << 30); },
       "A imagem do parâmetro \"pFoto\", <file>, não pôde ser lida: grande demais (mais de 256 MiB)."},
  };
  for (const auto& row : rows) {
    const Setting setting;
    const fs::path file = setting / row.file;
    fs::remove(file);
    row.make(file);
    // The print runs in a child process, so its memory growth is measured apart from the test's.
    const auto child = mdfe::testcore::RunInChild([&] {
      return setting.PrintTo(std::make_shared<report::qt::PdfFileOutput>(setting / "damdfe.pdf")).text;
    });
    // The child must have finished on its own before its result and memory mean anything.
    ASSERT_TRUE(child.ended) << row.name << ": " << child.errors;
    EXPECT_EQ(child.result, kFailed + Substituted(row.cause, "<file>", file.string())) << row.name;
    // Under 64 MiB of growth, far below the 200 MiB and 1 GiB files, shows the file was never read
    // whole.
    EXPECT_LT(child.ResidentGrowth(), std::size_t{64} << 20) << row.name << ": read in";
    EXPECT_FALSE(fs::exists(setting / "damdfe.pdf")) << row.name << ": nothing is printed";
  }
}

}  // namespace
}  // namespace mdfe::damdfe
