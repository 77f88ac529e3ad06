// Bastiom headless: the shared suites of the programs, what "1. Novo" makes
// of its dates and of the emitter's choice, and "Abrir" of documents written
// elsewhere.
#include "documents/bastiom/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/template/testsupport/document_cases.h"
#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::bastiom {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

ProgramDescription BastiomProgram() {
  ProgramDescription p = DescribeDocumentEditor<TForm1>("bastiom", "documents/bastiom", MdfeProcRoutines);
  // It cannot validate whatever the grids hold: it writes no protocol, no
  // signature and no modal content.
  p.schema = "procMDFe_v3.00.xsd";
  p.neverValidBecause = "Missing child element(s). Expected is ( {http://www.portalfiscal.inf.br/mdfe}protMDFe )";
  return p;
}

INSTANTIATE_TEST_SUITE_P(Bastiom, ProgramTest, ::testing::Values(BastiomProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Bastiom, DocumentProgramTest, ::testing::Values(BastiomProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Bastiom, DocumentEditorTest, ::testing::Values(BastiomProgram()), CaseName);

// Cells typed into the default grids after a first "1. Novo", and what the
// next "1. Novo" writes of them: the saved document holds `written`. The
// dates stay as typed; of the emitter's CNPJ or CPF only the first holding a
// value is written.
constexpr const char* V3 = "ValueListEditor3";

INSTANTIATE_TEST_SUITE_P(
    Bastiom, NewOfTypedCellsTest,
    ::testing::Combine(::testing::Values(BastiomProgram()), ::testing::Values(
        TypedCellsCase{"DhEmiAsTyped", {{V3, u"DhEmi", u"21/12/2016"}}, "<dhEmi>21/12/2016</dhEmi>"},
        TypedCellsCase{"DhIniViagemAsTyped", {{V3, u"DhIniViagem", u"amanhã"}}, "<dhIniViagem>amanhã</dhIniViagem>"},
        TypedCellsCase{"EmitterCpfWithoutCnpj",
                       {{"ValueListEditor6", u"CNPJ", u""}, {"ValueListEditor6", u"CPF", u"52998224725"}},
                       "<emit><CPF>52998224725</CPF><IE/>", nullptr, {}, std::vector<std::string>{}},
        // A blank, or the "0" of "Limpar Campos", is no value typed: the CPF
        // is written and the CNPJ cell keeps what it held.
        TypedCellsCase{"EmitterCpfAfterABlankCnpj",
                       {{"ValueListEditor6", u"CNPJ", u" "}, {"ValueListEditor6", u"CPF", u"52998224725"}},
                       "<emit><CPF>52998224725</CPF><IE/>", nullptr, {{"ValueListEditor6", u"CNPJ", u" "}},
                       std::vector<std::string>{}},
        TypedCellsCase{"EmitterCpfAfterAZeroCnpj",
                       {{"ValueListEditor6", u"CNPJ", u"0"}, {"ValueListEditor6", u"CPF", u"52998224725"}},
                       "<emit><CPF>52998224725</CPF><IE/>", nullptr, {{"ValueListEditor6", u"CNPJ", u"0"}},
                       std::vector<std::string>{}},
        // Both typed: the CNPJ, first in the schema; the CPF keeps its text and is named.
        TypedCellsCase{"EmitterBothTyped", {{"ValueListEditor6", u"CPF", u"52998224725"}},
                       "<emit><CNPJ>11222333000181</CNPJ><IE/>", "<CPF>52998224725</CPF>",
                       {{"ValueListEditor6", u"CPF", u"52998224725"}},
                       std::vector<std::string>{
                           " - O valor digitado em CPF (Emit) não foi gravado: o documento leva só um de CNPJ e CPF."}})),
    TypedCellsCaseName);

// "Abrir" into cleared grids of documents written elsewhere or missing a
// part the table names: the cells they fill, the document kept as it was
// (document_cases.h).

constexpr const char16_t* E = u"";  // a row made empty

INSTANTIATE_TEST_SUITE_P(
    Bastiom, OpenCaseTest,
    ::testing::Combine(::testing::Values(BastiomProgram()), ::testing::Values(
        OpenCase{"WrittenElsewhereShowsTheFirstItems", "foreign.xml", nullptr,
                 {{"ValueListEditor2", u"Versao", u"3.00"},
                  {"ValueListEditor2", u"IpTransmissor", u"200.198.1.10"},
                  {"ValueListEditor1", u"Id", u"MDFe29160411222333000181580010000001231123456780"},
                  {V3, u"TpTransp", E},
                  {V3, u"DhEmi", u"2016-04-12T18:00:00-03:00"},
                  {"ValueListEditor4", u"XMunCarrega", u"Salvador"},
                  {"ValueListEditor5", u"UFPer", E},
                  {"ValueListEditor6", u"CPF", E},
                  {"ValueListEditor7", u"XLgr", u"Avenida Sete de Setembro"},
                  {"ValueListEditor10", u"ChCTe", u"29160411222333000181570010000001231876543210"},
                  {"ValueListEditor11", u"TpUnidTransp", E},
                  {"ValueListEditor35", u"QtdParcial", u"4"},
                  {"ValueListEditor16", u"ChNFe", E},
                  {"ValueListEditor28", u"RespSeg", u"1"},
                  {"ValueListEditor28", u"CNPJ", E},
                  {"ValueListEditor30", u"NApol", u"15465144647874"},
                  {"ValueListEditor31", u"QCarga", u"1200.0000"},
                  {"ValueListEditor32", u"NLacre", u"AKUX10019KX"},
                  {"ValueListEditor33", u"CNPJ", u"45678912000155"},
                  {"ValueListEditor34", u"InfCpl", E}}},
        OpenCase{"WithoutVersao", nullptr,
                 "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" ipTransmissor=\"10.0.0.1\">"
                 "<MDFe/></mdfeProc>",
                 {{"ValueListEditor2", u"Versao", E},
                  {"ValueListEditor2", u"IpTransmissor", u"10.0.0.1"},
                  {"ValueListEditor1", u"Versao", E},
                  {V3, u"CUF", E},
                  {"ValueListEditor33", u"CNPJ", E}}})),
    OpenCaseName);

}  // namespace
}  // namespace mdfe::editor::bastiom
