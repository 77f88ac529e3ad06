// The receipt query builder, headless: the query programs' suite, then what
// is its own: a request built from the cells as they stand, a request
// "Abrir" that fills every cell, and the response inside the transmission
// library's result wrapper.
#include "messages/fenstrau/tform1.h"

#include <gtest/gtest.h>

#include "editor/template/field_table_check.h"
#include "messages/query_testing/query_program.h"
#include "model/xmlfw/binding.h"
#include "testsupport/files.h"

namespace mdfe::editor::fenstrau {
namespace {

using namespace query_testing;

// Resolves a file in this program's test data folder in the source tree.
fs::path Data(const std::string& name) { return SourceFile("messages/fenstrau/tests/data/" + name); }

// Describes Fenstrau to the shared query program suite: how to make the form, its folder and
// request schema, and which response file must open into which expected grid dump.
QueryProgram FenstrauProgram() {
  QueryProgram p;
  p.name = "Fenstrau";
  p.make = MakeFenstrauForm;
  // The response table is rebuilt with a New routine because the program's own has none, and the
  // property check needs to build a document; reading uses the same loader as the form.
  p.tableProblems = [](const EditorForm& f) {
    const auto& form = dynamic_cast<const TForm1&>(f);
    const auto response = ResponseTable({[] {
                                           return xmlfw::NewBoundDocument<Response>(
                                               u"retConsReciMDFe",
                                               &xmlfw::Create<retConsReciMDFe_v300::TXMLTRetConsReciMDFe>);
                                         },
                                         LoadRetConsReciMDFeReply});
    return FieldTableProblems(form, {&form.Table(), &response});
  };
  p.folder = "messages/fenstrau";
  p.requestSchema = "consReciMDFe_v3.00.xsd";
  p.requestName = "consReciMdfe";
  // The wrapped reply expects the same dump as the bare sample, because the loader unwraps it in
  // memory before binding.
  p.responses = {
      {UnitSample("retConsReciMDFe_v300", "retConsReciMDFe.xml"), "abrir-retConsReciMDFe.txt"},
      {UnitSample("retConsReciMDFe_v300", "retConsReciMDFe-rejeitado.xml"), "abrir-retConsReciMDFe-rejeitado.txt"},
      // As the transmission library's receipt query writes its reply file.
      {Data("mdfeRetRecepcaoResult.xml"), "abrir-retConsReciMDFe.txt"},
  };
  return p;
}

// One instance, named Fenstrau whatever its parameter.
INSTANTIATE_TEST_SUITE_P(Fenstrau, QueryProgramTest, ::testing::Values(FenstrauProgram()),
                         [](const auto&) { return std::string("Fenstrau"); });

using FenstrauTest = QueryFormTest<TForm1>;
constexpr const char* kGrid = "ValueListEditor77";

TEST_F(FenstrauTest, NewWritesEveryCellAsItStands) {
  // Each case types a value, builds with New and checks three things: the cell is unchanged, and
  // the request text holds the value untrimmed and uncut. The cases cover leading blanks, letters
  // in a number field, 19 digits and an empty version attribute.
  const struct {
    const char16_t* key;
    const char16_t* typed;
    const char* written;
  } cases[] = {
      {u"TpAmb", u"  1", "<tpAmb>  1</tpAmb>"},
      {u"NRec", u"12345 abc:ç", "<nRec>12345 abc:ç</nRec>"},
      {u"NRec", u"1234567890123456789", "<nRec>1234567890123456789</nRec>"},
      {u"Versao", u"", "versao=\"\""},
  };
  // All cases run on one form in order, and each sets only its own cell, so cells set by earlier
  // cases keep their values in later builds.
  for (const auto& c : cases) {
    SCOPED_TRACE(sv::U16ToUtf8(c.typed));
    f_.SetCell(kGrid, c.key, c.typed);
    f_.New();
    EXPECT_EQ(f_.LastLog(), BuiltLine(form()));
    EXPECT_EQ(f_.Cell(kGrid, c.key), sv::U16ToUtf8(c.typed));
    EXPECT_NE(f_.CurrentRequest().find(c.written), std::string::npos);
  }
}

// The request "Abrir" puts the stored value into every cell, whatever the
// cell held: emptied by hand, blanks and a letter, "0".
TEST_F(FenstrauTest, RequestOpenFillsEveryCellWithTheStoredValue) {
  // Values unlike the stored ones show that Abrir overwrites every cell instead of filling only
  // the empty ones.
  f_.SetCell(kGrid, u"Versao", u"");
  f_.SetCell(kGrid, u"TpAmb", u" x");
  f_.SetCell(kGrid, u"NRec", u"0");
  f_.OpenRequest(Data("default-grids-consReciMdfe.xml"));
  EXPECT_EQ(f_.LastLog(), LoadedLine(form()));
  EXPECT_EQ(f_.Cell(kGrid, u"Versao"), "3.00");
  EXPECT_EQ(f_.Cell(kGrid, u"TpAmb"), "1");
  EXPECT_EQ(f_.Cell(kGrid, u"NRec"), "123456789012345");
}

// The reply is first copied into the home folder, so a write-back would show as changed bytes in
// the final comparison.
TEST_F(FenstrauTest, TheWrappedReplyIsReadAndLeftAsItIs) {
  const fs::path reply = f_.Home() / "resposta.xml";
  mdfe::testsupport::WriteFile(reply, Bytes(Data("mdfeRetRecepcaoResult.xml")));
  f_.OpenResponse(reply);
  EXPECT_EQ(f_.LastLog(), LoadedLine(form()));
  EXPECT_EQ(f_.Cell("ValueListEditor3", u"NProt"), "935250000012345");
  EXPECT_EQ(Bytes(reply), Bytes(Data("mdfeRetRecepcaoResult.xml")));
}

// Three wrappers that must fail: one with no child, one whose retConsReciMDFe is in the wrapper's
// namespace rather than the MDF-e one, and one holding a different MDF-e element. After Clear,
// CStat reads 0, and it must still read 0 after the failed load.
TEST_F(FenstrauTest, AWrapperWithoutTheResponseFails) {
  const fs::path reply = f_.Home() / "resposta.xml";
  for (const char* content :
       {"<mdfeRetRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao\"/>",
        "<mdfeRetRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao\">"
        "<retConsReciMDFe versao=\"3.00\"><cStat>104</cStat></retConsReciMDFe></mdfeRetRecepcaoResult>",
        "<mdfeRetRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao\">"
        "<retEnviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/></mdfeRetRecepcaoResult>"}) {
    SCOPED_TRACE(content);
    mdfe::testsupport::WriteFile(reply, content);
    f_.Clear();
    f_.OpenResponse(reply);
    EXPECT_EQ(f_.LastLog(), LoadFailedLine(form()));
    EXPECT_EQ(f_.Cell("ValueListEditor1", u"CStat"), "0");
  }
}

}  // namespace
}  // namespace mdfe::editor::fenstrau
