// A complete MDF-e built through the binding, saved, loaded and read back;
// checked against the official schema with xmllint.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/mdfe_v300/tests/mdfe_sample.h"
#include "model/mdfe_v300/tests/schema_ready.h"
#include "model/mdfeModalRodoviario_v300/tests/rodo_sample.h"
#include "model/xmlfw/tests/peer_tools.h"
#include "model/xmlfw/tests/test_files.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace mdfe_v300;

std::shared_ptr<IXMLTMDFe> BuildSample(const MDFeSampleOptions& options) {
  auto mdfe = NewMDFeDocument();
  mdfe->OwnerDocument()->SetEncoding(u"UTF-8");
  WalkMDFeSample(FieldWalk(FieldWalk::Mode::Build), mdfe, options);
  return mdfe;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The road-modal part built through its own binding, copied under infModal.
void PlaceRodoInInfModal(const std::shared_ptr<IXMLTMDFe>& mdfe) {
  auto rodo = mdfeModalRodoviario_v300::NewRodoDocument();
  mdfe::test::WalkRodoSample(FieldWalk(FieldWalk::Mode::Build), rodo);
  PlaceModalIn(*mdfe->Get_InfMDFe()->Get_InfModal()->DOMElement(), *rodo->DOMElement());
}

TEST(MDFeRoundTrip, EveryFieldSurvivesSaveAndLoad) {
  for (bool alternate : {false, true}) {
    SCOPED_TRACE(alternate ? "alternate sample" : "sample");
    TempFolder folder;
    BuildSample({.alternate = alternate})->OwnerDocument()->SaveToFile(folder.File("mdfe.xml"));
    const std::string bytes = ReadFile(folder.File("mdfe.xml"));
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">", 0), 0u);
    EXPECT_EQ(Occurrences(bytes, "xmlns"), 1u);
    EXPECT_EQ(bytes.find('\n'), std::string::npos);

    auto loaded = LoadMDFeDocument(folder.WideFile("mdfe.xml"));
    WalkMDFeSample(FieldWalk(FieldWalk::Mode::Check), loaded, {.alternate = alternate});
    // Reading everything back changed nothing.
    EXPECT_EQ(loaded->OwnerDocument()->SaveToBytes(), bytes);
  }
}

TEST(MDFeRoundTrip, SignedSampleWithItsRoadPartIsSchemaValid) {
  for (bool alternate : {false, true}) {
    SCOPED_TRACE(alternate ? "alternate sample" : "sample");
    TempFolder folder;
    auto mdfe = BuildSample({.alternate = alternate, .bindingSignature = false});
    PlaceRodoInInfModal(mdfe);
    AppendDSigSignature(*mdfe->DOMElement(), kSampleId);
    mdfe->OwnerDocument()->SaveToFile(folder.File("signed.xml"));
    const auto result = ValidateWithSchema(folder.File("signed.xml"), "mdfe_v3.00.xsd");
    EXPECT_EQ(result.status, 0) << result.output;
    // The binding still reads the whole document, and its Signature is not the enveloped one.
    auto loaded = LoadMDFeDocument(folder.WideFile("signed.xml"));
    WalkMDFeSample(FieldWalk(FieldWalk::Mode::Check), loaded, {.alternate = alternate, .bindingSignature = false});
    EXPECT_EQ(loaded->Get_Signature()->DOMElement(), nullptr);
  }
}

TEST(MDFeRoundTrip, WhatTheBindingAloneBuildsLacksTheModalContent) {
  // infModal carries only versaoModal here; the schema wants the modal part
  // inside it and an XML-DSig signature, which the binding's own Signature
  // classes (in the MDF-e namespace) are not.
  TempFolder folder;
  BuildSample({})->OwnerDocument()->SaveToFile(folder.File("bare.xml"));
  const auto result = ValidateWithSchema(folder.File("bare.xml"), "mdfe_v3.00.xsd");
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.output.find("infModal"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("Signature"), std::string::npos) << result.output;
}

TEST(MDFeRoundTrip, ReadingEveryFieldOfAForeignFileKeepsItWhole) {
  const std::string fixture = SourceFile("model/mdfe_v300/tests/data/mdfe-written-elsewhere.xml").string();
  auto mdfe = LoadMDFeDocument(sv::Utf8ToU16(fixture));
  WalkMDFeSample(FieldWalk(FieldWalk::Mode::Read), mdfe);
  TempFolder folder;
  mdfe->OwnerDocument()->SaveToFile(folder.File("out.xml"));
  EXPECT_EQ(ReadFile(folder.File("out.xml")), mdfe::test::WithoutSpaceOutsideRoot(ReadFile(fixture)));
}

}  // namespace
