// Orquelin headless: the shared suites of the programs, and what is its own:
// the road-modal file and the QR-code cell of "1. Novo", the checks of its
// cells, the date "Abrir" keeps, a document without infMunDescarga, and
// "Gerar chave" with its two boxes.
#include "editor/orquelin/tform1.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/orquelin/tests/orquelin_program.h"
#include "editor/selvarin/selvarin_link.h"
#include "editor/template/testsupport/document_cases.h"
#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "testsupport/core/child.h"
#include "testsupport/core/files.h"
#include "testsupport/files.h"
#include "xmlsig/core/file_read.h"
#include "xmlsig/core/text.h"
#include "xmlsig/testsupport/xml_test_helpers.h"

namespace mdfe::editor::orquelin {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;
using mdfe::testsupport::ReadFile;
using sv::test::ElementOutline;

INSTANTIATE_TEST_SUITE_P(Orquelin, ProgramTest, ::testing::Values(OrquelinProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Orquelin, DocumentProgramTest, ::testing::Values(OrquelinProgram()), CaseName);

constexpr const char* kTitle = "Cancelamento de MDF-e";
constexpr const char* kDefaultId = "MDFe29160411222333001900580001234567891123456781";

// The form over libSelvarin's key functions, made as the kit's helpers make a form.
class OrquelinForm : public TForm1 {
public:
  OrquelinForm() : TForm1(SelvarinKeyFunctions()) {}
};

class OrquelinFormTest : public ::testing::Test {
protected:
  void SetUp() override { form_.AttachPort(&port_); }

  std::string Cell(const char* grid, const char16_t* key) const {
    return sv::U16ToUtf8(form_.GridByName(grid).Value(key));
  }
  void SetCell(const char* grid, const char16_t* key, const std::string& value) {
    form_.GridByName(grid).SetValue(key, sv::Utf8ToU16(value));
  }
  // "2. Salvar" to a file of the temporary home; the bytes written.
  std::string Save(const char* name) {
    port_.AnswerSave(home_ / name);
    form_.Click("Button11");
    return ReadFile(home_ / name);
  }
  // Whether the current document's element outline holds the line.
  bool Holds(const std::string& line) const {
    const std::vector<std::string> outline = ElementOutline(form_.DocMDFe()->OwnerDocument()->SaveToBytes());
    return std::find(outline.begin(), outline.end(), line) != outline.end();
  }

  TemporaryHome home_;
  TestClock clock_;
  ScriptedFormPort port_;
  OrquelinForm form_;
  const TitleLines lines_ = LinesOf(kTitle);
};

// --- "1. Novo" ---------------------------------------------------------------

// Every row of the steps, the program's own two among them, the seal of the
// CT-e's cargo unit (two rows) and the QR-code cell "Abrir" reads back.
TEST(OrquelinTable, HoldsTheStepsOfNew) {
  TemporaryHome home;
  OrquelinForm form;
  EXPECT_EQ(form.Table().RowCount(), 151u);
}

TEST_F(OrquelinFormTest, NewLeavesTheCheckedCellsAndTheQrCodeUrl) {
  form_.Click("Button10");
  ASSERT_EQ(form_.LogLines().back(), lines_.built);
  EXPECT_EQ(Cell("ValueListEditor28", u"XClaRisco"), "33 produto altamente inflamavel");
  EXPECT_EQ(Cell("ValueListEditor35", u"qrCodMDFe"),
            "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=29160411222333001900580001234567891123456781&tpAmb=2");
  EXPECT_EQ(Cell("ValueListEditor3", u"DhEmi"), "12/04/2016 18:00:00");  // converted, not checked
}

TEST_F(OrquelinFormTest, NewWritesTheSampleRoadModalFileInTheHomeFolder) {
  form_.Click("Button10");
  const fs::path road = home_ / "ModalRodoviario.xml";
  const std::string sample = ReadFile(ProgramData("editor/orquelin") / "ModalRodoviario.xml");
  ASSERT_TRUE(fs::exists(road));
  EXPECT_EQ(ReadFile(road), sample);
  EXPECT_TRUE(form_.DocRodo());
  // Not attached: infModal holds only its version.
  EXPECT_TRUE(Holds("2 infModal="));
  // A second run replaces the file.
  mdfe::testsupport::WriteFile(road, "velho");
  form_.Click("Button10");
  EXPECT_EQ(ReadFile(road), sample);
}

class OrquelinCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  OrquelinForm form_;
};

TEST_P(OrquelinCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam()); }

// The authorized CNPJ or CPF, checked cells: a CNPJ holding the "0" of
// "Limpar Campos", a blank or nothing is no value typed, so the CPF typed is
// written, checked, and the CNPJ cell keeps what it held; nothing is logged
// after the success line.
INSTANTIATE_TEST_SUITE_P(
    Orquelin, NewOfTypedCellsTest,
    ::testing::Combine(
        ::testing::Values(OrquelinProgram()),
        ::testing::Values(
            TypedCellsCase{"AuthorizedCpfAfterAZeroCnpj",
                           {{"ValueListEditor14", u"CNPJ", u"0"}, {"ValueListEditor14", u"CPF", u" 31846270553"}},
                           "<autXML><CPF>31846270553</CPF></autXML>", nullptr,
                           {{"ValueListEditor14", u"CNPJ", u"0"}, {"ValueListEditor14", u"CPF", u"31846270553"}},
                           std::vector<std::string>{}},
            TypedCellsCase{"AuthorizedCpfAfterABlankCnpj",
                           {{"ValueListEditor14", u"CNPJ", u" "}, {"ValueListEditor14", u"CPF", u"31846270553"}},
                           "<autXML><CPF>31846270553</CPF></autXML>", nullptr,
                           {{"ValueListEditor14", u"CNPJ", u" "}}, std::vector<std::string>{}},
            TypedCellsCase{"AuthorizedCpfAfterAnEmptyCnpj",
                           {{"ValueListEditor14", u"CNPJ", u""}, {"ValueListEditor14", u"CPF", u"31846270553"}},
                           "<autXML><CPF>31846270553</CPF></autXML>", nullptr,
                           {{"ValueListEditor14", u"CNPJ", u""}}, std::vector<std::string>{}},
            // Both "0", after "Limpar Campos": the first, as its check leaves it.
            TypedCellsCase{"BothZeroWriteTheCnpj",
                           {{"ValueListEditor14", u"CNPJ", u"0"}, {"ValueListEditor14", u"CPF", u"0"}},
                           "<autXML><CNPJ>0</CNPJ></autXML>", nullptr, {{"ValueListEditor14", u"CPF", u"0"}},
                           std::vector<std::string>{}})),
    TypedCellsCaseName);

INSTANTIATE_TEST_SUITE_P(
    Cells, OrquelinCells,
    ::testing::Values(
        EditedCell{"IdCutTo48", "ValueListEditor2", u"Id", "MDFe29160411222333001900580001234567891123456781999",
                   kDefaultId, "2 @Id=MDFe29160411222333001900580001234567891123456781", ""},
        // A code of digits loses its mask before the cut.
        EditedCell{"MaskedCnpjKeepsItsDigits", "ValueListEditor4", u"CNPJ", "11.222.333/0019-00",
                   "11222333001900", "3 CNPJ=11222333001900", ""},
        EditedCell{"MaskedCepKeepsItsDigits", "ValueListEditor6", u"CEP", "41.820-020", "41820020",
                   "4 CEP=41820020", ""},
        EditedCell{"TextLosesAccentsAndSigns", "ValueListEditor4", u"XNome", "  Transportes São João: ME ",
                   "Transportes Sao Joao ME", "3 xNome=Transportes Sao Joao ME", ""},
        // What the filter drops at the end takes its blank with it.
        EditedCell{"TextLosesATrailingOrdinal", "ValueListEditor4", u"XFant", "Café ª", "Cafe", "3 xFant=Cafe", ""},
        EditedCell{"TextLosesATrailingDash", "ValueListEditor6", u"XLgr", "Rua Nova –", "Rua Nova",
                   "4 xLgr=Rua Nova", ""},
        EditedCell{"EmptyCellWritesNoElement", "ValueListEditor6", u"XCpl", "   ", "", "", "4 xCpl="},
        // An amount in its Brazilian form, or with a decimal point.
        EditedCell{"AmountInItsBrazilianForm", "ValueListEditor11", u"VCarga", "R$ 1.500,00", "1500.00",
                   "3 vCarga=1500.00", ""},
        EditedCell{"AmountOfMillions", "ValueListEditor11", u"VCarga", "12.345.678,90", "12345678.90",
                   "3 vCarga=12345678.90", ""},
        EditedCell{"AmountWithADecimalPoint", "ValueListEditor11", u"VCarga", "1500.50", "1500.50",
                   "3 vCarga=1500.50", ""},
        EditedCell{"LatitudeKeepsSignAndLength", "ValueListEditor37", u"Latitude", "-12.971450", "-12.971450",
                   "5 latitude=-12.971450", ""},
        EditedCell{"LongitudeKeepsSignAndLength", "ValueListEditor38", u"Longitude", "-138.501630", "-138.501630",
                   "5 longitude=-138.501630", ""},
        EditedCell{"SealNumberUnderCTeIsText", "ValueListEditor16", u"NLacre", "LAC-2016/A1", "LAC-2016/A1",
                   "7 nLacre=LAC-2016/A1", ""},
        EditedCell{"UnitIdUnderNFeIsText", "ValueListEditor13", u"IdUnidTransp", "ABC1234", "ABC1234",
                   "6 idUnidTransp=ABC1234", ""},
        // An optional list's item comes only with a cell holding a value.
        EditedCell{"EmptiedSealGivesNoItem", "ValueListEditor12", u"NLacre", " ", "", "", "2 lacres"},
        EditedCell{"EmptiedPercursoGivesNoItem", "ValueListEditor5", u"UFPer", "", "", "", "3 infPercurso"},
        // Of CNPJ or CPF, the first holding a value: the sample CNPJ. The CPF
        // keeps what was typed, and the log says it was not written.
        EditedCell{"InsurerCpfGivesWayToItsCnpj", "ValueListEditor31", u"CPF", "123.456.789-09", "123.456.789-09", "",
                   "4 CPF=", " - O valor digitado em CPF (InfResp) não foi gravado: o documento leva só um de CNPJ e CPF."},
        EditedCell{"AuthorizedCpfGivesWayToItsCnpj", "ValueListEditor14", u"CPF", "12345678909", "12345678909", "",
                   "3 CPF=", " - O valor digitado em CPF (AutXML) não foi gravado: o documento leva só um de CNPJ e CPF."},
        // The seal of the CT-e's cargo unit, as under the other two branches.
        EditedCell{"SealOfTheCTeCargoUnitIsWritten", "ValueListEditor19", u"NLacre", "CNT55012", "CNT55012",
                   "8 nLacre=CNT55012", ""},
        EditedCell{"DateInTheStoredForm", "ValueListEditor3", u"DhEmi", "2016-04-12T18:00:00-03:00",
                   "2016-04-12T18:00:00-03:00", "3 dhEmi=2016-04-12T18:00:00-03:00", ""},
        EditedCell{"StoredOffsetIsKept", "ValueListEditor3", u"DhEmi", "2016-04-12T18:00:00-02:00",
                   "2016-04-12T18:00:00-02:00", "3 dhEmi=2016-04-12T18:00:00-02:00", ""},
        EditedCell{"UtcIsWrittenAsAnOffset", "ValueListEditor3", u"DhIniViagem", "2016-12-15T20:00:05Z",
                   "2016-12-15T20:00:05Z", "3 dhIniViagem=2016-12-15T20:00:05+00:00", ""},
        EditedCell{"DateWithoutSeconds", "ValueListEditor3", u"DhIniViagem", "5/1/2017 7:05", "5/1/2017 7:05",
                   "3 dhIniViagem=2017-01-05T07:05:00-03:00", ""},
        EditedCell{"EmptyDateWritesNoElement", "ValueListEditor3", u"DhIniViagem", "", "", "", "3 dhIniViagem="},
        EditedCell{"ProdPredAppearsWhenFilled", "ValueListEditor36", u"XProd", "Soja em graos", "Soja em graos",
                   "3 xProd=Soja em graos", ""}),
    NameOf);

// A date that is none, or whose offset the rule refuses, and a type of
// environment that is no number fail "1. Novo": the previous document stays
// the current one, and a first build that fails leaves none.
TEST(OrquelinFailedNew, KeepsThePreviousDocument) {
  TemporaryHome home;
  TestClock clock;
  ExpectEachValueFailsNew<OrquelinForm>("ValueListEditor3", u"DhEmi",
                                        {"31/02/2016 10:00:00", "2016-04-12T18:00:00+05:30", "12/13/2016"});
  ExpectEachValueFailsNew<OrquelinForm>("ValueListEditor3", u"DhIniViagem", {"amanha"});
  ExpectEachValueFailsNew<OrquelinForm>("ValueListEditor3", u"TpAmb", {"x"});
}

// A TpAmb that is no integer fails the QR-code URL: the conversion's text
// stays, after a sentence naming the cell.
TEST_F(OrquelinFormTest, ATpAmbThatIsNoNumberIsNamedWhenTheQrCodeFails) {
  SetCell("ValueListEditor3", u"TpAmb", "x");
  form_.Click("Button10");
  EXPECT_EQ(form_.LogLines(), (std::vector<std::string>{lines_.buildFailed,
                                                        std::string(kNow) +
                                                            " - O valor de TpAmb (Ide) não foi aceito: não é um número "
                                                            "inteiro ('' is not a valid integer value)."}));
  EXPECT_EQ(Cell("ValueListEditor3", u"TpAmb"), "");  // as its check left it
}

// The program names the road-modal file: what stands in its place and is no
// file it may replace fails "1. Novo" at once, and stays as it was; the log
// names the file and why, after the failure line.
TEST_F(OrquelinFormTest, NewFailsWhenTheRoadModalFileCannotBeWritten) {
  const fs::path road = home_ / "ModalRodoviario.xml";
  const fs::path elsewhere = home_ / "outro.xml";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<void()> check;  // afterwards
    const char* cause;
  };
  const Case cases[] = {
      {"a folder", [&] { fs::create_directories(road / "ocupado"); }, [&] { EXPECT_TRUE(fs::is_directory(road / "ocupado")); },
       "não é um arquivo comum"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(road.c_str(), 0644), 0); }, [&] { EXPECT_EQ(fs::status(road).type(), fs::file_type::fifo); },
       "não é um arquivo comum"},
      {"a link to another file",
       [&] {
         mdfe::testsupport::WriteFile(elsewhere, "de outro programa");
         fs::create_symlink(elsewhere, road);
       },
       [&] {
         EXPECT_TRUE(fs::is_symlink(road));
         EXPECT_EQ(ReadFile(elsewhere), "de outro programa");
       },
       "é um link simbólico"},
      {"a link to nowhere",
       [&] { fs::create_symlink(elsewhere, road); },
       [&] {
         EXPECT_TRUE(fs::is_symlink(road));
         EXPECT_FALSE(fs::exists(elsewhere));
       },
       "é um link simbólico"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(road);
    fs::remove(elsewhere);
    c.make();
    const std::size_t before = form_.LogLines().size();
    form_.Click("Button10");
    EXPECT_EQ(std::vector<std::string>(form_.LogLines().begin() + static_cast<std::ptrdiff_t>(before), form_.LogLines().end()),
              (std::vector<std::string>{lines_.buildFailed, std::string(kNow) + " - O arquivo " + road.string() +
                                                                " não foi gravado: " + c.cause + "."}));
    EXPECT_FALSE(form_.DocMDFe());
    c.check();
  }
}

// A read-only file there, which its user may not replace: run as that user.
TEST_F(OrquelinFormTest, NewFailsOnAReadOnlyRoadModalFileNamingIt) {
  const fs::path road = home_ / "ModalRodoviario.xml";
  mdfe::testsupport::WriteFile(road, "somente leitura");
  ASSERT_EQ(::chmod(road.c_str(), 0444), 0);
  for (const fs::path& p : {home_.Path(), road})
    ASSERT_EQ(::chown(p.c_str(), mdfe::testcore::UnprivilegedUser(), mdfe::testcore::UnprivilegedGroup()), 0);
  const auto child = mdfe::testcore::RunAsUnprivilegedUser([&] {
    form_.Click("Button10");
    std::string log;
    for (const std::string& line : form_.LogLines()) log += line + "\n";
    return log;
  });
  ASSERT_TRUE(child.ended) << child.errors;
  EXPECT_EQ(child.result, lines_.buildFailed + "\n" + kNow + " - O arquivo " + road.string() +
                              " não foi gravado: sem permissão de gravação.\n");
  EXPECT_EQ(ReadFile(road), "somente leitura");
}

// The seal of the CT-e's cargo unit shows what the document holds, and the
// QR-code cell the document's own URL, or nothing: no cell keeps what the
// previous document held.
TEST_F(OrquelinFormTest, OpenShowsTheCargoUnitSealAndTheQrCodeTheDocumentHolds) {
  form_.Click("Button10");
  EXPECT_NE(Cell("ValueListEditor35", u"qrCodMDFe"), "");
  EXPECT_TRUE(Holds("8 nLacre=1"));  // the default seal of the CT-e's cargo unit
  const std::string written = Save("padrao.xml");
  std::string sealed = written;
  const std::string seal = "<lacUnidCarga><nLacre>1</nLacre></lacUnidCarga>";
  ASSERT_NE(sealed.find(seal), std::string::npos);
  sealed.replace(sealed.find(seal), seal.size(), "<lacUnidCarga><nLacre>CNT55012</nLacre></lacUnidCarga>");
  const std::size_t supl = sealed.find("<infMDFeSupl>");
  const std::size_t suplEnd = sealed.find("</infMDFeSupl>") + std::string("</infMDFeSupl>").size();
  ASSERT_NE(supl, std::string::npos);
  sealed.replace(supl, suplEnd - supl,
                 "<infMDFeSupl><qrCodMDFe>https://example.gov.br/qr?chMDFe=1&amp;tpAmb=2</qrCodMDFe></infMDFeSupl>");
  mdfe::testsupport::WriteFile(home_ / "lacrado.xml", sealed);
  port_.AnswerOpen(home_ / "lacrado.xml");
  form_.Click("Button12");
  ASSERT_EQ(form_.LogLines().back(), lines_.loaded);
  EXPECT_EQ(Cell("ValueListEditor19", u"NLacre"), "CNT55012");
  EXPECT_EQ(Cell("ValueListEditor35", u"qrCodMDFe"), "https://example.gov.br/qr?chMDFe=1&tpAmb=2");
  form_.Click("Button10");
  EXPECT_TRUE(Holds("8 nLacre=CNT55012"));

  // Without infMDFeSupl: the cell is empty, and "1. Novo" makes the URL again.
  std::string bare = sealed;
  bare.erase(bare.find("<infMDFeSupl>"), bare.find("</infMDFeSupl>") + std::string("</infMDFeSupl>").size() -
                                             bare.find("<infMDFeSupl>"));
  mdfe::testsupport::WriteFile(home_ / "sem-qrcode.xml", bare);
  port_.AnswerOpen(home_ / "sem-qrcode.xml");
  form_.Click("Button12");
  ASSERT_EQ(form_.LogLines().back(), lines_.loaded);
  EXPECT_EQ(Cell("ValueListEditor35", u"qrCodMDFe"), "");
  form_.Click("Button10");
  EXPECT_EQ(Cell("ValueListEditor35", u"qrCodMDFe"),
            "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=29160411222333001900580001234567891123456781&tpAmb=2");
}

// --- "Abrir" -----------------------------------------------------------------

// A mistaken file chosen in "Abrir" (a disk image, a file of zeros) is
// refused at its fstat, or at its first byte when it is no XML: the load
// fails at once, and the child it runs in shows it was never read whole.
TEST_F(OrquelinFormTest, AbrirRefusesAMistakenFileBeforeReadingIt) {
  form_.Click("Button10");
  const std::string saved = Save("a-MDFe.xml");
  const fs::path file = home_ / "escolhido.xml";
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a sparse file over 256 MiB", [&] { mdfe::testcore::MakeSparseFile(file, sv::kFileSizeLimit + 1, saved); }},
      {"a gibibyte of zeros", [&] { mdfe::testcore::MakeAllocatedFile(file, std::uint64_t{1} << 30); }},
      {"200 MiB of zeros", [&] { mdfe::testcore::MakeAllocatedFile(file, std::uint64_t{200} << 20); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    c.make();
    const auto child = mdfe::testcore::RunInChild([&] {
      port_.AnswerOpen(file);
      form_.Click("Button12");
      return form_.LogLines().back();
    });
    ASSERT_TRUE(child.ended) << child.errors;
    EXPECT_EQ(child.result, lines_.loadFailed);
    EXPECT_LT(child.ResidentGrowth(), std::size_t{64} << 20) << "read in";
  }
  fs::remove(file);
}

TEST_F(OrquelinFormTest, TheStoredDateFromAbrirBuildsAndMakesAKeyAgain) {
  form_.Click("Button10");
  Save("a-MDFe.xml");
  port_.AnswerOpen(home_ / "a-MDFe.xml");
  form_.Click("Button12");
  EXPECT_EQ(Cell("ValueListEditor3", u"DhEmi"), "2016-04-12T18:00:00-03:00");
  form_.Click("Button7");
  EXPECT_TRUE(port_.Messages().empty());
  EXPECT_EQ(Cell("ValueListEditor2", u"Id"), kDefaultId);
  form_.Click("Button10");
  EXPECT_EQ(form_.LogLines().back(), lines_.built);
  EXPECT_TRUE(Holds("3 dhEmi=2016-04-12T18:00:00-03:00"));
}

TEST_F(OrquelinFormTest, OpenWithoutInfMunDescargaFillsTheRowsBeforeIt) {
  mdfe::testsupport::WriteFile(
      home_ / "sem-descarga.xml",
      "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"3.00\" Id=\"MDFe1\"><ide><cUF>31</cUF>"
      "</ide><emit><CNPJ>12345678000195</CNPJ></emit><infModal versaoModal=\"3.00\"/><infDoc/></infMDFe></MDFe>");
  port_.AnswerOpen(home_ / "sem-descarga.xml");
  form_.Click("Button12");
  EXPECT_EQ(form_.LogLines().back(), lines_.loadFailed);
  EXPECT_EQ(Cell("ValueListEditor3", u"CUF"), "31");
  EXPECT_EQ(Cell("ValueListEditor3", u"TpAmb"), "");
  EXPECT_EQ(Cell("ValueListEditor5", u"UFPer"), "");  // no infPercurso: empty
  EXPECT_EQ(Cell("ValueListEditor8", u"VersaoModal"), "3.00");
  EXPECT_EQ(Cell("ValueListEditor9", u"XMunDescarga"), "Camacari");  // not reached
  ASSERT_TRUE(form_.DocMDFe());  // the loaded document
  EXPECT_TRUE(form_.NomeArquivo().empty());
  EXPECT_TRUE(form_.BrowserPath().empty());
}

// --- "Limpar Campos" ---------------------------------------------------------

TEST_F(OrquelinFormTest, ClearKeepsTheKeyBoxes) {
  form_.Click("Button7");
  form_.Click("Button14");
  EXPECT_EQ(Cell("ValueListEditor2", u"Id"), "0");
  EXPECT_EQ(form_.EditText("Edit2"), "1");
  EXPECT_EQ(form_.EditText("Edit1").size(), 43u);
  EXPECT_TRUE(form_.LogLines().empty());
}

// --- "Gerar chave" -----------------------------------------------------------

TEST_F(OrquelinFormTest, KeyFromTheDefaultGrids) {
  form_.Click("Button7");
  EXPECT_TRUE(port_.Messages().empty());
  EXPECT_EQ(form_.EditText("Edit1"), "2916041122233300190058000123456789112345678");
  EXPECT_EQ(form_.EditText("Edit2"), "1");
  EXPECT_EQ(Cell("ValueListEditor2", u"Id"), kDefaultId);
  EXPECT_EQ(Cell("ValueListEditor3", u"CDV"), "1");
  form_.Click("Button7");  // twice: the same
  EXPECT_EQ(Cell("ValueListEditor2", u"Id"), kDefaultId);
  EXPECT_TRUE(form_.LogLines().empty());
}

TEST_F(OrquelinFormTest, KeyFieldsAreZeroFilled) {
  SetCell("ValueListEditor3", u"Serie", "1");
  SetCell("ValueListEditor3", u"NMDF", "123");
  form_.Click("Button7");
  const std::string key = form_.EditText("Edit1");
  ASSERT_EQ(key.size(), 43u);
  EXPECT_EQ(key.substr(22, 3), "001");
  EXPECT_EQ(key.substr(25, 9), "000000123");
  EXPECT_EQ(Cell("ValueListEditor2", u"Id"), "MDFe" + key + form_.EditText("Edit2"));
}

TEST_F(OrquelinFormTest, RejectedKeyFieldsShowTheLibrarysTextAndAnErrorBox) {
  struct Case {
    const char* grid;
    const char16_t* key;
    const char* value;
    const char* text;
  };
  const Case cases[] = {
      {"ValueListEditor4", u"CNPJ", "11222333001999", "-6  ERRO: CNPJ Inválido!"},
      {"ValueListEditor3", u"Mod_", "5", "-4  ERRO: Modelo Inválido!"},
      {"ValueListEditor3", u"Serie", "1234", "-8  ERRO: Série de Documento Fiscal Inválido!"},
      {"ValueListEditor3", u"CUF", "34", "-5  ERRO: UF Inválida!"},
  };
  for (const Case& c : cases) {
    OrquelinForm form;
    ScriptedFormPort port;
    form.AttachPort(&port);
    form.GridByName(c.grid).SetValue(c.key, sv::Utf8ToU16(c.value));
    form.Click("Button7");
    EXPECT_EQ(form.EditText("Edit1"), c.text);
    ASSERT_EQ(port.Messages().size(), 1u) << c.text;
    EXPECT_EQ(port.Messages()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(port.Messages()[0].text, "Falha inesperada na chamada de fncDVMDFe da Selvarin (8000FFFF)");
    EXPECT_EQ(form.EditText("Edit2"), "");
    EXPECT_EQ(sv::U16ToUtf8(form.GridByName("ValueListEditor2").Value(u"Id")), kDefaultId);
    EXPECT_EQ(sv::U16ToUtf8(form.GridByName("ValueListEditor3").Value(u"CDV")), "1");
    EXPECT_TRUE(form.LogLines().empty());
  }
}

TEST_F(OrquelinFormTest, ADateThatIsNoDateStopsTheKeyFirst) {
  SetCell("ValueListEditor3", u"DhEmi", "ontem");
  SetCell("ValueListEditor3", u"NMDF", "12a");
  form_.Click("Button7");
  ASSERT_EQ(port_.Messages().size(), 1u);
  EXPECT_EQ(port_.Messages()[0].text, "'ontem' não é uma data e hora válida");
  EXPECT_EQ(form_.EditText("Edit1"), "");
  EXPECT_EQ(Cell("ValueListEditor2", u"Id"), kDefaultId);
}

TEST_F(OrquelinFormTest, KeyAfterNewChangesTheCellsNotTheDocument) {
  form_.Click("Button10");
  SetCell("ValueListEditor3", u"NMDF", "7");
  form_.Click("Button7");
  EXPECT_NE(Cell("ValueListEditor2", u"Id"), kDefaultId);
  EXPECT_EQ(form_.DocMDFe()->Get_InfMDFe()->Get_Id(), sv::Utf8ToU16(kDefaultId));
  form_.Click("Button10");
  EXPECT_EQ(form_.DocMDFe()->Get_InfMDFe()->Get_Id(), sv::Utf8ToU16(Cell("ValueListEditor2", u"Id")));
}

}  // namespace
}  // namespace mdfe::editor::orquelin
