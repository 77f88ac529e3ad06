// Start-up and shut-down of the engine: the DOM's canonical forms, the
// transform registry, the tables the signer reads.
#include "dsig_test_support.h"

#include "xmlsig/crypto/descriptor_map.h"

namespace sv::test {
namespace {

TEST(EngineLifetime, StartUpInstallsTheCanonicalWriterAndTheRegistries) {
  ShutDownSignatureEngine();
  EXPECT_EQ(GetCanonicalWriter(), nullptr);
  EXPECT_TRUE(RegisteredTransformClasses().empty());

  StartUpSignatureEngine();
  StartUpSignatureEngine();
  EXPECT_EQ(GetCanonicalWriter(), &CanonicalWriter);
  EXPECT_EQ(RegisteredTransformClasses().size(), 6u);
  EXPECT_EQ(StandardURIs().size(), 9u);
  EXPECT_EQ(DescriptorMap().SetNumber(), TSvXMLDescriptorMap::kStandardSet);

  // The DOM's canonical forms now come from the engine.
  auto doc = Load("<r xmlns=\"urn:r\" xml:lang=\"pt\"><a z=\"1\" b=\"2\"><!--c--><b/></a></r>");
  TSvXMLDOMElement* a = FirstElement(*doc, u"a");
  EXPECT_EQ(N(a->GetXML(xcmCanon)), "<a xmlns=\"urn:r\" b=\"2\" z=\"1\" xml:lang=\"pt\"><b></b></a>");
  EXPECT_EQ(N(a->GetXML(xcmCanonComment)), "<a xmlns=\"urn:r\" b=\"2\" z=\"1\" xml:lang=\"pt\"><!--c--><b></b></a>");
  EXPECT_EQ(N(a->GetXMLExclusive(xcmExclCanon, u"")), "<a xmlns=\"urn:r\" b=\"2\" z=\"1\"><b></b></a>");
  doc->SetVersion(u"");
  EXPECT_EQ(doc->SaveToBytes(xcmCanon, u"utf-8", ByteOrderMark::Omit),
            "<r xmlns=\"urn:r\" xml:lang=\"pt\"><a b=\"2\" z=\"1\"><b></b></a></r>");

  ShutDownSignatureEngine();
  EXPECT_EQ(GetCanonicalWriter(), nullptr);
  EXPECT_THROW(a->GetXML(xcmCanon), ESvXMLError);
  StartUpSignatureEngine();
}

}  // namespace
}  // namespace sv::test
