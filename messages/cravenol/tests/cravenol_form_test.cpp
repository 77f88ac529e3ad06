// The batch builder's actions, headless: the three file actions with a
// scripted signer, the two "Limpar Campos" and the response page's "Abrir",
// with scripted dialogs and a fixed clock.
#include "editor/template/testsupport/test_time.h"
#include "messages/cravenol/tform1.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/template/field_table_check.h"
#include "editor/template/testsupport/program_suites.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "messages/cravenol/batch_core.h"
#include "messages/cravenol/cravenol_definition.h"
#include "messages/cravenol/tests/cravenol_test_support.h"
#include "model/xmlfw/binding.h"
#include "platform/clock/clock.h"
#include "platform/strings/text_lines.h"
#include "testsupport/core/child.h"
#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::cravenol {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using mdfe::testsupport::ReadFile;
using platform::MessageKind;

// The answer for a cancelled signing; in-place signing stops at the file that gets it and lists
// every later file as not processed.
constexpr const char* kCancelled = "-2  Usuário cancelou a operação de assinatura\r\n";
// The line after the summary's first of a batch of more than one document.
std::string SeveralDocuments(int documents) {
  // Appended to the summary's first line only when a batch holds more than one document: the
  // batches of 2, 3 and 50 below get it, and the one-document batch of the size test does not.
  return "\r\nO schema 3.00 publicado aceita um só MDF-e por lote: a SEFAZ recusa este lote de " +
         std::to_string(documents) + " MDF-e";
}
// A failing answer: in-place signing skips that file and goes on, while the signed batch stops
// there.
constexpr const char* kFailed = "-1  Erro durante assinatura da NFe";

// The batch head for the default cells, versao 3.00 and idLote 1, with no line break before the
// first MDFe.
const std::string kDefaultHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote>1</idLote>";

// LF or CR LF line ends as CR LF.
std::string CrLf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR already before an LF is dropped here so the LF branch adds it back once. "a\r\nb" and
    // "a\nb" both give "a\r\nb", and a lone CR is kept.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') out += '\r';
    out += text[i];
  }
  return out;
}

// From the first "<MDFe" on, with CR LF lines: what a batch holds of `document`.
std::string InBatch(const std::string& document) {
  const std::string lines = CrLf(document);
  // Everything before the root (mark, declaration, comments) is dropped, since the batch holds
  // only the element.
  return lines.substr(lines.find("<MDFe"));
}

// Permission bits of a file, set-id and sticky bits included, used to check that a file signed in
// place keeps its mode.
mode_t ModeOf(const fs::path& p) {
  struct stat st{};
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Each test gets a fresh folder, signer and port. The form is declared last because it is built
// with the signer. SetUp attaches the port so every message box and dialog answer passes through
// it.
class CravenolFormTest : public ::testing::Test {
protected:
  void SetUp() override { form_.AttachPort(&port_); }

  std::string Cell(const char* grid, const char16_t* key) const {
    return sv::U16ToUtf8(form_.GridByName(grid).Value(key));
  }
  void SetCell(const char* grid, const char16_t* key, const std::string& value) {
    form_.GridByName(grid).SetValue(key, sv::Utf8ToU16(value));
  }
  // Files a.xml, b.xml, ... with small MDF-e documents, all selected.
  std::vector<std::string> PutAndSelect(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      // A letter for i mod 26 and a digit for i div 26: i 0 gives a0.xml, 25 gives z0.xml, 26
      // gives a1.xml.
      const std::string name = std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i / 26) + ".xml";
      folder_.Put(name, SmallMDFe("MDFe" + std::to_string(1000 + i)));
      names.push_back(name);
    }
    SelectFiles(form_, folder_.Path(), names);
    // Sorted, the names read a0, a1, b0 and so on: the order the list shows and the actions
    // follow, not the order of creation.
    std::sort(names.begin(), names.end());  // as the folder lists them
    return names;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : port_.Messages()) texts.push_back(m.text);
    return texts;
  }
  // The icon of each box: a refusal warns, a summary informs.
  std::vector<MessageKind> Kinds() const {
    std::vector<MessageKind> kinds;
    for (const auto& m : port_.Messages()) kinds.push_back(m.kind);
    return kinds;
  }

  // The fixed clock makes every summary report 0 seconds in total and on average.
  editor::testsupport::TestClock clock_;
  DocumentFolder folder_;
  ScriptedSigner signer_;
  editor::testsupport::ScriptedFormPort port_;
  TForm1 form_{signer_};
};

// Describes the program to the shared ProgramTest suite; the signer is static so it outlives every
// form the factory builds.
editor::testsupport::ProgramDescription CravenolProgram() {
  return editor::testsupport::DescribeProgram("cravenol", "messages/cravenol", [] {
    static ScriptedSigner unused;  // what the window shows signs nothing
    return std::make_unique<TForm1>(unused);
  });
}

using editor::testsupport::ProgramTest;
INSTANTIATE_TEST_SUITE_P(Cravenol, ProgramTest, ::testing::Values(CravenolProgram()), editor::testsupport::CaseName);

// Both the response table built from a bound retEnviMDFe document and the form's own response
// table must show no problem against the form.
TEST_F(CravenolFormTest, TheTablesAreSound) {
  const auto table = ResponseTable([] {
    return xmlfw::NewBoundDocument<retEnviMDFe_v300::IXMLTRetEnviMDFe>(
        u"retEnviMDFe", &xmlfw::Create<retEnviMDFe_v300::TXMLTRetEnviMDFe>);
  });
  EXPECT_EQ(FieldTableProblems(form_, {&table}), std::vector<std::string>{});
  EXPECT_EQ(FieldTableProblems(form_, {&form_.Response()}), std::vector<std::string>{});
}

// Button2 signs in place, Button5 joins signed files into a batch, and Button61 signs into a
// batch. With a folder but no selection, each warns, signs nothing, writes nothing and logs
// nothing.
TEST_F(CravenolFormTest, EachFileActionRefusesAnEmptySelection) {
  folder_.Put("a.xml", SmallMDFe("MDFe1"));
  form_.SetFolder(kFolderTree, folder_.Path());
  for (const char* button : {"Button2", "Button5", "Button61"}) form_.Click(button);
  const std::string none = "Nenhum arquivo de MDFe selecionado\r";
  EXPECT_EQ(Messages(), (std::vector<std::string>{none + "Selecione pelo menos um arquivo de MDFe para assinar",
                                                   none + "Selecione pelo menos um arquivo de MDFe para integrar o novo lote",
                                                   none + "Selecione pelo menos um arquivo de MDFe para integrar o novo lote"}));
  EXPECT_EQ(Kinds(), std::vector<MessageKind>(3, MessageKind::Warning));
  EXPECT_TRUE(signer_.Documents().empty());
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.xml"});
  EXPECT_TRUE(form_.LogLines().empty());
}

// --- "Assinar arquivos selecionados" ----------------------------------------------

TEST_F(CravenolFormTest, SigningSkipsAFailedFileStopsAtACancelAndNamesThemAll) {
  const auto names = PutAndSelect(5);
  // A mode other than the default, to show that signing in place keeps it.
  ASSERT_EQ(::chmod((folder_.Path() / names[0]).c_str(), 0640), 0);
  std::vector<std::string> before;
  for (const auto& n : names) before.push_back(ReadFile(folder_.Path() / n));
  // Answers are used in call order: a0 signed, b0 failed, c0 signed, d0 cancelled; e0 never
  // reaches the signer.
  signer_.ThenSigned();
  signer_.ThenText(kFailed);
  signer_.ThenSigned();
  signer_.ThenText(kCancelled);

  form_.Click("Button2");

  ASSERT_EQ(signer_.Documents().size(), 4u) << "nothing is signed after the cancel";
  EXPECT_EQ(signer_.Documents()[0], before[0]) << "the file's lines go to the library";
  // A signed file holds the signer's text in place of its old bytes.
  EXPECT_EQ(ReadFile(folder_.Path() / names[0]), FakeSigned(platform::SplitLines(before[0])));
  EXPECT_EQ(ModeOf(folder_.Path() / names[0]), 0640u);
  EXPECT_EQ(ReadFile(folder_.Path() / names[1]), before[1]);
  EXPECT_EQ(ReadFile(folder_.Path() / names[2]), FakeSigned(platform::SplitLines(before[2])));
  EXPECT_EQ(ReadFile(folder_.Path() / names[3]), before[3]);
  EXPECT_EQ(ReadFile(folder_.Path() / names[4]), before[4]);
  EXPECT_EQ(folder_.Names(), names) << "no batch, no temporary file";
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Assinatura Concluída\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00\r\n"
                            "Arquivos não assinados:\r\n"
                            "b0.xml: -1  Erro durante assinatura da NFe\r\n"
                            "d0.xml: -2  Usuário cancelou a operação de assinatura\r\n"
                            "e0.xml: não processado: a assinatura foi cancelada antes dele"});
  const ProgressState& p = form_.ProgressByName(kProgressBar);
  EXPECT_EQ(p.maximum, 5);
  EXPECT_EQ(p.step, 1);
  // Three files were handled before the cancel; neither the cancelled file nor the one after it
  // moves the bar.
  EXPECT_EQ(p.position, 3);
  EXPECT_TRUE(form_.LogLines().empty());
}

// While a document is signed (seconds for a large one, or while the picker
// waits) the bar shows that the builder is busy; after each one, and after a
// failed one, it shows the count. Joining signed files into a batch signs
// nothing and is never busy.
TEST_F(CravenolFormTest, TheBarIsBusyWhileEachDocumentIsSignedThenShowsTheCount) {
  struct Case {
    const char* button;
    bool lastFails;
    int count;  // the position the action ends at
  };
  // In-place signing counts a failed file as done, so it still ends at 3. The signed batch stops
  // at the failure without counting it, so it ends at 2.
  for (const Case& c : {Case{"Button2", false, 3}, Case{"Button61", false, 3}, Case{"Button2", true, 3},
                        Case{"Button61", true, 2}}) {
    SCOPED_TRACE(std::string(c.button) + (c.lastFails ? ", the last one fails" : ""));
    // Rewrites and reselects a0, b0 and c0 for each case.
    PutAndSelect(3);
    std::vector<std::pair<bool, int>> whileSigning;  // busy, position
    for (int i = 0; i < 3; ++i)
      signer_.Then([&, i](const std::vector<std::string>& lines) {
        const ProgressState& p = form_.ProgressByName(kProgressBar);
        whileSigning.emplace_back(p.busy, p.position);
        return c.lastFails && i == 2 ? std::string(kFailed) : FakeSigned(lines);
      });
    form_.Click(c.button);
    EXPECT_EQ(whileSigning, (std::vector<std::pair<bool, int>>{{true, 0}, {true, 1}, {true, 2}}));
    // Once the action ends, the bar is no longer busy.
    EXPECT_FALSE(form_.ProgressByName(kProgressBar).busy);
    EXPECT_EQ(form_.ProgressByName(kProgressBar).position, c.count);
  }
  // Joining signed files never calls the signer, yet the bar still ends at the file count.
  PutAndSelect(3);
  form_.Click("Button5");
  EXPECT_FALSE(form_.ProgressByName(kProgressBar).busy);
  EXPECT_EQ(form_.ProgressByName(kProgressBar).position, 3);
}

// A file it cannot read is one more file left unsigned, with its reason in
// Portuguese; the others are signed. Run as an ordinary user when the tests
// run as root, who may read anything.
TEST_F(CravenolFormTest, SigningSkipsAFileItCannotReadAndNamesWhy) {
  const auto names = PutAndSelect(4);
  const std::string first = ReadFile(folder_.Path() / names[0]);
  // names[1] is gone, names[2] becomes a FIFO and names[3] is write-only (0200), which gives the
  // three reasons in the summary.
  fs::remove(folder_.Path() / names[1]);
  fs::remove(folder_.Path() / names[2]);
  ASSERT_EQ(::mkfifo((folder_.Path() / names[2]).c_str(), 0644), 0);
  ASSERT_EQ(::chmod((folder_.Path() / names[3]).c_str(), 0200), 0);
  // Ownership passes to the ordinary user so the missing read permission applies to it; names[1]
  // no longer exists and is left out.
  for (const fs::path& p : {folder_.Path(), folder_.Path() / names[0], folder_.Path() / names[2], folder_.Path() / names[3]})
    ASSERT_EQ(::chown(p.c_str(), mdfe::testcore::UnprivilegedUser(), mdfe::testcore::UnprivilegedGroup()), 0);
  // One answer only, because the three unreadable files never reach the signer.
  signer_.ThenSigned();

  // Runs the click in a child process as that user and brings back the last message's text.
  const auto child = mdfe::testcore::RunAsUnprivilegedUser([&] {
    form_.Click("Button2");
    return port_.Messages().empty() ? std::string() : port_.Messages().back().text;
  });

  ASSERT_TRUE(child.ended) << child.errors;
  EXPECT_EQ(child.result, "Assinatura Concluída\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00\r\n"
                          "Arquivos não assinados:\r\n" +
                              names[1] + ": não foi encontrado\r\n" + names[2] + ": não é um arquivo comum\r\n" +
                              names[3] + ": sem permissão de leitura");
  EXPECT_EQ(ReadFile(folder_.Path() / names[0]), FakeSigned(platform::SplitLines(first)));
}

TEST_F(CravenolFormTest, SigningEverySelectedFileEndsInThePlainSummary) {
  const auto names = PutAndSelect(3);
  for (int i = 0; i < 3; ++i) signer_.ThenSigned();
  form_.Click("Button2");
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Assinatura Concluída\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00"});
  EXPECT_EQ(Kinds(), std::vector<MessageKind>{MessageKind::Information});
  // Each file now holds the signed text, which begins with the UTF-8 mark and the declaration.
  for (const auto& n : names) EXPECT_TRUE(ReadFile(folder_.Path() / n).starts_with("\xEF\xBB\xBF<?xml")) << n;
}

TEST_F(CravenolFormTest, ASignedTextNeverReplacesAFileThatChangedOrAnEmptyAnswer) {
  const auto names = PutAndSelect(2);
  const fs::path changed = folder_.Path() / names[0];
  // The answer for a0 comes after its file was overwritten, so the form must notice the file is no
  // longer what it read and keep the new bytes.
  signer_.Then([&](const std::vector<std::string>& lines) {
    mdfe::testsupport::WriteFile(changed, "saved by another program meanwhile");
    return FakeSigned(lines);
  });
  // An empty answer signs nothing and leaves b0 unchanged.
  signer_.ThenText("");
  const std::string second = ReadFile(folder_.Path() / names[1]);
  form_.Click("Button2");
  EXPECT_EQ(ReadFile(changed), "saved by another program meanwhile");
  EXPECT_EQ(ReadFile(folder_.Path() / names[1]), second);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Assinatura Concluída\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00\r\n"
                            "Arquivos não assinados:\r\n"
                            "a0.xml: alterado por outro programa; não foi substituído\r\n"
                            "b0.xml: sem resposta da assinatura"});
}

// --- "Gerar Lote dos arquivos Assinados" and the response page's "Limpar Campos" --------

TEST_F(CravenolFormTest, TheBatchTakesTheFilesAsTheyAreInListOrder) {
  // Three files, each testing one rule: b starts with a UTF-8 mark, a has no declaration, and c
  // already uses CR LF.
  const std::string b = "\xEF\xBB\xBF" + SmallMDFe("MDFe2");
  const std::string a = "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe>sem declaração</infMDFe></MDFe>";
  const std::string c = CrLf(SmallMDFe("MDFe3"));
  folder_.Put("b.xml", b);
  folder_.Put("a.xml", a);
  folder_.Put("c.xml", c);
  // Selected out of order; the batch still follows the list order a, b, c.
  SelectFiles(form_, folder_.Path(), {"c.xml", "b.xml", "a.xml"});

  form_.Click("Button5");

  // a goes in as it is, with one CR LF after it; b and c lose everything before their root and end
  // in CR LF.
  EXPECT_EQ(ReadFile(folder_.Path() / "-env-lote.xml"),
            kDefaultHead + a + "\r\n" + InBatch(b) + InBatch(c) + "</enviMDFe>");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Geração do Lote Concluída" + SeveralDocuments(3) +
                                                 "\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00"});
  // The list shows the batch, and the files stay selected.
  const FileListState& list = form_.FileListByName(kFileList);
  // The list is read again and shows the new batch, which sorts first, while the three documents
  // stay selected.
  EXPECT_EQ(list.Files(), (std::vector<std::string>{"-env-lote.xml", "a.xml", "b.xml", "c.xml"}));
  EXPECT_EQ(list.SelectedPaths(), (std::vector<fs::path>{folder_.Path() / "a.xml", folder_.Path() / "b.xml",
                                                         folder_.Path() / "c.xml"}));
  EXPECT_TRUE(signer_.Documents().empty()) << "this action signs nothing";
  EXPECT_EQ(ReadFile(folder_.Path() / "a.xml"), a);
  // The bar counts the files joined.
  EXPECT_EQ(form_.ProgressByName(kProgressBar).position, 3);
  EXPECT_TRUE(form_.LogLines().empty());
}

TEST_F(CravenolFormTest, FiftyFilesMakeABatchAndFiftyOneNone) {
  const auto names = PutAndSelect(51);
  // With 51 files selected, both batch actions warn before anything is signed or written.
  form_.Click("Button5");
  form_.Click("Button61");
  EXPECT_EQ(Messages(), (std::vector<std::string>(
                            2, "O lote não pode possuir mais de 50 notas\rRetire algumas notas e tente novamente")));
  EXPECT_EQ(Kinds(), std::vector<MessageKind>(2, MessageKind::Warning));
  EXPECT_EQ(folder_.Names(), names);
  EXPECT_TRUE(signer_.Documents().empty());

  // Deselecting the 51st listed file leaves 50, which the builder accepts.
  form_.FileListByName(kFileList).Select(50, false);
  form_.Click("Button5");
  const std::string batch = ReadFile(folder_.Path() / "-env-lote.xml");
  std::size_t documents = 0;
  // Counting "<MDFe " with its space matches each opening tag but never "</MDFe>".
  for (std::size_t at = batch.find("<MDFe "); at != std::string::npos; at = batch.find("<MDFe ", at + 1)) ++documents;
  EXPECT_EQ(documents, 50u);
  EXPECT_EQ(port_.Messages().back().text,
            "Geração do Lote Concluída" + SeveralDocuments(50) + "\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00");
  EXPECT_EQ(port_.Messages().back().kind, MessageKind::Information);
}

TEST_F(CravenolFormTest, TheCellsAreCheckedInPlaceAndTheNameComesFromTheRawIdLote) {
  PutAndSelect(1);
  // A leading space and a trailing letter in versao, and a 16-digit idLote, one digit more than
  // the cell keeps.
  SetCell(kBatchGrid, u"versao", " 3.00a");
  SetCell(kBatchGrid, u"idLote", "1234567890123456");
  form_.Click("Button5");
  EXPECT_EQ(Cell(kBatchGrid, u"versao"), "3.00");
  EXPECT_EQ(Cell(kBatchGrid, u"idLote"), "123456789012345");
  // The name comes from the value typed, before the check. Here 1234567890123456 without its first
  // three characters gives 4567890123456-env-lote.xml; the default idLote 1 gives -env-lote.xml
  // the same way.
  EXPECT_TRUE(ReadFile(folder_.Path() / "4567890123456-env-lote.xml")
                  .starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviMDFe xmlns=\"http://www.portalfiscal."
                               "inf.br/mdfe\" versao=\"3.00\"><idLote>123456789012345</idLote><MDFe "));
  // The checked cell names the next batch.
  form_.Click("Button5");
  // The cell now holds 123456789012345, so the next name is 456789012345-env-lote.xml.
  EXPECT_TRUE(fs::exists(folder_.Path() / "456789012345-env-lote.xml"));
}

TEST_F(CravenolFormTest, ABatchIsRefusedForAnEmptyCellOrANameOutsideTheFolder) {
  const auto names = PutAndSelect(1);
  struct Case {
    const char* versao;
    const char* idLote;
    std::string message;
  };
  // The cases are an empty versao, an idLote of letters (reported as the empty field), and two
  // idLote values with slashes whose names would reach outside the folder.
  const Case cases[] = {
      {"", "1", "O campo versao está vazio\rPreencha o campo versao e tente novamente"},
      {"3.00", "abc", "O campo idLote está vazio\rPreencha o campo idLote e tente novamente"},
      {"3.00", "123/../lote", std::string(kBadBatchFileName)},
      {"3.00", "1234/", std::string(kBadBatchFileName)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idLote);
    for (const char* button : {"Button5", "Button61"}) {
      SetCell(kBatchGrid, u"versao", c.versao);
      SetCell(kBatchGrid, u"idLote", c.idLote);
      form_.Click(button);
      EXPECT_EQ(port_.Messages().back().text, c.message) << button;
      EXPECT_EQ(port_.Messages().back().kind, MessageKind::Warning) << button;
      // Each refusal leaves the folder as it was.
      EXPECT_EQ(folder_.Names(), names) << button;
    }
  }
  EXPECT_TRUE(signer_.Documents().empty());
  // Four cases with two buttons each, one warning per click.
  EXPECT_EQ(port_.Messages().size(), 8u);
}

// A file that cannot be read, or is no MDF-e, refuses the batch with a
// message naming it, in both batch actions: no batch is written, and an
// earlier batch of that name keeps its bytes.
TEST_F(CravenolFormTest, AFileThatIsNoMDFeOrCannotBeReadRefusesTheBatch) {
  const auto names = PutAndSelect(2);
  const fs::path second = folder_.Path() / names[1];
  const std::string earlier = "o lote anterior";
  folder_.Put("-env-lote.xml", earlier);
  struct Case {
    const char* what;
    std::function<void()> make;  // on the second file, after it was selected
    const char* why;
  };
  // Each case's action writes its own bytes, captured by value, over the second file.
  const auto put = [&](const std::string& bytes) { return [&, bytes] { mdfe::testsupport::WriteFile(second, bytes); }; };
  const Case cases[] = {
      {"not XML", put("não é MDF-e\n"), "não é um MDF-e: não é um XML bem formado ("},
      {"an earlier batch", put(kDefaultHead + InBatch(SmallMDFe("MDFe9")) + "</enviMDFe>"),
       "não é um MDF-e: o elemento raiz é enviMDFe, e não MDFe ou mdfeProc"},
      {"a DOCTYPE", put("<!DOCTYPE MDFe><MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"),
       "não é um MDF-e: traz uma declaração DOCTYPE"},
      {"removed after it was selected", [&] { fs::remove(second); },
       "não pôde ser lido: não foi encontrado"},
      {"a FIFO in its place", [&] {
         fs::remove(second);
         ASSERT_EQ(::mkfifo(second.c_str(), 0644), 0);
       },
       "não pôde ser lido: não é um arquivo comum"},
  };
  for (const Case& c : cases) {
    for (const char* button : {"Button5", "Button61"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + button);
      // The second file is made a valid MDF-e again first, so every case breaks it from the same
      // start.
      fs::remove(second);
      mdfe::testsupport::WriteFile(second, SmallMDFe("MDFe1001"));
      c.make();
      const auto before = folder_.Names();
      // With Button61 the first file is signed before the second is read, so only one answer is
      // needed.
      if (std::string(button) == "Button61") signer_.ThenSigned();  // the first file
      form_.Click(button);
      ASSERT_FALSE(port_.Messages().empty());
      EXPECT_EQ(port_.Messages().back().kind, MessageKind::Warning);
      const std::string& shown = port_.Messages().back().text;
      // "O arquivo " is ten characters, so the first space found from position 11 ends the file
      // name: for b0.xml the prefix is "O arquivo b0.xml".
      EXPECT_EQ(shown.substr(0, shown.find(' ', 11)), "O arquivo " + names[1]) << shown;
      EXPECT_NE(shown.find(c.why), std::string::npos) << shown;
      EXPECT_TRUE(shown.ends_with("\rO lote não foi gerado")) << shown;
      // The earlier batch keeps its bytes and no extra file is left behind.
      EXPECT_EQ(ReadFile(folder_.Path() / "-env-lote.xml"), earlier);
      EXPECT_EQ(folder_.Names(), before);
    }
  }
}

// The program names the batch file: a link of that name is never written
// through, and what may not be replaced refuses the batch before any file
// is read or signed, the message naming the file and the cause. Nor is a
// selected document ever replaced by the batch that holds it, by whatever
// name or link it was selected (the MDF-e named "-env-lote.xml" that the
// default idLote names).
TEST_F(CravenolFormTest, ABatchIsNeverWrittenThroughALinkNorOverWhatIsNoFileNorOverASelectedFile) {
  const auto names = PutAndSelect(1);
  const fs::path batch = folder_.Path() / "-env-lote.xml";
  const fs::path elsewhere = folder_.Path() / names[0];  // the link would overwrite a document
  const fs::path linked = folder_.Path() / "ligado.xml";
  const std::string document = ReadFile(elsewhere);
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string cause;
  };
  const Case cases[] = {
      {"a link to a document", [&] { fs::create_symlink(names[0], batch); }, "é um link simbólico"},
      {"a link to nowhere", [&] { fs::create_symlink("novo.xml", batch); }, "é um link simbólico"},
      {"a folder", [&] { fs::create_directory(batch); }, "não é um arquivo comum"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(batch.c_str(), 0644), 0); }, "não é um arquivo comum"},
      {"a selected document of that name",
       [&] {
         mdfe::testsupport::WriteFile(batch, document);
         SelectFiles(form_, folder_.Path(), {"-env-lote.xml"});
       },
       "é um dos arquivos selecionados"},
      {"a hard link to the selected document",
       [&] {
         fs::create_hard_link(elsewhere, batch);
         SelectFiles(form_, folder_.Path(), {names[0]});
       },
       "é o arquivo selecionado " + names[0]},
      {"a document selected through a link to it",
       [&] {
         mdfe::testsupport::WriteFile(batch, document);
         fs::remove(linked);
         fs::create_symlink("-env-lote.xml", linked);
         SelectFiles(form_, folder_.Path(), {"ligado.xml"});
       },
       "é o arquivo selecionado ligado.xml"},
  };
  for (const Case& c : cases) {
    for (const char* button : {"Button5", "Button61"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + button);
      // remove_all clears whatever the previous round left at the batch path: a link, a folder, a
      // FIFO or a file.
      fs::remove_all(batch);
      c.make();
      // symlink_status looks at a link itself, not its target, so a link is still seen as a link.
      const fs::file_type type = fs::symlink_status(batch).type();
      // Only a regular file has bytes to compare afterwards.
      const std::string bytes = type == fs::file_type::regular ? ReadFile(batch) : "";
      form_.Click(button);
      ASSERT_FALSE(port_.Messages().empty());
      // These refusals come as errors, unlike the warnings for bad cells or bad files.
      EXPECT_EQ(port_.Messages().back().kind, MessageKind::Error);
      EXPECT_EQ(port_.Messages().back().text,
                "O arquivo -env-lote.xml não foi gravado: " + c.cause + "\rO lote não foi gerado");
      EXPECT_EQ(fs::symlink_status(batch).type(), type);
      if (type == fs::file_type::regular) {
        EXPECT_EQ(ReadFile(batch), bytes);
      }
      EXPECT_EQ(ReadFile(elsewhere), document);
      // The dangling link's target is never created through it.
      EXPECT_FALSE(fs::exists(folder_.Path() / "novo.xml"));
    }
  }
  EXPECT_TRUE(signer_.Documents().empty()) << "refused before anything was signed";
}

TEST_F(CravenolFormTest, BothLimparCamposClearTheGridsAndBuildNoBatch) {
  const auto names = PutAndSelect(1);
  // Button14 and Button4 are the two Limpar Campos buttons; each is clicked from page 2 and must
  // return to page 1.
  for (const char* button : {"Button14", "Button4"}) {
    SCOPED_TRACE(button);
    // A value set before each click, to show that every cell is reset to 0.
    SetCell(kResponseGrid, u"cStat", "103");
    form_.ShowPage(2);
    form_.Click(button);
    EXPECT_EQ(form_.CurrentPage(), 1);
    for (const ValueListGrid& grid : form_.Grids())
      for (const GridRow& row : grid.Rows()) EXPECT_EQ(row.value, u"0") << grid.Name();
    EXPECT_EQ(folder_.Names(), names);
  }
  EXPECT_TRUE(port_.Messages().empty());
  EXPECT_TRUE(form_.LogLines().empty());
}

// --- "Assinar e Gerar Lote dos arquivos selecionados" --------------------------------

TEST_F(CravenolFormTest, SignedInMemoryIntoTheBatchTheFilesUnchanged) {
  const auto names = PutAndSelect(2);
  const std::string a = ReadFile(folder_.Path() / names[0]), b = ReadFile(folder_.Path() / names[1]);
  // One answer per file. The signed texts go into the batch and the files stay as they were.
  signer_.ThenSigned();
  signer_.ThenSigned();
  form_.Click("Button61");
  EXPECT_EQ(ReadFile(folder_.Path() / "-env-lote.xml"),
            kDefaultHead + InBatch(FakeSigned(platform::SplitLines(a))) + InBatch(FakeSigned(platform::SplitLines(b))) +
                "</enviMDFe>");
  EXPECT_EQ(ReadFile(folder_.Path() / names[0]), a);
  EXPECT_EQ(ReadFile(folder_.Path() / names[1]), b);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Assinatura e Geração do Lote Concluída" + SeveralDocuments(2) +
                                                 "\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00"});
  // The list shows the new batch ahead of the two documents.
  EXPECT_EQ(form_.FileListByName(kFileList).Files(), (std::vector<std::string>{"-env-lote.xml", names[0], names[1]}));
}

TEST_F(CravenolFormTest, AFailedSigningEndsTheSignedBatchNamingTheFile) {
  struct Case {
    const char* answer;
    std::string message;
  };
  // Both a failure and a cancel end the signed batch at the second file.
  const Case cases[] = {
      {kFailed, "O arquivo b0.xml não foi assinado: -1  Erro durante assinatura da NFe\rO lote não foi gerado"},
      {kCancelled,
       "O arquivo b0.xml não foi assinado: -2  Usuário cancelou a operação de assinatura\rO lote não foi gerado"},
  };
  const auto names = PutAndSelect(3);
  std::vector<std::string> before;
  for (const auto& n : names) before.push_back(ReadFile(folder_.Path() / n));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Signer calls from the earlier case are counted off, since documents build up across cases.
    const std::size_t calls = signer_.Documents().size();
    signer_.ThenSigned();
    signer_.ThenText(c.answer);
    form_.Click("Button61");
    // The first file is signed, the second gets the case's text, and the third is never sent.
    EXPECT_EQ(signer_.Documents().size(), calls + 2) << "the third file is not signed";
    EXPECT_EQ(port_.Messages().back().text, c.message);
    EXPECT_EQ(port_.Messages().back().kind, MessageKind::Warning);
    EXPECT_EQ(folder_.Names(), names) << "no batch is left";
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ReadFile(folder_.Path() / names[i]), before[i]);
  }
  // Two warnings in all, one per case, and no summary.
  EXPECT_EQ(port_.Messages().size(), 2u) << "never \"Concluída\"";
}

TEST_F(CravenolFormTest, ASignedBatchOverHalfAMegabyteIsWarnedOfAndKept) {
  PutAndSelect(1);
  const std::string open = "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";
  // The batch bytes besides the filler: the head, the MDFe's open and close tags, the CR LF after
  // it and the close of enviMDFe. The signed text's mark is not counted, since the batch starts at
  // the root.
  const std::size_t frame = kDefaultHead.size() + (open + "</MDFe>\r\n</enviMDFe>").size();
  const std::string warning = "Arquivo de lote é maior que tamanho máximo permitido\rSeu tamanho máximo é de 500KB.";
  const std::string done = "Assinatura e Geração do Lote Concluída\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00";
  struct Case {
    std::size_t size;
    std::vector<std::string> messages;
    std::vector<MessageKind> kinds;
  };
  // 500000 bytes passes quietly. At 500001 a warning comes first, and the batch is still written
  // and summarised.
  const Case cases[] = {{500000, {done}, {MessageKind::Information}},
                        {500001, {warning, done}, {MessageKind::Warning, MessageKind::Information}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::size_t before = port_.Messages().size();
    // The filler is sized so the batch comes to exactly c.size bytes.
    signer_.ThenText("\xEF\xBB\xBF" + open + std::string(c.size - frame, 'x') + "</MDFe>");
    form_.Click("Button61");
    EXPECT_EQ(fs::file_size(folder_.Path() / "-env-lote.xml"), c.size);
    std::vector<std::string> shown;
    std::vector<MessageKind> kinds;
    for (std::size_t i = before; i < port_.Messages().size(); ++i) {
      shown.push_back(port_.Messages()[i].text);
      kinds.push_back(port_.Messages()[i].kind);
    }
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(kinds, c.kinds);
  }
}

// --- The response page's "Abrir" ------------------------------------------------------

const std::string kElement =
    "<retEnviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
    "<verAplic>SVRS202612</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
    "<infRec><nRec>351000000012345</nRec><dhRecbto>2026-12-16T10:00:00-03:00</dhRecbto><tMed>1</tMed></infRec>"
    "</retEnviMDFe>";

// Wraps a reply element in a SOAP 1.2 envelope, inside MDFeAutorizacaoLoteResult.
std::string RawReply(const std::string& element) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
         "soap-envelope\"><soap:Body><MDFeAutorizacaoLoteResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/"
         "MDFeRecepcao\">" + element + "</MDFeAutorizacaoLoteResult></soap:Body></soap:Envelope>";
}

TEST_F(CravenolFormTest, ARawReplyIsCutToItsElementAndRead) {
  const fs::path reply = folder_.Put("resposta.xml", RawReply(kElement));
  port_.AnswerOpen(reply);
  // Button3 is the response page's Abrir; the scripted dialog answers with the reply file.
  form_.Click("Button3");
  // The file is rewritten to the element cut from between the result tags, plus CR LF.
  EXPECT_EQ(ReadFile(reply), kElement + "\r\n") << "the file holds the bare element";
  EXPECT_EQ(Cell(kResponseGrid, u"versao"), "3.00");
  EXPECT_EQ(Cell(kResponseGrid, u"tpAmb"), "2");
  EXPECT_EQ(Cell(kResponseGrid, u"cUF"), "35");
  EXPECT_EQ(Cell(kResponseGrid, u"verAplic"), "SVRS202612");
  EXPECT_EQ(Cell(kResponseGrid, u"cStat"), "103");
  EXPECT_EQ(Cell(kResponseGrid, u"xMotivo"), "Lote recebido com sucesso");
  EXPECT_EQ(Cell(kReceiptGrid, u"nRec"), "351000000012345");
  EXPECT_EQ(Cell(kReceiptGrid, u"dhRecbto"), "2026-12-16T10:00:00-03:00");
  EXPECT_EQ(Cell(kReceiptGrid, u"tMed"), "1");
  // After loading there is one log line, the first page is shown, and the browser shows the file.
  EXPECT_EQ(form_.LogLines(), std::vector<std::string>{Lines().loaded});
  EXPECT_EQ(form_.CurrentPage(), 0);
  EXPECT_EQ(form_.BrowserPath(), reply);
}

TEST_F(CravenolFormTest, AnyOtherFileIsReadAsItIsAndNeverRewritten) {
  // A rejection with a mark and a declaration, but no infRec.
  const std::string rejected =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><retEnviMDFe xmlns=\"http://www.portalfiscal.inf.br/"
      "mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SVRS</verAplic><cStat>215</cStat>"
      "<xMotivo>Rejeição: Falha no schema XML</xMotivo></retEnviMDFe>\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    const char* nRec;  // what the receipt's cell holds afterwards
  };
  // Only a bare retEnviMDFe loads. Another result element, unparsable text between the markers and
  // an error text all fail, leaving nRec as set.
  const Case cases[] = {
      {"the bare element as the transmission library saves it",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + kElement + "\r\n", true, "351000000012345"},
      {"a rejection without infRec", rejected, true, ""},
      {"a raw reply under another result element",
       "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><mdfeRecepcaoLoteResult>" +
           kElement + "</mdfeRecepcaoLoteResult></soap:Body></soap:Envelope>",
       false, "anterior"},
      {"both markers around a text that does not parse", RawReply("<retEnviMDFe><cStat>103"), false, "anterior"},
      {"an error text", "-1 ERRO: Exception disparada durante transmissão. Mensagem: recusada\r\n", false,
       "anterior"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // nRec is set before each case to show whether the load replaced it; the rejection clears it
    // because it has no infRec.
    SetCell(kReceiptGrid, u"nRec", "anterior");
    const fs::path file = folder_.Put("resposta.xml", c.bytes);
    port_.AnswerOpen(file);
    form_.Click("Button3");
    // No case rewrites the file, not even one that loads.
    EXPECT_EQ(ReadFile(file), c.bytes);
    EXPECT_EQ(form_.LogLines().back(), c.loads ? Lines().loaded : Lines().loadFailed);
    EXPECT_EQ(Cell(kReceiptGrid, u"nRec"), c.nRec);
  }
  // The last case to load was the rejection, so its cStat stays after the failed opens.
  EXPECT_EQ(Cell(kResponseGrid, u"cStat"), "215") << "a failed Abrir keeps what the last one read";
}

// A raw reply the user may not write back still opens: the cut is read from
// memory, the file keeps its bytes, and one line after the success line says
// so. Run as an ordinary user when the tests run as root.
TEST_F(CravenolFormTest, ARawReplyItMayNotWriteBackIsReadFromMemory) {
  const uid_t user = mdfe::testcore::UnprivilegedUser();
  const gid_t group = mdfe::testcore::UnprivilegedGroup();
  // The folder belongs to the ordinary user, who may create files there; each case takes away
  // write access in a different way.
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chown(folder_.Path().c_str(), user, group), 0);
  struct Case {
    const char* what;
    std::function<fs::path()> make;
  };
  const Case cases[] = {
      {"a read-only reply",
       [&] {
         const fs::path reply = folder_.Put("somente-leitura.xml", RawReply(kElement));
         EXPECT_EQ(::chown(reply.c_str(), user, group), 0);
         // The reply itself is read-only.
         EXPECT_EQ(::chmod(reply.c_str(), 0444), 0);
         return reply;
       }},
      {"a reply in a folder the user may not write",
       [&] {
         fs::create_directory(folder_.Path() / "protegida");
         const fs::path reply = folder_.Path() / "protegida" / "resposta.xml";
         mdfe::testsupport::WriteFile(reply, RawReply(kElement));
         EXPECT_EQ(::chown(reply.c_str(), user, group), 0);
         // The file is the user's, but its folder (0555) may not be written.
         fs::permissions(folder_.Path() / "protegida", static_cast<fs::perms>(0555));
         return reply;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path reply = c.make();
    const auto child = mdfe::testcore::RunAsUnprivilegedUser([&] {
      port_.AnswerOpen(reply);  // in the child: the answer is used up there
      form_.Click("Button3");
      std::string seen = Cell(kReceiptGrid, u"nRec");
      for (const std::string& line : form_.LogLines()) seen += "\n" + line;
      return seen;
    });
    ASSERT_TRUE(child.ended) << child.errors;
    // The receipt is read, then comes the load line, then a line with the fixed time naming the
    // file that could not be written.
    EXPECT_EQ(child.result, "351000000012345\n" + Lines().loaded + "\n" + kNow + " - O arquivo " + reply.string() +
                                " não pôde ser gravado; a resposta foi lida sem alterá-lo.");
    // The reply keeps its raw bytes.
    EXPECT_EQ(ReadFile(reply), RawReply(kElement));
  }
  // Gives the owner back full access to the protected folder, which 0555 took away.
  fs::permissions(folder_.Path() / "protegida", fs::perms::owner_all);
}

TEST_F(CravenolFormTest, ACancelledOpenDoesNothing) {
  // No file is chosen: nothing is logged and the page stays at 1.
  port_.AnswerOpen(std::nullopt);
  form_.Click("Button3");
  EXPECT_TRUE(form_.LogLines().empty());
  EXPECT_EQ(form_.CurrentPage(), 1);
}

}  // namespace
}  // namespace mdfe::editor::cravenol
