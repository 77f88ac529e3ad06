#include "dsig_test_support.h"

namespace sv::test {
namespace {

TEST(Scratch, SignAndVerify) {
  StartUpSignatureEngine();
  const SigningIdentity& id = Identity(2048);
  auto doc = Load(Fixture("mdfe.xml"));
  SignLikeTheLibrary(*doc, *FirstElement(*doc, u"infMDFe"), *id.signer);
  TempDir dir;
  WriteText(dir / "signed.xml", Save(*doc));
  std::cout << Save(*doc).substr(9000) << "\n";
  CommandResult r = VerifyWithXmlsec(dir / "signed.xml", id.caCertificate, "http://www.portalfiscal.inf.br/mdfe:infMDFe", "--store-references --store-signatures --print-debug");
  std::cout << r.status << "\n" << r.output << "\n";
}

}  // namespace
}  // namespace sv::test
