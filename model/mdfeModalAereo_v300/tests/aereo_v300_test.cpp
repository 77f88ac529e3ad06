// The air-modal binding: document routines, round trip and schema.
#include <gtest/gtest.h>

#include "model/mdfeModalAereo_v300/mdfeModalAereo_v300.h"
#include "model/xmlfw/tests/field_walk.h"
#include "model/xmlfw/tests/peer_tools.h"
#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace mdfeModalAereo_v300;

// The root start tag with the MDF-e namespace; tests append children and the closing tag to it.
const std::string kRoot = "<aereo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";

// Serialises the whole owning document, so passing any node gives the full file.
std::string Saved(const std::shared_ptr<IXMLNode>& node) { return node->OwnerDocument()->SaveToBytes(); }

// Visits all six fields in schema order: Build mode sets them and Check mode compares them.
void WalkAereoSample(const FieldWalk& w, const std::shared_ptr<IXMLAereo>& aereo) {
  WALK_FIELD(w, aereo, Nac, u"PR");
  WALK_FIELD(w, aereo, Matr, u"XYZ123");
  WALK_FIELD(w, aereo, NVoo, u"AD4521");
  WALK_FIELD(w, aereo, CAerEmb, u"SBGR");
  WALK_FIELD(w, aereo, CAerDes, u"SBRF");
  WALK_FIELD(w, aereo, DVoo, u"2014-01-22");
}

TEST(AereoBinding, NewDocumentIsAnEmptyAereo) {
  auto aereo = NewAereoDocument();
  EXPECT_EQ(Saved(aereo), "<?xml version=\"1.0\"?><aereo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>");
  // The returned interface is backed by the unit's TXMLAereo class.
  EXPECT_NE(std::dynamic_pointer_cast<TXMLAereo>(aereo), nullptr);
}

TEST(AereoBinding, AMissingElementReadsEmptyAndStaysOut) {
  TempFolder folder;
  const std::string text = kRoot + "<nac>PR</nac><matr>XYZ123</matr></aereo>";
  WriteFile(folder.File("in.xml"), text);
  auto aereo = LoadAereoDocument(folder.WideFile("in.xml"));
  EXPECT_EQ(aereo->Get_Matr(), u"XYZ123");
  // The absent dVoo reads as empty text, and reading it adds no element, as the unchanged save
  // below proves.
  EXPECT_EQ(aereo->Get_DVoo(), u"");
  EXPECT_EQ(Saved(aereo), text);
}

TEST(AereoBinding, LoadRejectsOtherRootsAndBadFiles) {
  TempFolder folder;
  // A root without the namespace fails the same cast as a root with a different name.
  for (const char* text : {"<aereo/>", "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"}) {
    WriteFile(folder.File("in.xml"), text);
    EXPECT_EQ(ErrorOf<EIntfCastError>([&] { LoadAereoDocument(folder.WideFile("in.xml")); }),
              "Interface not supported")
        << text;
  }
  WriteFile(folder.File("bad.xml"), "<aereo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><nac>PR</aereo>");
  // An unclosed nac and a missing file both surface as parse errors.
  EXPECT_THROW(LoadAereoDocument(folder.WideFile("bad.xml")), EDOMParseError);
  EXPECT_THROW(LoadAereoDocument(folder.WideFile("missing.xml")), EDOMParseError);
}

TEST(AereoRoundTrip, EveryFieldSurvivesInOrderAndTheSchemaAccepts) {
  TempFolder folder;
  auto aereo = NewAereoDocument();
  // Setting the encoding makes the saved declaration carry encoding UTF-8, as the expected bytes
  // show.
  aereo->OwnerDocument()->SetEncoding(u"UTF-8");
  WalkAereoSample(FieldWalk(FieldWalk::Mode::Build), aereo);
  aereo->OwnerDocument()->SaveToFile(folder.File("aereo.xml"));
  const std::string bytes = ReadFile(folder.File("aereo.xml"));
  EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kRoot +
                       "<nac>PR</nac><matr>XYZ123</matr><nVoo>AD4521</nVoo><cAerEmb>SBGR</cAerEmb>"
                       "<cAerDes>SBRF</cAerDes><dVoo>2014-01-22</dVoo></aereo>");

  const auto result = ValidateWithSchema(folder.File("aereo.xml"), "mdfeModalAereo_v3.00.xsd");
  EXPECT_EQ(result.status, 0) << result.output;

  auto loaded = LoadAereoDocument(folder.WideFile("aereo.xml"));
  WalkAereoSample(FieldWalk(FieldWalk::Mode::Check), loaded);
  // Loading and saving again yields identical bytes, so nothing is reordered or added on the way.
  EXPECT_EQ(loaded->OwnerDocument()->SaveToBytes(), bytes);
}

}  // namespace
