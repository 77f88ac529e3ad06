// "Abrir" in the five document editors: documents written elsewhere and
// documents missing the parts each program names, one case per document.
// Reading never changes the document: saved again, every case keeps the
// canonical form (xmllint --c14n) of the file it opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "documents/tests/document_programs.h"
#include "editor/template/testing/scripted_form_port.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::documents::testing {
namespace {

namespace fs = std::filesystem;

// One cell the opened document must show: its grid, its key and the expected value as UTF-8, which
// the test compares with the cell's converted text.
struct ExpectedCell {
  const char* grid;
  const char16_t* key;
  const char* value;
};

// In each case only one of file and document is set. The test opens the program's data file when
// file is non-null, and otherwise writes document to documento.xml in the temporary folder first.
struct OpenCase {
  const char* name;
  const char* program;
  const char* file;      // a data file of the program, or
  const char* document;  // the document itself, inside the MDF-e namespace's root tag given here
  // The cells are checked in order, and a key the grid lacks stops the case at once.
  std::vector<ExpectedCell> cells;
  // Only UlbraskoWrittenElsewhere sets this; every other case checks just its listed cells.
  bool othersKeepTheirValues = false;  // every cell not listed keeps the "0" of "Limpar Campos" (the air editor's
                                       // one grid, all of whose cells the list names)
};

// Lets gtest print a case by its name.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

// Marks a row that "Abrir" must empty. Every cell holds "0" before opening, so an empty value
// shows the row was cleared rather than left alone.
constexpr const char* E = "";  // a row made empty

// Each program has cases of two kinds. A file written elsewhere, whose lists show only their first
// item (of nelquorn's three wagons, NVag "10001"). An inline document lacking a group, whose rows
// come out empty instead of keeping "0".
const OpenCase kCases[] = {
    {"BastiomWrittenElsewhereShowsTheFirstItems", "bastiom", "foreign.xml", nullptr,
     {{"ValueListEditor2", u"Versao", "3.00"},
      {"ValueListEditor2", u"IpTransmissor", "200.198.1.10"},
      {"ValueListEditor1", u"Id", "MDFe29160411222333000181580010000001231123456780"},
      {"ValueListEditor3", u"TpTransp", E},
      {"ValueListEditor3", u"DhEmi", "2016-04-12T18:00:00-03:00"},
      {"ValueListEditor4", u"XMunCarrega", "Salvador"},
      {"ValueListEditor5", u"UFPer", E},
      {"ValueListEditor6", u"CPF", E},
      {"ValueListEditor7", u"XLgr", "Avenida Sete de Setembro"},
      {"ValueListEditor10", u"ChCTe", "29160411222333000181570010000001231876543210"},
      {"ValueListEditor11", u"TpUnidTransp", E},
      {"ValueListEditor35", u"QtdParcial", "4"},
      {"ValueListEditor16", u"ChNFe", E},
      {"ValueListEditor28", u"RespSeg", "1"},
      {"ValueListEditor28", u"CNPJ", E},
      {"ValueListEditor30", u"NApol", "15465144647874"},
      {"ValueListEditor31", u"QCarga", "1200.0000"},
      {"ValueListEditor32", u"NLacre", "AKUX10019KX"},
      {"ValueListEditor33", u"CNPJ", "45678912000155"},
      {"ValueListEditor34", u"InfCpl", E}}},
    {"BastiomWithoutVersao", "bastiom", nullptr,
     "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" ipTransmissor=\"10.0.0.1\"><MDFe/></mdfeProc>",
     {{"ValueListEditor2", u"Versao", E},
      {"ValueListEditor2", u"IpTransmissor", "10.0.0.1"},
      {"ValueListEditor1", u"Versao", E},
      {"ValueListEditor3", u"CUF", E},
      {"ValueListEditor33", u"CNPJ", E}}},
    {"DulmerakWrittenElsewhereShowsTheFirstItems", "dulmerak", "foreign.xml", nullptr,
     {{"ValueListEditor1", u"RNTRC", "12345678"},
      {"ValueListEditor8", u"CIOT", "123456789012"},
      {"ValueListEditor8", u"CNPJ", E},
      {"ValueListEditor7", u"CNPJForm", "45678912000155"},
      {"ValueListEditor7", u"CPFPg", E},
      {"ValueListEditor11", u"CNPJ", "13579246000101"},
      {"ValueListEditor12", u"XNome", "Pagador Exemplo"},
      {"ValueListEditor13", u"TpComp", "01"},
      {"ValueListEditor12", u"VContrato", "600.00"},
      {"ValueListEditor14", u"DVenc", "2024-04-05"},
      {"ValueListEditor15", u"CNPJIPEF", E},
      {"ValueListEditor2", u"Placa", "ABC1D23"},
      {"ValueListEditor3", u"CPF", E},
      {"ValueListEditor3", u"IE", "ISENTO"},
      {"ValueListEditor4", u"xNome", "Primeiro Condutor"},
      {"ValueListEditor2", u"TpRod", "03"},
      {"ValueListEditor2", u"TpCar", "02"},
      {"ValueListEditor2", u"UF", "PR"},
      {"ValueListEditor5", u"Placa", "DEF5G67"},
      {"ValueListEditor5", u"RENAVAM", E},
      {"ValueListEditor5", u"UF", "SC"},
      {"ValueListEditor6", u"XNome", E},
      {"ValueListEditor9", u"CodAgPorto", "PORTO1"},
      {"ValueListEditor10", u"NLacre", "L-100"}}},
    {"DulmerakWithoutInfCIOT", "dulmerak", nullptr,
     "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infANTT><RNTRC>12345678</RNTRC></infANTT></rodo>",
     {{"ValueListEditor1", u"RNTRC", "12345678"},
      {"ValueListEditor8", u"CIOT", E},
      {"ValueListEditor8", u"CPF", E},
      {"ValueListEditor8", u"CNPJ", E}}},
    {"DulmerakWithoutInfPag", "dulmerak", nullptr,
     "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infANTT><RNTRC>12345678</RNTRC>"
     "<infCIOT><CIOT>123456789012</CIOT></infCIOT></infANTT><codAgPorto>P</codAgPorto></rodo>",
     {{"ValueListEditor8", u"CIOT", "123456789012"},
      {"ValueListEditor12", u"XNome", E},
      {"ValueListEditor12", u"CPF", E},
      {"ValueListEditor12", u"CNPJ", E},
      {"ValueListEditor12", u"IdEstrangeiro", E},
      {"ValueListEditor12", u"VContrato", E},
      {"ValueListEditor12", u"IndPag", E},
      {"ValueListEditor13", u"TpComp", E},
      {"ValueListEditor13", u"VComp", E},
      {"ValueListEditor13", u"XComp", E},
      {"ValueListEditor14", u"NParcela", E},
      {"ValueListEditor14", u"DVenc", E},
      {"ValueListEditor14", u"VParcela", E},
      {"ValueListEditor15", u"CodBanco", E},
      {"ValueListEditor15", u"CodAgencia", E},
      {"ValueListEditor15", u"CNPJIPEF", E},
      {"ValueListEditor9", u"CodAgPorto", "P"}}},
    {"JastrovuWrittenElsewhereShowsTheFirstItems", "jastrovu", "foreign.xml", nullptr,
     {{"ValueListEditor2", u"Irin", "PP12345678"},
      {"ValueListEditor2", u"PrtTrans", "BRSUA"},
      {"ValueListEditor2", u"TpNav", "1"},
      {"ValueListEditor3", u"CTermCarreg", "BRSSZ022"},
      {"ValueListEditor1", u"XTermDescarreg", "Terminal Norte"},
      {"ValueListEditor4", u"XBalsa", "Balsa Um"},
      {"ValueListEditor5", u"IdUnidCargaVazia", "CONT001"},
      {"ValueListEditor5", u"TpUnidCargaVazia", "1"},
      {"ValueListEditor6", u"IdUnidTranspVazia", "REB001"},
      {"ValueListEditor6", u"TpUnidTranspVazia", "1"}}},
    {"JastrovuWithEmptyLists", "jastrovu", nullptr,
     "<aquav xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><irin>PP1</irin><tpEmb>01</tpEmb><cEmbar>1</cEmbar>"
     "<xEmbar>N</xEmbar><nViag>2</nViag><cPrtEmb>A</cPrtEmb><cPrtDest>B</cPrtDest><tpNav>0</tpNav></aquav>",
     {{"ValueListEditor2", u"Irin", "PP1"},
      {"ValueListEditor2", u"PrtTrans", E},
      {"ValueListEditor3", u"CTermCarreg", E},
      {"ValueListEditor3", u"XTermCarreg", E},
      {"ValueListEditor1", u"CTermDescarreg", E},
      {"ValueListEditor1", u"XTermDescarreg", E},
      {"ValueListEditor4", u"CEmbComb", E},
      {"ValueListEditor4", u"XBalsa", E},
      {"ValueListEditor5", u"IdUnidCargaVazia", E},
      {"ValueListEditor5", u"TpUnidCargaVazia", E},
      {"ValueListEditor6", u"IdUnidTranspVazia", E},
      {"ValueListEditor6", u"TpUnidTranspVazia", E}}},
    {"NelquornWithThreeWagonsShowsTheFirst", "nelquorn", "foreign.xml", nullptr,
     {{"ValueListEditor3", u"XPref", "T42"},
      {"ValueListEditor3", u"DhTrem", "2024-03-05T06:30:00-03:00"},
      {"ValueListEditor3", u"XOri", "Paranaguá"},
      {"ValueListEditor1", u"PesoBC", "61.500"},
      {"ValueListEditor1", u"NVag", "10001"},
      {"ValueListEditor1", u"TU", "80.000"}}},
    {"NelquornWithoutWagons", "nelquorn", nullptr,
     "<ferrov xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><trem><xPref>T1</xPref></trem></ferrov>",
     {{"ValueListEditor3", u"XPref", "T1"},
      {"ValueListEditor3", u"QVag", E},
      {"ValueListEditor1", u"PesoBC", E},
      {"ValueListEditor1", u"PesoR", E},
      {"ValueListEditor1", u"TpVag", E},
      {"ValueListEditor1", u"Serie", E},
      {"ValueListEditor1", u"NVag", E},
      {"ValueListEditor1", u"NSeq", E},
      {"ValueListEditor1", u"TU", E}}},
    {"UlbraskoWrittenElsewhere", "ulbrasko", "foreign.xml", nullptr,
     {{"ValueListEditor2", u"Nac", "PR"},
      {"ValueListEditor2", u"Matr", "ABC123"},
      {"ValueListEditor2", u"NVoo", "AD4521"},
      {"ValueListEditor2", u"CAerEmb", "SBGR"},
      {"ValueListEditor2", u"CAerDes", "SBRF"},
      {"ValueListEditor2", u"DVoo", "2024-03-05"}},
     true},
    {"UlbraskoWithoutDVoo", "ulbrasko", nullptr,
     "<aereo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><nac>PR</nac><matr>ABC123</matr><nVoo>AD4521</nVoo>"
     "<cAerEmb>SBGR</cAerEmb><cAerDes>SBRF</cAerDes></aereo>",
     {{"ValueListEditor2", u"NVoo", "AD4521"}, {"ValueListEditor2", u"DVoo", E}}},
};

// The fixture holds only state every case needs; the form is made inside the test, because the
// program comes from the case parameter.
class DocumentOpenTest : public ::testing::TestWithParam<OpenCase> {
protected:
  // Each case gets its own temporary folder, so documento.xml and salvo.xml never collide between
  // cases.
  mdfe::testsupport::TempFolder folder_{"documents-open-"};
  // The fixed clock makes the Loaded and Saved lines carry kNow.
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  // The port is scripted before each click: AnswerOpen before "Abrir" (Button12), AnswerSave
  // before "2. Salvar" (Button11).
  editor::testing::ScriptedFormPort port_;
};

TEST_P(DocumentOpenTest, FillsTheGridsAndKeepsTheDocument) {
  const OpenCase& c = GetParam();
  // A misspelled program name throws here and fails the case.
  const DocumentProgram& program = ProgramNamed(c.program);
  const fs::path opened = c.file ? DataFile(program, c.file) : folder_ / "documento.xml";
  if (!c.file) mdfe::testsupport::WriteFile(opened, c.document);

  std::unique_ptr<EditorForm> form = program.make();
  form->AttachPort(&port_);
  form->Click("Button14");  // every cell "0": what "Abrir" does not fill shows it
  // The open dialog is answered with the path, so the click reads that file.
  port_.AnswerOpen(opened);
  form->Click("Button12");
  // This is an assertion: after a failed load there are no cells worth checking.
  ASSERT_EQ(form->LogLines().back(), Loaded(program));
  // "Abrir" remembers the path it opened.
  EXPECT_EQ(form->NomeArquivo(), opened);

  for (const ExpectedCell& cell : c.cells) {
    ValueListGrid& grid = form->GridByName(cell.grid);
    // Asserting the key first means Value is never asked for a row the grid lacks.
    ASSERT_TRUE(grid.HasKey(cell.key)) << cell.grid << " " << sv::U16ToUtf8(cell.key);
    EXPECT_EQ(sv::U16ToUtf8(grid.Value(cell.key)), cell.value) << cell.grid << " " << sv::U16ToUtf8(cell.key);
  }
  // The expected grids come from a second form, cleared the same way, with only the listed cells
  // set. For the air case, six cells of ValueListEditor2 take the document's values and every
  // other row must still read "0".
  if (c.othersKeepTheirValues) {
    // Only the listed cells changed; no grid gained a row.
    std::unique_ptr<EditorForm> reference = program.make();
    reference->Click("Button14");
    for (const ExpectedCell& cell : c.cells) reference->GridByName(cell.grid).SetValue(cell.key, sv::Utf8ToU16(cell.value));
    EXPECT_EQ(GridsText(*form), GridsText(*reference));
  }
  // Each grid keeps the row count of a freshly made form, so a document with several items (three
  // wagons) adds no rows. A new reference form is made for every grid.
  for (const ValueListGrid& grid : form->Grids())
    EXPECT_EQ(grid.RowCount(), program.make()->GridByName(grid.Name()).RowCount()) << grid.Name();

  // Saving writes the document as read, not rebuilt from the grids; its equality with the opened
  // file is what proves reading changed nothing.
  port_.AnswerSave(folder_ / "salvo.xml");
  form->Click("Button11");
  ASSERT_EQ(form->LogLines().back(), Saved(folder_ / "salvo.xml"));
  // The files are compared in their xmllint --c14n canonical form, so attribute order and
  // empty-element spelling do not count. Everything else must match, including the second and
  // third wagons, which the grids never showed.
  const auto original = mdfe::testsupport::CanonicalByXmllint(opened);
  const auto saved = mdfe::testsupport::CanonicalByXmllint(folder_ / "salvo.xml");
  // A failed xmllint run stops the case before the outputs are compared.
  ASSERT_TRUE(mdfe::testsupport::Succeeded(original));
  ASSERT_TRUE(mdfe::testsupport::Succeeded(saved));
  EXPECT_EQ(saved.output, original.output);
}

// Each case is named by its OpenCase name, which gtest accepts only when it is made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Documents, DocumentOpenTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OpenCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mdfe::editor::documents::testing
