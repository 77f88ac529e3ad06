// The batch core on its own: the batch file's name, its bytes, the cells it
// starts with, the size warning, the time summary and the reply's cut.
#include "messages/cravenol/batch_core.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/fields/memory_value_grid.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::cravenol {
namespace {

// These are the exact bytes a batch starts with for kCells: declaration, start tag and idLote,
// with no line break between them. Every bytes case compares whole strings, so any whitespace the
// builder added would fail them all.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote>123456789012345</idLote>";
const std::string kTail = "</enviMDFe>";
// The cells as CheckBatchCells leaves them: 15 digits is idLote's most, and the empty refusal
// means both cells hold something.
const BatchCells kCells{"3.00", "123456789012345", ""};

// A case's name as a test name: its letters and digits, words joined by "_".
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  // Test names may hold only letters, digits and "_", so each run of other characters becomes a
  // single "_" and none leads: "no <MDFe: the whole text" gives "no_MDFe_the_whole_text".
  std::string name;
  for (const char* c = param.param.name; *c != '\0'; ++c) {
    const bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
    if (alnum) name += *c;
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  return name;
}

// --- The batch file's name ---------------------------------------------------

struct NameCase {
  const char* name;
  std::u16string idLote;
  std::optional<std::string> fileName;
};
// gtest prints a failing parameter through this, so a failure shows the case's name rather than
// its bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class BatchFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(BatchFileNames, FromTheFourthCharacterOfTheCellAsTyped) {
  EXPECT_EQ(BatchFileName(GetParam().idLote), GetParam().fileName);
}

// The name drops the cell's first three characters and keeps at most 44 after them.
// "123456789012345" gives "456789012345"; "abc" and fifty nines give 44 nines. A slash among the
// dropped three disappears with them, but one left after the cut gives none. A cell of three
// characters or fewer gives the bare suffix.
INSTANTIATE_TEST_SUITE_P(
    Cells, BatchFileNames,
    ::testing::Values(
        NameCase{"default 1", u"1", "-env-lote.xml"},
        NameCase{"empty", u"", "-env-lote.xml"},
        NameCase{"three characters", u"123", "-env-lote.xml"},
        NameCase{"four characters", u"1234", "4-env-lote.xml"},
        NameCase{"15 digits", u"123456789012345", "456789012345-env-lote.xml"},
        NameCase{"16 digits, the name from the raw cell", u"1234567890123456", "4567890123456-env-lote.xml"},
        NameCase{"at most 44 characters", u"abc" + std::u16string(50, u'9'), std::string(44, '9') + "-env-lote.xml"},
        NameCase{"unchecked blanks and letters", u" 12 3a", " 3a-env-lote.xml"},
        NameCase{"accented, as UTF-8", u"123São", "São-env-lote.xml"},
        NameCase{"a slash among the dropped characters", u"1/3456", "456-env-lote.xml"},
        NameCase{"a slash: another folder", u"123/../../etc/x", std::nullopt},
        NameCase{"a slash at the end", u"1234/", std::nullopt},
        NameCase{"NUL", std::u16string(u"1234\0x", 6), std::nullopt}),
    CaseName<NameCase>);

// Only "", ".", "..", a "/" or a NUL refuse a name. A backslash is an ordinary character here, and
// "..." is a plain name.
TEST(BatchFileNames, OnlyPlainNamesOfTheFolder) {
  struct Case {
    std::string name;
    bool plain;
  };
  const Case cases[] = {{"", false},        {".", false},      {"..", false}, {"a/b", false},
                        {"/", false},       {std::string("a\0b", 3), false},  {"...", true},
                        {".lote", true},    {"-env-lote.xml", true},          {"a\\b", true}};
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

// --- Selections ----------------------------------------------------------------

TEST(Selections, NoFileAtAllAndMoreThanFiftyForABatchAreRefused) {
  const std::string none = "Nenhum arquivo de MDFe selecionado\r";
  const std::string tooMany = "O lote não pode possuir mais de 50 notas\rRetire algumas notas e tente novamente";
  struct Case {
    std::size_t count;
    FileAction action;
    std::optional<std::string> refusal;
  };
  // A batch refuses 51 files but signing accepts 51, since the limit is for batches only; zero is
  // refused for both, each with its own second line after a lone CR.
  const Case cases[] = {
      {0, FileAction::Sign, none + "Selecione pelo menos um arquivo de MDFe para assinar"},
      {0, FileAction::Batch, none + "Selecione pelo menos um arquivo de MDFe para integrar o novo lote"},
      {1, FileAction::Batch, std::nullopt},
      {50, FileAction::Batch, std::nullopt},
      {51, FileAction::Batch, tooMany},
      {51, FileAction::Sign, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectionRefusal(c.count, c.action), c.refusal) << c.count;
}

// --- The cells -------------------------------------------------------------------

TEST(BatchCellChecks, SanitizeInPlaceAndRefuseAnEmptyCell) {
  struct Case {
    const char* name;
    std::u16string versao, idLote;
    std::string checkedVersao, checkedIdLote, refusal;
  };
  // Kind N keeps digits, "." and a sign: " 3.00a" becomes "3.00", "3.001" is cut to four as
  // "3.00", a 16-digit idLote is cut to 15, and "lote" leaves nothing, which refuses it. Two empty
  // cells get the plural message.
  const Case cases[] = {
      {"defaults", u"3.00", u"1", "3.00", "1", ""},
      {"dirty versao", u" 3.00a", u"1", "3.00", "1", ""},
      {"16-digit idLote", u"3.00", u"1234567890123456", "3.00", "123456789012345", ""},
      {"versao cut to 4", u"3.001", u"7", "3.00", "7", ""},
      {"empty versao", u"", u"1", "", "1",
       "O campo versao está vazio\rPreencha o campo versao e tente novamente"},
      {"no digit in idLote", u"3.00", u"lote", "3.00", "",
       "O campo idLote está vazio\rPreencha o campo idLote e tente novamente"},
      {"both", u"  ", u"x", "", "",
       "Os campos versao e idLote estão vazios\rPreencha os campos versao e idLote e tente novamente"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The grid is checked in place, so its cells must hold the checked values afterwards as well.
    model::TMemoryValueGrid grid{{u"versao", c.versao}, {u"idLote", c.idLote}};
    const BatchCells cells = CheckBatchCells(grid);
    EXPECT_EQ(cells.versao, c.checkedVersao);
    EXPECT_EQ(cells.idLote, c.checkedIdLote);
    EXPECT_EQ(cells.refusal, c.refusal);
    // The checked values stay in the grid.
    EXPECT_EQ(grid.Value(u"versao"), sv::Utf8ToU16(c.checkedVersao));
    EXPECT_EQ(grid.Value(u"idLote"), sv::Utf8ToU16(c.checkedIdLote));
  }
}

// --- The bytes --------------------------------------------------------------------

struct BytesCase {
  const char* name;
  std::vector<std::string> documents;
  std::string body;  // what comes between idLote and the end tag
};
void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class BatchBytesOf : public ::testing::TestWithParam<BytesCase> {};

TEST_P(BatchBytesOf, DocumentsFromTheirFirstMDFeWithCrLfLines) {
  EXPECT_EQ(BatchBytes(kCells, GetParam().documents), kHead + GetParam().body + kTail);
}

// Each document ends in LF alone, so the 50 case also checks that every line end becomes CR LF.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> documents;
  for (int i = 0; i < count; ++i) documents.push_back("<MDFe>" + std::to_string(i) + "</MDFe>\n");
  return documents;
}

std::string NumberedBody(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) body += "<MDFe>" + std::to_string(i) + "</MDFe>\r\n";
  return body;
}

// The cut starts at the first "<MDFe", so a byte-order mark, a declaration or a comment before it
// stays out. Text with no "<MDFe", such as a signing error, is copied whole, mark included. A byte
// like 0xE3 passes unchanged, documents keep their list order, and every line, the last too, ends
// in CR LF.
INSTANTIATE_TEST_SUITE_P(
    Documents, BatchBytesOf,
    ::testing::Values(
        BytesCase{"no document", {}, ""},
        BytesCase{"one", {"<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">\r\n  <infMDFe/>\r\n</MDFe>\r\n"},
                  "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">\r\n  <infMDFe/>\r\n</MDFe>\r\n"},
        BytesCase{"50", Numbered(50), NumberedBody(50)},
        BytesCase{"byte-order mark and declaration stay out",
                  {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><MDFe><x>São</x></MDFe>\r\n"},
                  "<MDFe><x>São</x></MDFe>\r\n"},
        BytesCase{"text before it on its line stays out", {"<!-- c --><MDFe/>\n"}, "<MDFe/>\r\n"},
        BytesCase{"no <MDFe: the whole text", {"\xEF\xBB\xBF<?xml version=\"1.0\"?><mdfeProc/>"},
                  "\xEF\xBB\xBF<?xml version=\"1.0\"?><mdfeProc/>\r\n"},
        BytesCase{"no final line end", {"<MDFe/>"}, "<MDFe/>\r\n"},
        BytesCase{"LF, lone CR and CR LF lines", {"<MDFe>\na\rb\r\n</MDFe>"}, "<MDFe>\r\na\r\nb\r\n</MDFe>\r\n"},
        BytesCase{"empty lines are kept", {"<MDFe>\n\n</MDFe>\n\n"}, "<MDFe>\r\n\r\n</MDFe>\r\n\r\n"},
        BytesCase{"Latin-1 bytes are not re-encoded", {"<MDFe>\xE3</MDFe>"}, "<MDFe>\xE3</MDFe>\r\n"},
        BytesCase{"an error text is no document: copied whole",
                  {"-1  Erro durante assinatura da NFe"}, "-1  Erro durante assinatura da NFe\r\n"},
        BytesCase{"two documents in list order", {"<MDFe>b</MDFe>", "<MDFe>a</MDFe>"},
                  "<MDFe>b</MDFe>\r\n<MDFe>a</MDFe>\r\n"}),
    CaseName<BytesCase>);

// The checks feed the bytes: " 3.00a" lands in the start tag as "3.00" and the 16-digit idLote as
// its first 15 digits. With no documents, the end tag follows idLote directly.
TEST(BatchBytesOf, TheCheckedCellsInTheStartTagAndIdLote) {
  model::TMemoryValueGrid grid{{u"versao", u" 3.00a"}, {u"idLote", u"1234567890123456"}};
  EXPECT_EQ(BatchBytes(CheckBatchCells(grid), {}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
            "versao=\"3.00\"><idLote>123456789012345</idLote></enviMDFe>");
}

TEST(BatchBytesOf, ThePieceByPieceTextCountsItsDocuments) {
  // Each Add counts one document, and Finish, called on the moved object, appends only the end
  // tag.
  BatchText batch(kCells);
  batch.Add("<MDFe/>");
  batch.Add("<MDFe/>");
  EXPECT_EQ(batch.Documents(), 2u);
  EXPECT_EQ(std::move(batch).Finish(), kHead + "<MDFe/>\r\n<MDFe/>\r\n" + kTail);
}

// The limit is strict: exactly 500000 bytes is not warned of, 500001 is.
TEST(BatchSize, MoreThan500000BytesIsWarnedOf) {
  EXPECT_FALSE(BatchTooLarge(0));
  EXPECT_FALSE(BatchTooLarge(499999));
  EXPECT_FALSE(BatchTooLarge(500000));
  EXPECT_TRUE(BatchTooLarge(500001));
  EXPECT_TRUE(BatchTooLarge(501000));
}

// --- The time summary --------------------------------------------------------------

TEST(TimeSummaries, WholeSecondsAndTheirMeanWithTheDecimalComma) {
  // The start lies half a second past a whole second, so each interval ends across midnight.
  // after() adds milliseconds as a fraction of a day, 86400000 ms, to the serial.
  const sv::TDateTime start = sv::TDateTime::Encode(2026, 12, 14, 23, 59, 58, 500);
  const auto after = [&](int milliseconds) { return sv::TDateTime(start.Serial() + milliseconds / 86400000.0); };
  struct Case {
    int milliseconds;
    std::size_t files;
    const char* total;
    const char* mean;
  };
  // The total is whole seconds cut down and the mean comes from that total, rounded half up: 2999
  // ms gives 2, and 2/3 gives "0,67". 1/8 = 0.125 gives "0,13", and 5/200 = 0.025 gives "0,03".
  const Case cases[] = {
      {2000, 3, "2", "0,67"},      {2999, 3, "2", "0,67"},   {0, 1, "0", "0,00"},    {999, 1, "0", "0,00"},
      {1000, 8, "1", "0,13"},      {1000, 1, "1", "1,00"},   {100000, 7, "100", "14,29"},
      {59999, 50, "59", "1,18"},   {3600000, 50, "3600", "72,00"}, {5000, 200, "5", "0,03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.milliseconds) + " ms, " + std::to_string(c.files) + " files");
    EXPECT_EQ(TimeSummary(kBatchDone, start, after(c.milliseconds), c.files),
              std::string("Geração do Lote Concluída\r\nTempo Total (seg): ") + c.total +
                  "\r\nTempo Médio (seg): " + c.mean);
  }
}

TEST(TimeSummaries, NameTheFilesNotSigned) {
  const sv::TDateTime at = sv::TDateTime::Encode(2026, 12, 14, 15, 30, 45);
  // Equal start and end give 0 and "0,00". Each unsigned file is listed by its name alone, path
  // dropped, then ": " and its reason, with no line end after the last one.
  EXPECT_EQ(TimeSummary(kSigningDone, at, at, 3,
                        {{"/pasta/b-MDFe.xml", "-1  Erro durante assinatura da NFe"}, {"/pasta/c-MDFe.xml", "x"}}),
            "Assinatura Concluída\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00\r\nArquivos não assinados:\r\n"
            "b-MDFe.xml: -1  Erro durante assinatura da NFe\r\nc-MDFe.xml: x");
}

// --- The reception reply ------------------------------------------------------------

TEST(ReceptionReplies, CutToTheBareElementOnlyWhenBothMarkersAndItParses) {
  const std::string element =
      "<retEnviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>\n"
      "<cStat>103</cStat></retEnviMDFe>";
  // The cut turns the element's LF into CR LF and ends its last line with CR LF too.
  const std::string cut =
      "<retEnviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>\r\n"
      "<cStat>103</cStat></retEnviMDFe>\r\n";
  const std::string envelope =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
      "soap-envelope\"><soap:Body><MDFeAutorizacaoLoteResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/"
      "MDFeRecepcao\">";
  const std::string close = "</MDFeAutorizacaoLoteResult></soap:Body></soap:Envelope>";
  struct Case {
    const char* name;
    std::string reply;
    std::optional<std::string> bare;
  };
  // A bare element, as saved, has no "</MDFeAutorizacaoLoteResult" marker, so it gives none and is
  // read as it is. An end marker before the element, an escaped element with no literal
  // "<retEnviMDFe", or a cut that does not parse also give none.
  const Case cases[] = {
      {"raw reply", envelope + element + close, cut},
      {"raw reply after the request", "POST...<enviMDFe/>\r\n" + envelope + element + close, cut},
      {"bare element, as the transmission library saves it",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + element + "\r\n", std::nullopt},
      {"no retEnviMDFe", envelope + "<outro/>" + close, std::nullopt},
      {"the end marker before the element", close + element, std::nullopt},
      {"a cut that does not parse", envelope + "<retEnviMDFe><tpAmb>2" + close, std::nullopt},
      {"an escaped element", envelope + "&lt;retEnviMDFe/&gt;" + close, std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CutReceptionReply(c.reply), c.bare) << c.name;
}

}  // namespace
}  // namespace mdfe::editor::cravenol
