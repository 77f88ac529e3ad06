// A complete processed MDF-e built through the binding, saved, loaded and
// read back; checked against the official schema with xmllint.
#include <gtest/gtest.h>

#include "model/mdfeModalRodoviario_v300/tests/rodo_sample.h"
#include "model/mdfe_v300/tests/schema_ready.h"
#include "model/procMDFe_v300/procMDFe_v300.h"
#include "model/procMDFe_v300/tests/proc_sample_walk.h"
#include "model/xmlfw/tests/peer_tools.h"
#include "model/xmlfw/tests/test_files.h"

namespace {

using namespace mdfe::test;
using namespace procMDFe_v300;

std::shared_ptr<IXMLMdfeProc> BuildSample(const MDFeSampleOptions& options) {
  auto proc = NewMdfeProcDocument();
  // The encoding is set before saving, so the declaration carries encoding="UTF-8", as the prefix
  // check below expects.
  proc->OwnerDocument()->SetEncoding(u"UTF-8");
  WalkMdfeProcSample(FieldWalk(FieldWalk::Mode::Build), proc, options);
  return proc;
}

// The road-modal part built through its own binding, copied under infModal.
void PlaceRodoInInfModal(const std::shared_ptr<IXMLMdfeProc>& proc) {
  auto rodo = mdfeModalRodoviario_v300::NewRodoDocument();
  WalkRodoSample(FieldWalk(FieldWalk::Mode::Build), rodo);
  PlaceModalIn(*proc->Get_MDFe()->Get_InfMDFe()->Get_InfModal()->DOMElement(), *rodo->DOMElement());
}

TEST(MdfeProcRoundTrip, EveryFieldSurvivesSaveAndLoad) {
  // Both variants of the sample are built and checked, so each option branch of the walk is
  // exercised.
  for (bool alternate : {false, true}) {
    SCOPED_TRACE(alternate ? "alternate sample" : "sample");
    TempFolder folder;
    BuildSample({.alternate = alternate})->OwnerDocument()->SaveToFile(folder.File("proc.xml"));
    const std::string bytes = ReadFile(folder.File("proc.xml"));
    // rfind with start position 0 can match only at offset 0, so this is a starts-with check.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                          "versao=\"3.00\" ipTransmissor=\"200.198.1.10\"><MDFe><infMDFe versao=\"3.00\"",
                          0),
              0u);

    auto loaded = LoadMdfeProcDocument(folder.WideFile("proc.xml"));
    // In Check mode the walk compares every field with the value that Build mode wrote.
    WalkMdfeProcSample(FieldWalk(FieldWalk::Mode::Check), loaded, {.alternate = alternate});
    // Reading everything back changed nothing.
    EXPECT_EQ(loaded->OwnerDocument()->SaveToBytes(), bytes);
  }
}

TEST(MdfeProcRoundTrip, WithItsModalPartAndSignaturesTheSchemaAccepts) {
  for (bool alternate : {false, true}) {
    SCOPED_TRACE(alternate ? "alternate sample" : "sample");
    TempFolder folder;
    // No Signature is written in the MDF-e namespace. XML-DSig signatures are appended below
    // instead, because the schema requires those.
    auto proc = BuildSample({.alternate = alternate, .bindingSignature = false});
    PlaceRodoInInfModal(proc);
    AppendDSigSignature(*proc->Get_MDFe()->DOMElement(), kSampleId);
    AppendDSigSignature(*proc->Get_ProtMDFe()->DOMElement(), kSampleProtocolId);
    proc->OwnerDocument()->SaveToFile(folder.File("proc.xml"));
    const auto result = ValidateWithSchema(folder.File("proc.xml"), "procMDFe_v3.00.xsd");
    // A status of 0 means xmllint accepted the file; on failure its output is printed.
    EXPECT_EQ(result.status, 0) << result.output;

    auto loaded = LoadMdfeProcDocument(folder.WideFile("proc.xml"));
    WalkMdfeProcSample(FieldWalk(FieldWalk::Mode::Check), loaded, {.alternate = alternate, .bindingSignature = false});
    // After reloading, the binding's Signature getters still find nothing, because the appended
    // signatures lie in the XML-DSig namespace.
    EXPECT_EQ(loaded->Get_MDFe()->Get_Signature()->DOMElement(), nullptr);
    EXPECT_EQ(loaded->Get_ProtMDFe()->Get_Signature()->DOMElement(), nullptr);
  }
}

TEST(MdfeProcRoundTrip, TheBindingsOwnSignatureIsNoXMLDSigSignature) {
  // Everything else in place, the Signature written through the binding lies
  // in the MDF-e namespace, where the schema wants the XML-DSig one.
  TempFolder folder;
  auto proc = BuildSample({});
  PlaceRodoInInfModal(proc);
  proc->OwnerDocument()->SaveToFile(folder.File("proc.xml"));
  const auto result = ValidateWithSchema(folder.File("proc.xml"), "procMDFe_v3.00.xsd");
  EXPECT_NE(result.status, 0);
  // The schema error must name the Signature element in the MDF-e namespace as the element it
  // rejects.
  EXPECT_NE(result.output.find("{http://www.portalfiscal.inf.br/mdfe}Signature"), std::string::npos) << result.output;
}

TEST(MdfeProcRoundTrip, ReadingEveryFieldOfAForeignFileKeepsItWhole) {
  const std::string fixture = SourceFile("model/procMDFe_v300/tests/data/mdfeProc-written-elsewhere.xml").string();
  auto proc = LoadMdfeProcDocument(sv::Utf8ToU16(fixture));
  // Read mode visits every getter without comparing values. The byte check below shows that these
  // reads added nothing.
  WalkMdfeProcSample(FieldWalk(FieldWalk::Mode::Read), proc);
  TempFolder folder;
  proc->OwnerDocument()->SaveToFile(folder.File("out.xml"));
  // Only whitespace outside the root element may differ from the fixture after the save.
  EXPECT_EQ(ReadFile(folder.File("out.xml")), WithoutSpaceOutsideRoot(ReadFile(fixture)));
}

}  // namespace
