// End to end with the real libSelvarin and a certificate made for the test:
// the bundled sample MDF-e (its rodo inside infModal) signed into a batch by
// "Assinar e Gerar Lote", which the published enviMDFe schema takes and whose
// MDFe still verifies with xmlsec1; signed in place by "Assinar arquivos
// selecionados" and joined by "Gerar Lote", which gives the same bytes; and
// the same bytes as the transmission example host's batch of that document.
//
// The library reads "DefCertificado.res" from the folder of the running
// program, which this test has to itself: one test in this program only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/template/testsupport/test_time.h"
#include "editor/selvarin/selvarin_link.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "messages/cravenol/batch_core.h"
#include "messages/cravenol/cravenol_definition.h"
#include "messages/cravenol/tests/cravenol_test_support.h"
#include "platform/clock/clock.h"
#include "platform/certpicker/testsupport/test_store.h"
#include "testsupport/signed_documents.h"
#include "platform/strings/text_lines.h"
#include "testsupport/files.h"
#include "testsupport/program.h"
#include "testsupport/temp_folder.h"

namespace mdfe::editor::cravenol {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::SampleMDFe;
using mdfe::testsupport::ValidAgainstSchema;
using mdfe::testsupport::VerifiesWithXmlsec;


#ifdef CRAVENOL_TRANSMIT_EXAMPLE
// The transmission example host, run from a folder of its own (its "folder of
// the host program"), builds its batch of `signedFile` there; the proxy it is
// given answers nobody, so nothing is sent. Its batch's bytes.
std::string ExampleHostBatch(const fs::path& signedFile) {
  const mdfe::testsupport::TempFolder host("cravenol-example-host-");
  const fs::path program = host.Path() / "mdfe-transmitir-exemplo";
  fs::copy_file(CRAVENOL_TRANSMIT_EXAMPLE, program);
  std::vector<std::string> environment;
  for (const char* name : {"PATH", "HOME", "XDG_DATA_HOME"})
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  const auto result = mdfe::testsupport::RunProcess({program.string(), signedFile.string(), "127.0.0.1:9"},
                                                    {.environment = environment});
  EXPECT_TRUE(result.started) << result.Describe();
  const std::string batch = ReadFile(host.Path() / kBatchName);
  EXPECT_FALSE(batch.empty()) << result.Describe();
  return batch;
}
#endif

TEST(CravenolSignedBatch, SignedWithTheLibraryValidVerifiedAndAsTheExampleBuildsIt) {
  platform::testsupport::TestStore store;
  store.PutStandardRows();
  const DefaultRowBesideTheProgram defaultRow(platform::testsupport::kRowA);
  editor::testsupport::TestClock clock;
  const std::string sample = SampleMDFe();
  ASSERT_NE(sample.find("<infModal versaoModal=\"3.00\">\n      <rodo"), std::string::npos);
  DocumentFolder folder;
  const fs::path document = folder.Put("mdfe-exemplo.xml", sample);

  SelvarinSigner signer;
  editor::testsupport::ScriptedFormPort port;
  TForm1 form(signer);
  form.AttachPort(&port);
  SelectFiles(form, folder.Path(), {"mdfe-exemplo.xml"});
  form.GridByName(kBatchGrid).SetValue(u"idLote", u"123456789012345");

  // Signed in memory into the batch: the document file stays as it was.
  form.Click("Button61");
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].text,
            "Assinatura e Geração do Lote Concluída\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00");
  EXPECT_EQ(ReadFile(document), sample);
  const std::string batch = ReadFile(folder.Path() / kBatchName);
  ASSERT_TRUE(batch.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviMDFe "
                                "xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                                "<idLote>123456789012345</idLote><MDFe xmlns="))
      << batch.substr(0, 200);

  std::string report;
  EXPECT_TRUE(ValidAgainstSchema(batch, kSchema, &report)) << report;
  EXPECT_TRUE(VerifiesWithXmlsec(batch, kInfMDFe, platform::testsupport::Certificates().certAFile, &report)) << report;

  // The published schema takes one MDFe per batch: two are refused.
  const std::string signedText = signer.Sign(platform::SplitLines(sample));
  const BatchCells cells{"3.00", "123456789012345", ""};
  EXPECT_EQ(BatchBytes(cells, {signedText}), batch);
  EXPECT_FALSE(ValidAgainstSchema(BatchBytes(cells, {signedText, signedText}), kSchema, &report));
  EXPECT_NE(report.find("Element '{http://www.portalfiscal.inf.br/mdfe}MDFe': This element is not expected."),
            std::string::npos)
      << report;

  // Signed in place, then joined as it is: the same batch.
  form.Click("Button2");
  EXPECT_TRUE(port.Messages().back().text.starts_with("Assinatura Concluída\r\n")) << port.Messages().back().text;
  EXPECT_EQ(port.Messages().back().text.find("não assinados"), std::string::npos) << port.Messages().back().text;
  EXPECT_EQ(ReadFile(document), signedText);
  EXPECT_TRUE(VerifiesWithXmlsec(ReadFile(document), kInfMDFe, platform::testsupport::Certificates().certAFile,
                                 &report))
      << report;
  fs::remove(folder.Path() / kBatchName);
  form.Click("Button5");
  EXPECT_TRUE(port.Messages().back().text.starts_with("Geração do Lote Concluída\r\n"));
  EXPECT_EQ(ReadFile(folder.Path() / kBatchName), batch);

#ifdef CRAVENOL_TRANSMIT_EXAMPLE
  // The example host's batch of the signed document, byte for byte.
  EXPECT_EQ(ExampleHostBatch(document), batch);
#endif
}

}  // namespace
}  // namespace mdfe::editor::cravenol
