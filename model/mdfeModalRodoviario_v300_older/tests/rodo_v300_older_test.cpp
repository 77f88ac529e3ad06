// The older generation of the road-modal binding: what it lacks, documents of
// the newer generation read through it, round trip and schema.
#include <gtest/gtest.h>

#include <string>

#include "model/mdfeModalRodoviario_v300/tests/rodo_sample.h"
#include "model/mdfeModalRodoviario_v300_older/mdfeModalRodoviario_v300_older.h"
#include "model/xmlfw/tests/peer_tools.h"
#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace mdfeModalRodoviario_v300_older;

// What this generation lacks (the sample walk follows what the interfaces offer).
template <class T> concept HasInfPag = requires(T& t) { t.Get_InfPag(); };
// Each concept holds only when the interface has that getter, so the asserts below fail to compile
// if a dropped member comes back.
template <class T> concept HasXNome = requires(T& t) { t.Get_XNome(); };
template <class T> concept HasIdEstrangeiro = requires(T& t) { t.Get_IdEstrangeiro(); };
static_assert(!HasInfPag<IXMLInfANTT>);
static_assert(!HasXNome<IXMLInfContratante> && !HasIdEstrangeiro<IXMLInfContratante>);
// The children the older infANTT keeps must still be reachable, so only infPag went away.
static_assert(requires(IXMLInfANTT& antt) {
  antt.Get_InfCIOT();
  antt.Get_ValePed();
  antt.Get_InfContratante();
});

const std::string kRoot = "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";

// Serializes the node's whole owning document, declaration included.
std::string Saved(const std::shared_ptr<IXMLNode>& node) { return node->OwnerDocument()->SaveToBytes(); }

TEST(RodoOlderBinding, NewDocumentIsAnEmptyRodo) {
  auto rodo = NewRodoDocument();
  EXPECT_EQ(Saved(rodo), "<?xml version=\"1.0\"?><rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>");
  EXPECT_NE(std::dynamic_pointer_cast<TXMLRodo>(rodo), nullptr);
}

// A file built through the newer binding, with payments and a foreign contractor, is read through
// this one; elements it has no members for must survive unchanged.
TEST(RodoOlderBinding, ANewerDocumentLoadsAndItsPaymentsStayUntouched) {
  TempFolder folder;
  auto newer = mdfeModalRodoviario_v300::NewRodoDocument();
  WalkRodoSample(FieldWalk(FieldWalk::Mode::Build), newer);
  newer->OwnerDocument()->SaveToFile(folder.File("newer.xml"));
  const std::string bytes = ReadFile(folder.File("newer.xml"));
  ASSERT_NE(bytes.find("<infPag>"), std::string::npos);

  auto rodo = LoadRodoDocument(folder.WideFile("newer.xml"));
  WalkRodoTree(FieldWalk(FieldWalk::Mode::Read), rodo);
  // Reading every field this binding knows leaves the saved bytes equal to the file.
  EXPECT_EQ(Saved(rodo), bytes);
  auto contractors = rodo->Get_InfANTT()->Get_InfContratante();
  ASSERT_EQ(contractors->Count(), 3);
  EXPECT_EQ(contractors->Get_Item(0)->Get_CPF(), u"12345678909");
  EXPECT_EQ(contractors->Get_Item(1)->Get_CNPJ(), u"12345678000195");
  // This contractor holds only xNome and idEstrangeiro, which this binding cannot see, so its CNPJ
  // reads as empty.
  EXPECT_EQ(contractors->Get_Item(2)->Get_CNPJ(), u"");  // a foreign contractor
  EXPECT_EQ(rodo->Get_VeicTracao()->Get_Condutor()->Get_XNome(), u"João da Silva");

  // Setting CPF must add the element right after the unknown xNome and idEstrangeiro and leave
  // them in place; the expected bytes are the file with just that element inserted.
  contractors->Get_Item(2)->Set_CPF(u"98765432100");
  std::string expected = bytes;
  const std::string foreign = "<xNome>Contratante 3</xNome><idEstrangeiro>EXT-123456</idEstrangeiro>";
  const std::size_t at = expected.find(foreign);
  ASSERT_NE(at, std::string::npos);
  expected.insert(at + foreign.size(), "<CPF>98765432100</CPF>");
  EXPECT_EQ(Saved(rodo), expected);
}

TEST(RodoOlderBinding, LoadRejectsOtherRootsAndBadFiles) {
  TempFolder folder;
  // A rodo without the namespace and an MDFe root in the namespace both fail the interface check.
  for (const char* text : {"<rodo/>", "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"}) {
    WriteFile(folder.File("in.xml"), text);
    EXPECT_EQ(ErrorOf<EIntfCastError>([&] { LoadRodoDocument(folder.WideFile("in.xml")); }),
              "Interface not supported")
        << text;
  }
  WriteFile(folder.File("bad.xml"), "<rodo");
  EXPECT_THROW(LoadRodoDocument(folder.WideFile("bad.xml")), EDOMParseError);
  EXPECT_THROW(LoadRodoDocument(folder.WideFile("missing.xml")), EDOMParseError);
}

TEST(RodoOlderRoundTrip, EveryFieldSurvivesAndTheSchemaAccepts) {
  TempFolder folder;
  auto rodo = NewRodoDocument();
  rodo->OwnerDocument()->SetEncoding(u"UTF-8");
  WalkRodoTree(FieldWalk(FieldWalk::Mode::Build), rodo);
  rodo->OwnerDocument()->SaveToFile(folder.File("rodo.xml"));
  const std::string bytes = ReadFile(folder.File("rodo.xml"));
  // rfind at position 0 returning 0 is a starts-with test on the declaration, the root and the
  // first child.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kRoot + "<infANTT><RNTRC>", 0), 0u);

  // Status 0 means the schema accepts a tree without infPag and without the two contractor fields.
  const auto result = ValidateWithSchema(folder.File("rodo.xml"), "mdfeModalRodoviario_v3.00.xsd");
  EXPECT_EQ(result.status, 0) << result.output;

  auto loaded = LoadRodoDocument(folder.WideFile("rodo.xml"));
  // Check compares each field with the sample, and a second save must repeat the first file byte
  // for byte.
  WalkRodoTree(FieldWalk(FieldWalk::Mode::Check), loaded);
  EXPECT_EQ(Saved(loaded), bytes);
}

}  // namespace
