// Nelquorn headless: the shared suites of the programs, what "1. Novo" makes
// of the train's date and time, and "Abrir" of documents written elsewhere.
#include "documents/nelquorn/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/document_cases.h"
#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::nelquorn {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

ProgramDescription NelquornProgram() {
  ProgramDescription p = DescribeDocumentEditor<TForm1>("nelquorn", "documents/nelquorn", FerrovRoutines);
  // The train's date and time gets its offset: the wagon's type alone stands in the way.
  p.schema = "mdfeModalFerroviario_v3.00.xsd";
  p.defaultsRefusals = {"tpVag': [facet 'length'] The value has a length of '1'"};
  p.cellsThatMakeItValid = {{"ValueListEditor1", u"TpVag", u"FSD"}};  // three characters
  return p;
}

INSTANTIATE_TEST_SUITE_P(Nelquorn, ProgramTest, ::testing::Values(NelquornProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Nelquorn, DocumentProgramTest, ::testing::Values(NelquornProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Nelquorn, DocumentEditorTest, ::testing::Values(NelquornProgram()), CaseName);

// Cells typed into the default grids after a first "1. Novo", and what the
// next "1. Novo" writes of them: the saved document holds `written` and not
// `absent`. The train's date and time follows the date-time rule: an offset
// the schema takes stays, none gives Brasília's, "Z" is written "+00:00", a
// pt-BR date and time is converted.
constexpr const char* V3 = "ValueListEditor3";

INSTANTIATE_TEST_SUITE_P(
    Nelquorn, NewOfTypedCellsTest,
    ::testing::Combine(::testing::Values(NelquornProgram()), ::testing::Values(
        TypedCellsCase{"DhTremGetsBrasilia", {{V3, u"DhTrem", u"2013-02-26T18:00:00"}},
                       "<dhTrem>2013-02-26T18:00:00-03:00</dhTrem>"},
        TypedCellsCase{"DhTremKeepsItsOffset", {{V3, u"DhTrem", u"2013-02-26T18:00:00-02:00"}},
                       "<dhTrem>2013-02-26T18:00:00-02:00</dhTrem>"},
        TypedCellsCase{"DhTremInUtc", {{V3, u"DhTrem", u"2013-02-26T21:00:00Z"}},
                       "<dhTrem>2013-02-26T21:00:00+00:00</dhTrem>"},
        TypedCellsCase{"DhTremPtBr", {{V3, u"DhTrem", u"26/02/2013 18:00:00"}},
                       "<dhTrem>2013-02-26T18:00:00-03:00</dhTrem>"},
        TypedCellsCase{"EmptyDhTremWritesNone", {{V3, u"DhTrem", u""}}, "<trem><xPref>1</xPref><xOri>BA</xOri>", "dhTrem"})),
    TypedCellsCaseName);

// Anything else fails "1. Novo" and keeps the previous document.
TEST(NelquornDhTrem, WhatIsNoDateAndTimeFailsNew) {
  TemporaryHome home;
  TestClock clock;
  ExpectEachValueFailsNew<TForm1>(V3, u"DhTrem", {"2013-02-26T18:00:00+05:30", "2013-02-26", "amanhã"});
}

// "Abrir" into cleared grids of documents written elsewhere or missing a
// part the table names: the cells they fill, the document kept as it was
// (document_cases.h).

constexpr const char16_t* E = u"";  // a row made empty

INSTANTIATE_TEST_SUITE_P(
    Nelquorn, OpenCaseTest,
    ::testing::Combine(::testing::Values(NelquornProgram()), ::testing::Values(
        OpenCase{"WithThreeWagonsShowsTheFirst", "foreign.xml", nullptr,
                 {{V3, u"XPref", u"T42"},
                  {V3, u"DhTrem", u"2024-03-05T06:30:00-03:00"},
                  {V3, u"XOri", u"Paranaguá"},
                  {"ValueListEditor1", u"PesoBC", u"61.500"},
                  {"ValueListEditor1", u"NVag", u"10001"},
                  {"ValueListEditor1", u"TU", u"80.000"}}},
        OpenCase{"WithoutWagons", nullptr,
                 "<ferrov xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><trem><xPref>T1</xPref></trem></ferrov>",
                 {{V3, u"XPref", u"T1"},
                  {V3, u"QVag", E},
                  {"ValueListEditor1", u"PesoBC", E},
                  {"ValueListEditor1", u"PesoR", E},
                  {"ValueListEditor1", u"TpVag", E},
                  {"ValueListEditor1", u"Serie", E},
                  {"ValueListEditor1", u"NVag", E},
                  {"ValueListEditor1", u"NSeq", E},
                  {"ValueListEditor1", u"TU", E}}})),
    OpenCaseName);

}  // namespace
}  // namespace mdfe::editor::nelquorn
