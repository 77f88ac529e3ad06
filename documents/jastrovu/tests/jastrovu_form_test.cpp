// Jastrovu headless: the shared suites of the programs, what "1. Novo" makes
// of an empty cargo unit, and "Abrir" of documents written elsewhere.
#include "documents/jastrovu/tform1.h"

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

namespace mdfe::editor::jastrovu {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

ProgramDescription JastrovuProgram() {
  ProgramDescription p = DescribeDocumentEditor<TForm1>("jastrovu", "documents/jastrovu", AquavRoutines);
  p.schema = "mdfeModalAquaviario_v3.00.xsd";
  // What xmllint says of the defaults, error by error: the element and its fault.
  p.defaultsRefusals = {
      "irin': [facet 'maxLength'] The value has a length of '14'",
      "prtTrans': [facet 'minLength'] The value has a length of '0'",
      "prtTrans': [facet 'pattern'] The value ''",
      "tpNav': [facet 'enumeration'] The value ''",
      "xTermDescarreg': [facet 'minLength'] The value has a length of '0'",
      "xTermDescarreg': [facet 'pattern'] The value ''",
      "xBalsa': [facet 'minLength'] The value has a length of '0'",
      "xBalsa': [facet 'pattern'] The value ''",
      "tpUnidCargaVazia': [facet 'enumeration'] The value ''",
      "tpUnidCargaVazia': [facet 'pattern'] The value ''",
  };
  p.cellsThatMakeItValid = {
      {"ValueListEditor2", u"Irin", u"PP12345678"},  // at most 10 characters: a company number is 14
      {"ValueListEditor2", u"prtTrans", u"BRSUA"},
      {"ValueListEditor2", u"TpNav", u"0"},
      {"ValueListEditor1", u"XTermDescarreg", u"Terminal Norte"},
      {"ValueListEditor4", u"XBalsa", u"Balsa Um"},
      {"ValueListEditor5", u"TpUnidCargaVazia", u"1"},  // the empty transport unit's cells are empty: no item
  };
  return p;
}

INSTANTIATE_TEST_SUITE_P(Jastrovu, ProgramTest, ::testing::Values(JastrovuProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Jastrovu, DocumentProgramTest, ::testing::Values(JastrovuProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Jastrovu, DocumentEditorTest, ::testing::Values(JastrovuProgram()), CaseName);

// Cells typed into the default grids after a first "1. Novo", and what the
// next "1. Novo" writes of them: the saved document holds `written` and not
// `absent`. An optional item none of whose cells holds a value is not written.
INSTANTIATE_TEST_SUITE_P(
    Jastrovu, NewOfTypedCellsTest,
    ::testing::Combine(::testing::Values(JastrovuProgram()),
                       ::testing::Values(TypedCellsCase{"AnEmptyCargoUnitIsNotWritten",
                                                        {{"ValueListEditor5", u"IdUnidCargaVazia", u""}},
                                                        "</infEmbComb></aquav>", "infUnidCargaVazia"})),
    TypedCellsCaseName);

// "Abrir" into cleared grids of documents written elsewhere or missing a
// part the table names: the cells they fill, the document kept as it was
// (document_cases.h).

constexpr const char16_t* E = u"";  // a row made empty

INSTANTIATE_TEST_SUITE_P(
    Jastrovu, OpenCaseTest,
    ::testing::Combine(::testing::Values(JastrovuProgram()), ::testing::Values(
        OpenCase{"WrittenElsewhereShowsTheFirstItems", "foreign.xml", nullptr,
                 {{"ValueListEditor2", u"Irin", u"PP12345678"},
                  {"ValueListEditor2", u"PrtTrans", u"BRSUA"},
                  {"ValueListEditor2", u"TpNav", u"1"},
                  {"ValueListEditor3", u"CTermCarreg", u"BRSSZ022"},
                  {"ValueListEditor1", u"XTermDescarreg", u"Terminal Norte"},
                  {"ValueListEditor4", u"XBalsa", u"Balsa Um"},
                  {"ValueListEditor5", u"IdUnidCargaVazia", u"CONT001"},
                  {"ValueListEditor5", u"TpUnidCargaVazia", u"1"},
                  {"ValueListEditor6", u"IdUnidTranspVazia", u"REB001"},
                  {"ValueListEditor6", u"TpUnidTranspVazia", u"1"}}},
        OpenCase{"WithEmptyLists", nullptr,
                 "<aquav xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><irin>PP1</irin><tpEmb>01</tpEmb>"
                 "<cEmbar>1</cEmbar><xEmbar>N</xEmbar><nViag>2</nViag><cPrtEmb>A</cPrtEmb><cPrtDest>B</cPrtDest>"
                 "<tpNav>0</tpNav></aquav>",
                 {{"ValueListEditor2", u"Irin", u"PP1"},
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
                  {"ValueListEditor6", u"TpUnidTranspVazia", E}}})),
    OpenCaseName);

}  // namespace
}  // namespace mdfe::editor::jastrovu
