// The MDF-e editor's actions, headless: "1. Novo", "Abrir", "2. Salvar",
// "Limpar Campos" and "Gerar chave" with scripted dialogs and a fixed clock.
#include "editor/orquelin/tform1.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "editor/selvarin/selvarin_link.h"
#include "editor/orquelin/tests/orquelin_test_support.h"
#include "editor/template/testing/scripted_form_port.h"
#include "platform/files/files.h"
#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::orquelin {
namespace {

namespace fs = std::filesystem;
using namespace testing;

constexpr const char* kNow = "14/12/2026 15:30:45";
constexpr const char* kDefaultId = "MDFe29160411222333001900580001234567891123456781";

std::string Built() {
  return std::string(kNow) +
         " - Cancelamento de MDF-e Gerado com Sucesso! Clique em \"Salvar\" para gerar o arquivo XML referente ao "
         "Cancelamento de MDF-e criado";
}
std::string BuildFailed() { return std::string(kNow) + " - Erro ao tentar gerar Cancelamento de MDF-e!"; }
std::string Loaded() { return std::string(kNow) + " - Arquivo de Cancelamento de MDF-e carregado com sucesso!"; }
std::string LoadFailed() {
  return std::string(kNow) +
         " - Erro ao tentar carregar arquivo de Cancelamento de MDF-e! Selecione a opção \"Validar\" para "
         "mais informações";
}

std::string DataFile(const char* name) {
  return platform::ReadWholeFile(fs::path(std::getenv("MDFE_SOURCE_DIR")) / "editor/orquelin/tests/data" / name);
}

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
    port_.AnswerSave(home_.Path() / name);
    form_.Click("Button11");
    return platform::ReadWholeFile(home_.Path() / name);
  }
  std::string Outline() {
    std::string text;
    for (const std::string& line : ElementOutline(form_.DocMDFe()->OwnerDocument()->SaveToBytes())) text += line + "\n";
    return text;
  }
  bool Holds(const std::string& line) { return Outline().find(line + "\n") != std::string::npos; }
  bool HoldsLineStarting(const std::string& start) { return ("\n" + Outline()).find("\n" + start) != std::string::npos; }

  TemporaryHome home_;
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  editor::testing::ScriptedFormPort port_;
  TForm1 form_{SelvarinKeyFunctions()};
};

// --- "1. Novo" ---------------------------------------------------------------

TEST_F(OrquelinFormTest, NewFromTheDefaultGridsBuildsTheWholeSampleDocument) {
  form_.Click("Button10");
  ASSERT_EQ(form_.LogLines().back(), Built());
  ASSERT_TRUE(form_.DocMDFe());
  // Every element of the steps, in schema order, but those whose cells are
  // empty by default (prodPred, infRespTec, the CPFs, infCTe's SegCodBarra and
  // indReentrega).
  EXPECT_EQ(form_.DocMDFe()->OwnerDocument()->SaveToBytes(), DataFile("default-grids-MDFe.xml"));
  // Cells show what the checks left in them; the QR-code cell the URL.
  EXPECT_EQ(Cell("ValueListEditor28", u"XClaRisco"), "33 produto altamente inflamavel");
  EXPECT_EQ(Cell("ValueListEditor35", u"qrCodMDFe"),
            "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=29160411222333001900580001234567891123456781&tpAmb=2");
  EXPECT_EQ(Cell("ValueListEditor3", u"DhEmi"), "12/04/2016 18:00:00");  // converted, not checked
}

TEST_F(OrquelinFormTest, NewWritesTheSampleRoadModalFileInTheHomeFolder) {
  form_.Click("Button10");
  const fs::path road = home_.Path() / "ModalRodoviario.xml";
  ASSERT_TRUE(fs::exists(road));
  EXPECT_EQ(platform::ReadWholeFile(road), DataFile("ModalRodoviario.xml"));
  EXPECT_TRUE(form_.DocRodo());
  // Not attached: infModal holds only its version.
  EXPECT_TRUE(Holds("2 infModal="));
  // A second run replaces the file.
  platform::WriteFileAtomic(road, "velho");
  form_.Click("Button10");
  EXPECT_EQ(platform::ReadWholeFile(road), DataFile("ModalRodoviario.xml"));
}

struct EditedCell {
  const char* name;
  const char* grid;
  const char16_t* key;
  const char* typed;
  const char* cellAfter;   // what the cell shows after "1. Novo"
  const char* outline;     // a line the document holds ("" when none is expected)
  const char* absent;      // the start of a line the document must not hold ("" for none)
};

void PrintTo(const EditedCell& c, std::ostream* os) { *os << c.name; }

class NewWithEditedCell : public OrquelinFormTest, public ::testing::WithParamInterface<EditedCell> {};

TEST_P(NewWithEditedCell, ChecksKindsAndLimits) {
  const EditedCell& c = GetParam();
  SetCell(c.grid, c.key, c.typed);
  form_.Click("Button10");
  ASSERT_EQ(form_.LogLines().back(), Built());
  EXPECT_EQ(Cell(c.grid, c.key), c.cellAfter);
  if (*c.outline) {
    EXPECT_TRUE(Holds(c.outline)) << Outline();
  }
  if (*c.absent) {
    EXPECT_FALSE(HoldsLineStarting(c.absent)) << Outline();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, NewWithEditedCell,
    ::testing::Values(
        EditedCell{"IdCutTo48", "ValueListEditor2", u"Id", "MDFe29160411222333001900580001234567891123456781999",
                   kDefaultId, "2 @Id=MDFe29160411222333001900580001234567891123456781", ""},
        EditedCell{"CnpjWithPunctuationCutAfterFiltering", "ValueListEditor4", u"CNPJ", "11.222.333/0019-00",
                   "11.222.3330019", "3 CNPJ=11.222.3330019", ""},
        EditedCell{"TextLosesAccentsAndSigns", "ValueListEditor4", u"XNome", "  Transportes São João: ME ",
                   "Transportes Sao Joao ME", "3 xNome=Transportes Sao Joao ME", ""},
        EditedCell{"EmptyCellWritesNoElement", "ValueListEditor6", u"XCpl", "   ", "", "", "4 xCpl="},
        EditedCell{"NumberLosesLetters", "ValueListEditor11", u"VCarga", "R$ 1.500,00", "1.500.00",
                   "3 vCarga=1.500.00", ""},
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
        // Of CNPJ or CPF, the first holding a value: the sample CNPJ.
        EditedCell{"InsurerCpfGivesWayToItsCnpj", "ValueListEditor31", u"CPF", "123.456.789-09", "", "", "4 CPF="},
        EditedCell{"AuthorizedCpfGivesWayToItsCnpj", "ValueListEditor14", u"CPF", "12345678909", "", "", "3 CPF="},
        EditedCell{"DateInTheStoredForm", "ValueListEditor3", u"DhEmi", "2016-04-12T18:00:00-03:00",
                   "2016-04-12T18:00:00-03:00", "3 dhEmi=2016-04-12T18:00:00-03:00", ""},
        EditedCell{"StoredOffsetIsKept", "ValueListEditor3", u"DhEmi", "2016-04-12T18:00:00-02:00",
                   "2016-04-12T18:00:00-02:00", "3 dhEmi=2016-04-12T18:00:00-02:00", ""},
        EditedCell{"UtcIsWrittenAsAnOffset", "ValueListEditor3", u"DhIniViagem", "2016-12-15T20:00:05Z",
                   "2016-12-15T20:00:05Z", "3 dhIniViagem=2016-12-15T20:00:05+00:00", ""},
        EditedCell{"DateWithoutSeconds", "ValueListEditor3", u"DhIniViagem", "5/1/2017 7:05", "5/1/2017 7:05",
                   "3 dhIniViagem=2017-01-05T07:05:00-03:00", ""},
        EditedCell{"EmptyDateWritesNoElement", "ValueListEditor3", u"DhIniViagem", "", "", "",
                   "3 dhIniViagem="},
        EditedCell{"ProdPredAppearsWhenFilled", "ValueListEditor36", u"XProd", "Soja em graos", "Soja em graos",
                   "3 xProd=Soja em graos", ""}),
    [](const ::testing::TestParamInfo<EditedCell>& p) { return std::string(p.param.name); });

TEST_F(OrquelinFormTest, AFailedNewKeepsThePreviousDocument) {
  form_.Click("Button10");
  const MDFeRoot first = form_.DocMDFe();
  struct Failure {
    const char* grid;
    const char16_t* key;
    const char* value;
  };
  for (const Failure& f : {Failure{"ValueListEditor3", u"DhEmi", "31/02/2016 10:00:00"},
                           Failure{"ValueListEditor3", u"DhIniViagem", "amanha"},
                           Failure{"ValueListEditor3", u"DhEmi", "2016-04-12T18:00:00+05:30"},
                           Failure{"ValueListEditor3", u"TpAmb", "x"}}) {
    TForm1 fresh(SelvarinKeyFunctions());
    fresh.AttachPort(&port_);
    fresh.GridByName(f.grid).SetValue(f.key, sv::Utf8ToU16(f.value));
    fresh.Click("Button10");
    EXPECT_EQ(fresh.LogLines().back(), BuildFailed()) << f.value;
    EXPECT_FALSE(fresh.DocMDFe()) << f.value;
    // "2. Salvar" then has nothing to write.
    port_.AnswerSave(home_.Path() / "parcial.xml");
    fresh.Click("Button11");
    EXPECT_FALSE(fs::exists(home_.Path() / "parcial.xml"));
  }
  SetCell("ValueListEditor3", u"DhEmi", "12/13/2016");
  form_.Click("Button10");
  EXPECT_EQ(form_.LogLines().back(), BuildFailed());
  EXPECT_EQ(form_.DocMDFe(), first);
}

// The program names the road-modal file: what stands in its place and is no
// file it may replace fails "1. Novo" at once, and stays as it was.
TEST_F(OrquelinFormTest, NewFailsWhenTheRoadModalFileCannotBeWritten) {
  const fs::path road = home_.Path() / "ModalRodoviario.xml";
  const fs::path elsewhere = home_.Path() / "outro.xml";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<void()> check;  // afterwards
  };
  const Case cases[] = {
      {"a folder", [&] { fs::create_directories(road / "ocupado"); }, [&] { EXPECT_TRUE(fs::is_directory(road / "ocupado")); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(road.c_str(), 0644), 0); }, [&] { EXPECT_EQ(fs::status(road).type(), fs::file_type::fifo); }},
      {"a link to another file",
       [&] {
         mdfe::testsupport::WriteFile(elsewhere, "de outro programa");
         fs::create_symlink(elsewhere, road);
       },
       [&] {
         EXPECT_TRUE(fs::is_symlink(road));
         EXPECT_EQ(platform::ReadWholeFile(elsewhere), "de outro programa");
       }},
      {"a link to nowhere",
       [&] { fs::create_symlink(elsewhere, road); },
       [&] {
         EXPECT_TRUE(fs::is_symlink(road));
         EXPECT_FALSE(fs::exists(elsewhere));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(road);
    fs::remove(elsewhere);
    c.make();
    form_.Click("Button10");
    EXPECT_EQ(form_.LogLines().back(), BuildFailed());
    EXPECT_FALSE(form_.DocMDFe());
    c.check();
  }
}

// --- "2. Salvar" ------------------------------------------------------------

TEST_F(OrquelinFormTest, SaveProposesTheTimestampedNameAndWritesTheDocument) {
  form_.Click("Button10");
  const std::string bytes = Save("salvo-MDFe.xml");
  EXPECT_EQ(port_.SaveRequests().back().proposedName, "1412segunda-feira153045-MDFe.xml");
  EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"));
  EXPECT_EQ(form_.MemoText(), bytes);
  EXPECT_EQ(form_.BrowserPath(), home_.Path() / "salvo-MDFe.xml");
  EXPECT_EQ(form_.CurrentPage(), 0);
  EXPECT_EQ(form_.LogLines().back(), std::string(kNow) + " - Arquivo de Manifesto Eletrônico de Documento Fiscal (" +
                                         (home_.Path() / "salvo-MDFe.xml").string() + ") salvo com sucesso!");
}

TEST_F(OrquelinFormTest, SaveBeforeAnyDocumentAndACancelledSave) {
  port_.AnswerSave(home_.Path() / "nada.xml");
  form_.Click("Button11");
  EXPECT_EQ(form_.LogLines().back(),
            std::string(kNow) + " - Erro ao tentar Salvar o Manifesto Eletrônico de Documento Fiscal!");
  EXPECT_FALSE(fs::exists(home_.Path() / "nada.xml"));
  form_.Click("Button10");
  form_.ShowPage(1);
  port_.AnswerSave(std::nullopt);
  form_.Click("Button11");
  EXPECT_EQ(form_.LogLines().size(), 2u);
  EXPECT_EQ(form_.CurrentPage(), 1);
}

// --- "Abrir" -----------------------------------------------------------------

TEST_F(OrquelinFormTest, OpenShowsASavedDocumentInTheGrids) {
  form_.Click("Button10");
  const std::string saved = Save("aberto-MDFe.xml");
  form_.Click("Button14");  // every cell "0"
  port_.AnswerOpen(home_.Path() / "aberto-MDFe.xml");
  form_.Click("Button12");
  EXPECT_EQ(form_.LogLines().back(), Loaded());
  EXPECT_EQ(form_.NomeArquivo(), home_.Path() / "aberto-MDFe.xml");
  EXPECT_EQ(form_.BrowserPath(), home_.Path() / "aberto-MDFe.xml");
  EXPECT_EQ(form_.CurrentPage(), 0);
  EXPECT_EQ(Cell("ValueListEditor2", u"Id"), kDefaultId);
  EXPECT_EQ(Cell("ValueListEditor3", u"DhEmi"), "2016-04-12T18:00:00-03:00");
  EXPECT_EQ(Cell("ValueListEditor6", u"XLgr"), "Avenida Tancredo Neves");
  EXPECT_EQ(form_.GridByName("ValueListEditor6").RowCount(), 10u);
  EXPECT_EQ(Cell("ValueListEditor33", u"NAver"), "123456");
  EXPECT_EQ(Cell("ValueListEditor31", u"CPF"), "");
  EXPECT_EQ(Cell("ValueListEditor36", u"XProd"), "");
  EXPECT_EQ(Cell("ValueListEditor14", u"CNPJ"), "11444777000161");
  EXPECT_EQ(Cell("ValueListEditor3", u"TpTransp"), "1");
  EXPECT_EQ(Cell("ValueListEditor3", u"DhIniViagem"), "2016-12-15T17:00:05-03:00");
  EXPECT_EQ(Cell("ValueListEditor10", u"IndReentrega"), "");
  EXPECT_EQ(Cell("ValueListEditor28", u"NONU"), "1170");
  // The cells "1. Novo" does not write from keep the "0" of "Limpar Campos":
  // the QR-code URL it computes afresh, the seal of the CT-e's cargo unit.
  for (const auto& [grid, key] : {std::pair{"ValueListEditor35", u"qrCodMDFe"}, {"ValueListEditor19", u"NLacre"}})
    EXPECT_EQ(Cell(grid, key), "0") << grid;
  // The memo is not reloaded, and reading added nothing: saving writes the same bytes.
  EXPECT_EQ(Save("de-novo-MDFe.xml"), saved);
}

TEST_F(OrquelinFormTest, TheStoredDateFromAbrirBuildsAndMakesAKeyAgain) {
  form_.Click("Button10");
  Save("a-MDFe.xml");
  port_.AnswerOpen(home_.Path() / "a-MDFe.xml");
  form_.Click("Button12");
  form_.Click("Button7");
  EXPECT_TRUE(port_.Messages().empty());
  EXPECT_EQ(Cell("ValueListEditor2", u"Id"), kDefaultId);
  form_.Click("Button10");
  EXPECT_EQ(form_.LogLines().back(), Built());
  EXPECT_TRUE(Holds("3 dhEmi=2016-04-12T18:00:00-03:00"));
}

TEST_F(OrquelinFormTest, OpenOfDocumentsThatFail) {
  form_.Click("Button10");
  const MDFeRoot built = form_.DocMDFe();
  mdfe::testsupport::WriteFile(home_.Path() / "quebrado.xml", "<MDFe><infMDFe>");
  mdfe::testsupport::WriteFile(home_.Path() / "outro.xml", "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>");
  for (const char* name : {"falta.xml", "quebrado.xml", "outro.xml"}) {
    port_.AnswerOpen(home_.Path() / name);
    form_.Click("Button12");
    EXPECT_EQ(form_.LogLines().back(), LoadFailed()) << name;
    EXPECT_EQ(form_.DocMDFe(), built) << name;
    EXPECT_TRUE(form_.NomeArquivo().empty());
  }
  EXPECT_EQ(form_.CurrentPage(), 0);
}

TEST_F(OrquelinFormTest, OpenWithoutInfMunDescargaFillsTheRowsBeforeIt) {
  mdfe::testsupport::WriteFile(
      home_.Path() / "sem-descarga.xml",
      "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"3.00\" Id=\"MDFe1\"><ide><cUF>31</cUF>"
         "</ide><emit><CNPJ>12345678000195</CNPJ></emit><infModal versaoModal=\"3.00\"/><infDoc/></infMDFe></MDFe>");
  port_.AnswerOpen(home_.Path() / "sem-descarga.xml");
  form_.Click("Button12");
  EXPECT_EQ(form_.LogLines().back(), LoadFailed());
  EXPECT_EQ(Cell("ValueListEditor3", u"CUF"), "31");
  EXPECT_EQ(Cell("ValueListEditor3", u"TpAmb"), "");
  EXPECT_EQ(Cell("ValueListEditor5", u"UFPer"), "");  // no infPercurso: empty
  EXPECT_EQ(Cell("ValueListEditor8", u"VersaoModal"), "3.00");
  EXPECT_EQ(Cell("ValueListEditor9", u"XMunDescarga"), "Camacari");  // not reached
  ASSERT_TRUE(form_.DocMDFe());  // the loaded document
  EXPECT_TRUE(form_.NomeArquivo().empty());
  EXPECT_TRUE(form_.BrowserPath().empty());
}

TEST_F(OrquelinFormTest, OpenThenSaveKeepsEveryElementOfAForeignDocument) {
  const std::string foreign = DataFile("foreign-indented-MDFe.xml");
  platform::WriteFileAtomic(home_.Path() / "estrangeiro.xml", foreign);
  port_.AnswerOpen(home_.Path() / "estrangeiro.xml");
  form_.Click("Button12");
  ASSERT_EQ(form_.LogLines().back(), Loaded());
  EXPECT_EQ(Cell("ValueListEditor15", u"ChNFe"), "29160412345678000195550010000045671246813578");
  EXPECT_EQ(Cell("ValueListEditor12", u"NLacre"), "L1");
  const std::string saved = Save("estrangeiro-salvo.xml");
  EXPECT_EQ(ElementOutline(saved), ElementOutline(foreign));
}

TEST_F(OrquelinFormTest, CancelledOpenChangesNothing) {
  form_.ShowPage(1);
  port_.AnswerOpen(std::nullopt);
  form_.Click("Button12");
  EXPECT_TRUE(form_.LogLines().empty());
  EXPECT_EQ(form_.CurrentPage(), 1);
  EXPECT_FALSE(form_.DocMDFe());
  EXPECT_EQ(Cell("ValueListEditor3", u"CUF"), "29");
}

// --- "Limpar Campos" ---------------------------------------------------------

TEST_F(OrquelinFormTest, ClearPutsZeroInEveryCellAndKeepsTheKeyBoxes) {
  form_.Click("Button7");
  form_.ShowPage(0);
  form_.Click("Button14");
  EXPECT_EQ(form_.CurrentPage(), 1);
  for (const ValueListGrid& grid : form_.Grids())
    for (const GridRow& row : grid.Rows()) EXPECT_EQ(row.value, u"0") << grid.Name();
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
    TForm1 form(SelvarinKeyFunctions());
    editor::testing::ScriptedFormPort port;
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
  EXPECT_EQ(port_.Messages()[0].text, "'ontem' is not a valid date and time");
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
