// The batch table, end to end with the real libSelvarin and a certificate
// made for the test: each kind of file (UTF-8, UTF-16, ISO-8859-1, a
// prefixed MDFe, an mdfeProc, a DOCTYPE, no XML, an earlier batch, one
// signed already, as it was signed or changed since) through "Gerar Lote",
// "Assinar e Gerar Lote" and "Assinar arquivos selecionados". Each batch
// either validates against the published enviMDFe schema with its MDFe
// verifying with xmlsec1 and its accents kept, or is refused naming the
// file, with an earlier batch of that name kept as it was.
//
// The library reads "DefCertificado.res" from the folder of the running
// program, which this test has to itself: one test in this program only.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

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
#include "xmlsig/core/text.h"

namespace mdfe::editor::cravenol {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::ElementText;
using mdfe::testsupport::SampleMDFe;
using mdfe::testsupport::ValidAgainstSchema;
using mdfe::testsupport::VerifiesWithXmlsec;


constexpr const char* kNamespace = "http://www.portalfiscal.inf.br/mdfe";

std::string WithoutMark(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

// The document with its declaration naming `encoding` instead of UTF-8.
std::string Declaring(std::string text, const std::string& encoding) {
  text = WithoutMark(std::move(text));
  for (const char* utf8 : {"encoding=\"UTF-8\"", "encoding=\"utf-8\""}) {
    const std::size_t at = text.find(utf8);
    if (at != std::string::npos && at < text.find("?>")) return text.replace(at, std::strlen(utf8), "encoding=\"" + encoding + "\"");
  }
  ADD_FAILURE() << "no UTF-8 declaration: " << text.substr(0, 60);
  return text;
}

std::string AsUtf16(const std::string& document) {
  const std::u16string text = sv::Utf8ToU16(Declaring(document, "UTF-16"));
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::string AsLatin1(const std::string& document) {
  std::string bytes;
  for (char16_t c : sv::Utf8ToU16(Declaring(document, "ISO-8859-1"))) {
    EXPECT_LE(c, 0xFF);
    bytes += static_cast<char>(c);
  }
  return bytes;
}

// Every element of the MDF-e namespace under the prefix m.
std::string Prefixed(const std::string& document) {
  std::string out;
  const std::string text = WithoutMark(document);
  const std::size_t root = text.find("<MDFe");
  out = text.substr(0, root);
  bool inMDFe = true;  // the signature's elements keep their own default namespace
  for (std::size_t i = root; i < text.size(); ++i) {
    if (text.compare(i, 10, "<Signature") == 0) inMDFe = false;
    if (text.compare(i, 12, "</Signature>") == 0) {
      out += "</Signature>";
      i += 11;
      inMDFe = true;
      continue;
    }
    out += text[i];
    if (inMDFe && text[i] == '<' && i + 1 < text.size() && text[i + 1] != '?' && text[i + 1] != '!') {
      if (text[i + 1] == '/') {
        out += '/';
        ++i;
      }
      out += "m:";
    }
  }
  const std::string from = std::string("xmlns=\"") + kNamespace + "\"";
  out.replace(out.find(from), from.size(), std::string("xmlns:m=\"") + kNamespace + "\"");
  return out;
}

// The document with a document type declaration after its XML declaration.
std::string WithDocumentType(const std::string& document) {
  std::string text = WithoutMark(document);
  return text.insert(text.find("?>") + 2, "\n<!DOCTYPE MDFe>");
}

// An mdfeProc holding the document's MDFe and a protocol.
std::string InProc(const std::string& document) {
  const std::string text = WithoutMark(document);
  const std::size_t from = text.find("<MDFe");
  const std::size_t to = text.rfind("</MDFe>") + 7;
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mdfeProc xmlns=\"") + kNamespace +
         "\" versao=\"3.00\">\n" + text.substr(from, to - from) +
         "\n<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-1</verAplic>"
         "<chMDFe>35251211222333000181580010000001231123456780</chMDFe><dhRecbto>2025-12-15T10:31:00-03:00</dhRecbto>"
         "<nProt>935250000000001</nProt><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e"
         "</xMotivo></infProt></protMDFe>\n</mdfeProc>\n";
}

// A prefixed MDFe signed by xmlsec1 with the library's own Signature as the
// template (its digest and signature emptied): the library signs no
// prefixed document, and "Gerar Lote" takes signed files.
// The signed document with a value of its infMDFe changed after signing.
std::string ChangedAfterSigning(std::string document) {
  const std::string from = "<nMDF>123</nMDF>";
  const std::size_t at = document.find(from);
  EXPECT_NE(at, std::string::npos);
  return document.replace(at, from.size(), "<nMDF>124</nMDF>");
}

std::string SignedByXmlsec(const std::string& document, const std::string& signedByLibrary) {
  std::string signature = ElementText(signedByLibrary, "Signature");
  for (const char* tag : {"DigestValue", "SignatureValue"}) {
    const std::regex filled("<" + std::string(tag) + ">[^<]*</" + tag + ">");
    signature = std::regex_replace(signature, filled, "<" + std::string(tag) + "></" + tag + ">");
  }
  std::string unsignedDocument = document;
  unsignedDocument.insert(unsignedDocument.rfind("</m:MDFe>"), signature);
  const mdfe::testsupport::TempFolder folder("cravenol-xmlsec-sign-");
  const platform::testsupport::Material& m = platform::testsupport::Certificates();
  mdfe::testsupport::WriteFile(folder.Path() / "template.xml", unsignedDocument);
  mdfe::testsupport::WriteFile(folder.Path() / "key.pem", m.keyA, 0600);
  std::string output;
  const int status = mdfe::testsupport::RunProgram(
      {"xmlsec1", "--sign", "--privkey-pem", (folder.Path() / "key.pem").string() + "," + m.certAFile.string(),
       "--id-attr:Id", kInfMDFe, "--output", (folder.Path() / "signed.xml").string(),
       (folder.Path() / "template.xml").string()},
      &output);
  EXPECT_EQ(status, 0) << output;
  return ReadFile(folder.Path() / "signed.xml");
}

TEST(CravenolBatchTable, EachKindOfFileGivesAValidVerifiedBatchOrRefusesIt) {
  platform::testsupport::TestStore store;
  store.PutStandardRows();
  SelvarinSigner signer;
  const std::string sample = SampleMDFe();
  std::string signedByB;  // with the wrong certificate
  {
    const DefaultRowBesideTheProgram rowB(platform::testsupport::kRowB);
    signedByB = signer.Sign(platform::SplitLines(sample));
  }
  const DefaultRowBesideTheProgram defaultRow(platform::testsupport::kRowA);
  editor::testsupport::TestClock clock;
  const fs::path trusted = platform::testsupport::Certificates().certAFile;
  const std::string signedSample = signer.Sign(platform::SplitLines(sample));
  const std::string alteredValue = mdfe::testsupport::WithSignatureValueAltered(signedSample);
  ASSERT_NE(alteredValue, signedSample);
  const std::string signedPrefixed = SignedByXmlsec(Prefixed(sample), signedSample);
  std::string report;
  ASSERT_TRUE(VerifiesWithXmlsec(signedPrefixed, kInfMDFe, trusted, &report)) << report;
  const std::string earlierBatch = BatchBytes({"3.00", "1", ""}, {signedSample});

  struct Row {
    const char* what;
    std::string unsignedFile;  // for the two signing actions
    std::string signedFile;    // for "Gerar Lote"
    const char* why;           // the refusal's reason; none: an MDF-e
    bool libraryRefuses = false;  // the library does not sign it: "Assinar e Gerar Lote" names it
    bool signedAlready = false;   // signed and unchanged: "Assinar e Gerar Lote" names the action for it
  };
  const Row rows[] = {
      {"UTF-8", sample, signedSample, nullptr},
      {"UTF-16", AsUtf16(sample), AsUtf16(signedSample), nullptr},
      {"ISO-8859-1", AsLatin1(sample), AsLatin1(signedSample), nullptr},
      {"a prefixed MDFe", Prefixed(sample), signedPrefixed, nullptr, true},
      {"an mdfeProc", InProc(sample), InProc(signedSample), nullptr},
      {"a DOCTYPE", WithDocumentType(sample), WithDocumentType(signedSample), "traz uma declaração DOCTYPE"},
      {"not XML", "isto não é um MDF-e\n", "isto não é um MDF-e\n", "não é um XML bem formado ("},
      {"an earlier batch", earlierBatch, earlierBatch, "o elemento raiz é enviMDFe, e não MDFe ou mdfeProc"},
      // Signed already: with the certificate chosen, as it stands, it is not
      // signed again, and "Assinar e Gerar Lote" names the action for it;
      // with another certificate, a SignatureValue that no longer holds or
      // a change after signing, it is.
      {"signed already with the same certificate", signedSample, signedSample, nullptr, false, true},
      {"an mdfeProc signed already", InProc(signedSample), InProc(signedSample), nullptr, false, true},
      {"signed with another certificate", signedByB, signedSample, nullptr},
      {"a SignatureValue altered", alteredValue, signedSample, nullptr},
      {"signed, then changed", ChangedAfterSigning(signedSample), signedSample, nullptr},
  };
  const std::string old = "o lote anterior";
  for (const Row& row : rows) {
    for (const char* button : {"Button5", "Button61", "Button2"}) {
      const bool inPlace = std::string(button) == "Button2";
      const bool signs = std::string(button) != "Button5";
      if (inPlace && (row.why != nullptr || row.libraryRefuses || row.signedAlready ||
                      std::string(row.what) == "an mdfeProc"))
        continue;
      SCOPED_TRACE(std::string(row.what) + ", " + button);
      DocumentFolder folder;
      const std::string bytes = std::string(button) == "Button5" ? row.signedFile : row.unsignedFile;
      const fs::path file = folder.Put("documento.xml", bytes);
      folder.Put(kBatchName, old);
      editor::testsupport::ScriptedFormPort port;
      TForm1 form(signer);
      form.AttachPort(&port);
      SelectFiles(form, folder.Path(), {"documento.xml"});
      form.GridByName(kBatchGrid).SetValue(u"idLote", u"123456789012345");
      form.Click(button);
      ASSERT_FALSE(port.Messages().empty());
      const std::string& shown = port.Messages().back().text;
      if (inPlace) {
        EXPECT_EQ(shown, "Assinatura Concluída\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00");
        const std::string signedInPlace = ReadFile(file);
        EXPECT_TRUE(VerifiesWithXmlsec(signedInPlace, kInfMDFe, trusted, &report)) << report;
        EXPECT_NE(signedInPlace.find("São Paulo"), std::string::npos) << "accents kept, as UTF-8";
        continue;
      }
      EXPECT_EQ(ReadFile(file), bytes) << "the file itself is not changed";
      const std::string batch = ReadFile(folder.Path() / kBatchName);
      if (signs && row.signedAlready) {
        EXPECT_EQ(shown, "O arquivo documento.xml já está assinado com este certificado e não foi alterado desde a "
                         "assinatura: para levá-lo ao lote, use \"Gerar Lote dos arquivos Assinados\"\rO lote não foi gerado");
        EXPECT_EQ(batch, old) << "the earlier batch keeps its bytes";
        continue;
      }
      if (signs && row.libraryRefuses) {
        EXPECT_EQ(shown, "O arquivo documento.xml não foi assinado: -1  Erro durante assinatura da NFe\r"
                         "O lote não foi gerado");
        EXPECT_EQ(batch, old) << "the earlier batch keeps its bytes";
        continue;
      }
      if (row.why != nullptr) {
        EXPECT_EQ(shown.rfind(std::string("O arquivo documento.xml não é um MDF-e: ") + row.why, 0), 0u) << shown;
        EXPECT_TRUE(shown.ends_with("\rO lote não foi gerado")) << shown;
        EXPECT_EQ(batch, old) << "the earlier batch keeps its bytes";
        continue;
      }
      EXPECT_TRUE(shown.ends_with("Concluída\r\nTempo Total (seg): 0\r\nTempo Médio (seg): 0,00")) << shown;
      EXPECT_TRUE(ValidAgainstSchema(batch, kSchema, &report)) << report;
      EXPECT_TRUE(VerifiesWithXmlsec(batch, kInfMDFe, trusted, &report)) << report;
      EXPECT_NE(batch.find("São Paulo"), std::string::npos) << "accents kept, as UTF-8";
      EXPECT_NE(batch.find("João da Silva"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace mdfe::editor::cravenol
