// Start-up and shut-down of the engine: the transform registry and the
// tables the signer reads.
#include "dsig_test_support.h"

#include "xmlsig/crypto/descriptor_map.h"

namespace sv::test {
namespace {

TEST(EngineLifetime, StartUpBuildsTheRegistries) {
  ShutDownSignatureEngine();
  EXPECT_TRUE(RegisteredTransformClasses().empty());

  StartUpSignatureEngine();
  StartUpSignatureEngine();
  EXPECT_EQ(RegisteredTransformClasses().size(), 6u);
  EXPECT_EQ(StandardURIs().size(), 9u);
  EXPECT_EQ(DescriptorMap().SetNumber(), TSvXMLDescriptorMap::kStandardSet);

  // The DOM's canonical forms are the DOM's own: a shut-down leaves them.
  ShutDownSignatureEngine();
  auto doc = Load("<r xmlns=\"urn:r\"><a z=\"1\" b=\"2\"/></r>");
  EXPECT_EQ(N(FirstElement(*doc, u"a")->GetXML(xcmCanon)), "<a xmlns=\"urn:r\" b=\"2\" z=\"1\"></a>");
  StartUpSignatureEngine();
}

}  // namespace
}  // namespace sv::test
