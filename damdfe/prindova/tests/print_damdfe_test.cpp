// The print routine: its checks in order, the project calls and the 32
// parameters it makes, and every failure ending as the "-1" text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "damdfe/prindova/print_damdfe.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "platform/report/report_error.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {
namespace {

using testsupport::PrintHost;
using testsupport::ProjectCalls;
using testsupport::RecordingProjects;
using testsupport::Replaced;
using testsupport::SampleMDFe;

// Expected prefix of every failure caught after the file checks; each case adds its reason after
// "Verifique: " to build the full expected result.
const std::string kFailed = "-1 ERRO: Erro durante o processo de Impressão do DAMDFE. Verifique: ";

// Runs prcImprimeDAMDFE with a fixed logo path and protocol, the given format and contingency
// text, and a factory that records every project call into `calls`. The UTF-16 result is turned
// into UTF-8 so it compares with plain literals. An empty result means the print ran.
std::string Print(const std::u16string& xml, std::shared_ptr<ProjectCalls> calls, int format = 0,
                  const std::u16string& contingency = u"") {
  return sv::U16ToUtf8(prcImprimeDAMDFE(xml, u"/logos/cliente.bmp", contingency, u"135250000012345", format,
                                        RecordingProjects(std::move(calls))));
}

// The cases fix the order of the checks. The document comes first, so a missing document gives -2
// even when both layouts exist. Then portrait is required whatever the format: format 1 with
// portrait missing still gives -3. Then landscape is required: format 0 with landscape missing
// still gives -4.
TEST(PrintDamdfe, ChecksTheDocumentThenBothLayoutsInThatOrder) {
  struct Case {
    const char* name;
    bool document, portrait, landscape;
    int format;
    std::string result;  // "<xml>" stands for the document's path
  };
  const std::vector<Case> cases = {
      {"nothing there", false, false, false, 0, "-2 ERRO: Caminho do arquivo XML inexistente. Verifique: <xml>"},
      {"no document", false, true, true, 0, "-2 ERRO: Caminho do arquivo XML inexistente. Verifique: <xml>"},
      {"no layout", true, false, false, 0, "-3 ERRO: Arquivo DAMDFE_Retrato.rav inexistente. Verifique."},
      {"landscape chosen, portrait missing", true, false, true, 1,
       "-3 ERRO: Arquivo DAMDFE_Retrato.rav inexistente. Verifique."},
      {"portrait chosen, landscape missing", true, true, false, 0,
       "-4 ERRO: Arquivo DAMDFE_Paisagem.rav inexistente. Verifique."},
      {"landscape chosen and missing", true, true, false, 1,
       "-4 ERRO: Arquivo DAMDFE_Paisagem.rav inexistente. Verifique."},
  };
  for (const Case& c : cases) {
    // The two flags decide whether the portrait and landscape layout files exist in the host
    // folder.
    PrintHost host(c.portrait, c.landscape);
    // With no document wanted, the path names a file that is never written in the host folder.
    const std::u16string xml =
        c.document ? host.Document("mdfe.xml", SampleMDFe()) : sv::Utf8ToU16((host / "sumiu.xml").string());
    auto calls = std::make_shared<ProjectCalls>();
    std::string expected = c.result;
    // The -2 text ends with the path it was given, so the placeholder is swapped for the real
    // path; 5 is the length of "<xml>".
    if (const auto at = expected.find("<xml>"); at != std::string::npos) expected.replace(at, 5, sv::U16ToUtf8(xml));
    EXPECT_EQ(Print(xml, calls, c.format), expected) << c.name;
    // A refused check never reaches the report, so the recorded project count stays at zero.
    EXPECT_EQ(calls->made, 0) << c.name << ": nothing is printed";
  }
}

// A folder that exists still fails the document check. An empty path gives -2 with nothing after
// "Verifique: ".
TEST(PrintDamdfe, AFolderOrAnEmptyPathIsNoDocument) {
  PrintHost host;
  auto calls = std::make_shared<ProjectCalls>();
  const std::u16string folder = sv::Utf8ToU16(host.Path().string());
  EXPECT_EQ(Print(folder, calls), "-2 ERRO: Caminho do arquivo XML inexistente. Verifique: " + host.Path().string());
  EXPECT_EQ(Print(u"", calls), "-2 ERRO: Caminho do arquivo XML inexistente. Verifique: ");
  EXPECT_EQ(calls->made, 0);
}

// Builds the 37 expected calls in order: Close, the layout file, the 32 parameters (Serie appears
// twice), the run of Report1, Open, and Free last. Only the layout, contingencia, barra_dados_mdfe
// and dados_mdfe vary between cases. chave_acesso holds the same 44 digits as barra_chave_acesso
// in groups of four. The emitter fields carry their own label before the value, as in
// "Nome=Nome:...".
std::vector<std::string> SampleCalls(const std::string& layout, const std::string& contingency,
                                     const std::string& data, const std::string& groupedData) {
  return {
      "Close",
      "ProjectFile=" + layout,
      "nMDF=123",
      "Serie=1",
      "tpMDF=1",
      "chave_acesso=3525 1211 2223 3300 0181 5800 1000 0001 2311 2345 6780",
      "barra_chave_acesso=35251211222333000181580010000001231123456780",
      "contingencia=" + contingency,
      "barra_dados_mdfe=" + data,
      "dados_mdfe=" + groupedData,
      "Nome=Nome:TRANSPORTES EXEMPLO LTDA",
      "End=End:Avenida Paulista",
      "Compl=Compl:",
      "Bairro=Bairro:Bela Vista",
      "Nro=Nro:1000",
      "Mun=Mun:São Paulo",
      "UF=UF:SP",
      "CEP=CEP:01310100",
      "pFoto=/logos/cliente.bmp",
      "NUM_PROTOCOLO=135250000012345",
      "CNPJ=CNPJ:11222333000181",
      "IE=IE:110042490114",
      "DhEmi=2025-12-15T10:30:00-03:00",
      "Mod=58",
      "Serie=1",
      "NMDF=123",
      "UFIni=SP",
      "QCTe=",
      "QNFe=1",
      "QCarga=12000.0000",
      "Placa=ABC1D23",
      "CPF=12345678909",
      "CNome=João da Silva",
      "folha_1=1 / 1",
      "ExecuteReport(Report1)",
      "Open",
      "Free",
  };
}

// Format 0 picks portrait, and any other value (1 or 7 alike) picks landscape. Only a contingency
// text fills the two data parameters, which are empty otherwise. In that case dados_mdfe is
// barra_dados_mdfe cut into groups of four and padded with spaces: "35100DV" becomes "3510 0DV
// ".
TEST(PrintDamdfe, SetsTheThirtyTwoParametersInOrderAndRunsReport1) {
  PrintHost host;
  const std::u16string xml = host.Document("mdfe.xml", SampleMDFe());
  struct Case {
    const char* name;
    int format;
    std::u16string contingency;
    std::vector<std::string> calls;
  };
  const std::string contingency = "DAMDFE em Contingência - impresso em decorrência de problemas técnicos";
  const std::vector<Case> cases = {
      {"portrait, normal", 0, u"", SampleCalls((host / "DAMDFE_Retrato.rav").string(), "", "", "")},
      {"landscape, normal", 1, u"", SampleCalls((host / "DAMDFE_Paisagem.rav").string(), "", "", "")},
      {"any other format is landscape", 7, u"", SampleCalls((host / "DAMDFE_Paisagem.rav").string(), "", "", "")},
      {"portrait, contingency", 0, sv::Utf8ToU16(contingency),
       SampleCalls((host / "DAMDFE_Retrato.rav").string(), contingency, "35100DV", "3510 0DV       ")},
  };
  for (const Case& c : cases) {
    auto calls = std::make_shared<ProjectCalls>();
    // An empty result is success, and each print makes exactly one project.
    EXPECT_EQ(Print(xml, calls, c.format, c.contingency), "") << c.name;
    EXPECT_EQ(calls->lines, c.calls) << c.name;
    EXPECT_EQ(calls->made, 1) << c.name;
  }
}

// Without its own xmlns, rodo still takes the MDF-e namespace as the default of its ancestors. So
// the recorded calls must be identical, and Placa shows the data under rodo was still read.
TEST(PrintDamdfe, ARodoThatTakesItsNamespaceFromTheRootPrintsLikeOneThatDeclaresIt) {
  PrintHost host;
  const std::string declared = SampleMDFe();
  const std::string inherited =
      Replaced(declared, "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">", "<rodo>");
  auto first = std::make_shared<ProjectCalls>(), second = std::make_shared<ProjectCalls>();
  EXPECT_EQ(Print(host.Document("declarado.xml", declared), first), "");
  EXPECT_EQ(Print(host.Document("herdado.xml", inherited), second), "");
  EXPECT_EQ(first->lines, second->lines);
  EXPECT_NE(std::find(second->lines.begin(), second->lines.end(), "Placa=ABC1D23"), second->lines.end());
}

// Adds an emitter CPF, indCarregaPosterior, prodPred and infRespTec. The document must still load,
// and its calls must equal those of the plain sample, so none of these elements feeds a parameter.
TEST(PrintDamdfe, ANewerGenerationsElementsLoadAndAreNeverRead) {
  PrintHost host;
  std::string newer = Replaced(SampleMDFe(), "<CNPJ>11222333000181</CNPJ>\n      <IE>",
                               "<CNPJ>11222333000181</CNPJ>\n      <CPF>98765432100</CPF>\n      <IE>");
  newer = Replaced(newer, "</infPercurso>", "</infPercurso>\n      <indCarregaPosterior>1</indCarregaPosterior>");
  newer = Replaced(newer, "    <tot>",
                   "    <prodPred><tpCarga>05</tpCarga><xProd>Paletes</xProd></prodPred>\n    <tot>");
  newer = Replaced(newer, "  </infMDFe>",
                   "    <infRespTec><CNPJ>99888777000166</CNPJ><xContato>Suporte</xContato></infRespTec>\n  </infMDFe>");
  auto plain = std::make_shared<ProjectCalls>(), later = std::make_shared<ProjectCalls>();
  EXPECT_EQ(Print(host.Document("simples.xml", SampleMDFe()), plain), "");
  EXPECT_EQ(Print(host.Document("nova.xml", newer), later), "");
  EXPECT_EQ(plain->lines, later->lines);
}

// After a successful print the host folder must hold only the two layouts and the document, so the
// routine leaves no extra file there.
TEST(PrintDamdfe, NoFileIsWrittenBesideTheDocumentOrTheProgram) {
  PrintHost host;
  const std::u16string xml = host.Document("mdfe.xml", SampleMDFe());
  auto calls = std::make_shared<ProjectCalls>();
  ASSERT_EQ(Print(xml, calls), "");
  std::vector<std::string> names;
  // Names are sorted before comparing because directory iteration order is unspecified.
  for (const auto& entry : std::filesystem::directory_iterator(host.Path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DAMDFE_Paisagem.rav", "DAMDFE_Retrato.rav", "mdfe.xml"}));
}

// Each case stops the print at a different point: the root element, its namespace, the parse, the
// absent rodo, or an exception thrown inside a project call. Every one must come back as kFailed
// plus its reason, never as an escaping exception.
TEST(PrintDamdfe, EveryFailureOnTheWayIsTheMinusOneText) {
  const std::string sample = SampleMDFe();
  // Extracts the whole rodo element, from its start tag through "</rodo>" (7 characters), so the
  // "no rodo" case can cut it out.
  const std::string rodoStart = sample.substr(sample.find("<rodo"), sample.find("</rodo>") + 7 - sample.find("<rodo"));
  struct Case {
    const char* name;
    std::string document;
    std::function<void()> failure;
    std::string message;  // what follows "Verifique: ", or its start followed by "..."
  };
  // Cases with a null hook fail on the document itself; the others use the valid sample and throw
  // from the project. xmlns="" puts rodo in no namespace, so it counts as absent like a missing
  // rodo or infModal. Half the sample ends mid-element, so the parser's own text varies and only
  // its start is checked. bad_alloc gets its own text, and a thrown int becomes "erro
  // desconhecido.".
  const std::vector<Case> cases = {
      {"a processed document",
       Replaced(Replaced(sample, "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">",
                         "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><MDFe>"),
                "</MDFe>", "</MDFe><protMDFe versao=\"3.00\"/></mdfeProc>"),
       nullptr,
       "O arquivo é um MDF-e processado (mdfeProc). Escolha o MDF-e assinado (o arquivo cujo elemento raiz é MDFe), "
       "não o documento processado."},
      {"not an MDF-e", "<?xml version=\"1.0\"?><eventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>", nullptr,
       "O arquivo não é um MDF-e: seu elemento raiz é <eventoMDFe>, não <MDFe>."},
      {"MDFe outside the namespace",
       Replaced(Replaced(sample, "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">", "<MDFe>"),
                "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">", "<rodo>"),
       nullptr, "O elemento MDFe do arquivo não está no namespace do MDF-e (http://www.portalfiscal.inf.br/mdfe)."},
      {"not XML", sample.substr(0, sample.size() / 2), nullptr, "O arquivo não pôde ser lido como XML: ..."},
      {"no rodo", Replaced(sample, rodoStart, ""), nullptr,
       "O MDF-e não tem a parte do modal rodoviário (o elemento rodo em infMDFe/infModal)."},
      {"no infModal", Replaced(Replaced(sample, "<infModal versaoModal=\"3.00\">", ""), "</infModal>", ""), nullptr,
       "O MDF-e não tem a parte do modal rodoviário (o elemento rodo em infMDFe/infModal)."},
      {"rodo outside the namespace",
       Replaced(sample, "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">", "<rodo xmlns=\"\">"), nullptr,
       "O MDF-e não tem a parte do modal rodoviário (o elemento rodo em infMDFe/infModal)."},
      {"the report fails", sample,
       [] { throw platform::report::ReportError("O relatório \"Report1\" não está no layout x."); },
       "O relatório \"Report1\" não está no layout x."},
      {"a standard error", sample, [] { throw std::runtime_error("algo falhou"); }, "algo falhou"},
      {"out of memory", sample, [] { throw std::bad_alloc(); }, "Falta memória para imprimir o DAMDFE."},
      {"something that is no error", sample, [] { throw 42; }, "erro desconhecido."},
  };
  for (const Case& c : cases) {
    PrintHost host;
    auto calls = std::make_shared<ProjectCalls>();
    // Arms the recording project with the case's throwing hook.
    calls->failure = c.failure;
    const std::string result = Print(host.Document("mdfe.xml", c.document), calls);
    // A message ending in "..." is only a prefix: the result must begin with kFailed plus it and
    // carry more text after.
    if (c.message.ends_with("...")) {
      const std::string start = kFailed + c.message.substr(0, c.message.size() - 3);
      // rfind starting at position 0 returns 0 only when `result` begins with `start`.
      EXPECT_EQ(result.rfind(start, 0), 0u) << c.name << ": " << result;
      EXPECT_GT(result.size(), start.size()) << c.name;
    } else {
      EXPECT_EQ(result, kFailed + c.message) << c.name;
    }
    // A project made before the failure must still be freed, so Free is the last recorded call.
    if (calls->made > 0) {
      EXPECT_EQ(calls->lines.back(), "Free") << c.name << ": the project is freed";
    }
  }
}

// Here the factory throws before any project exists, and its ReportError still comes back through
// the same -1 text.
TEST(PrintDamdfe, AFactoryThatFailsIsTheMinusOneTextToo) {
  PrintHost host;
  const std::u16string xml = host.Document("mdfe.xml", SampleMDFe());
  const platform::report::ReportProjectFactory failing = []() -> std::unique_ptr<platform::report::ReportProject> {
    throw platform::report::ReportError("A impressão e a visualização precisam da janela do programa (um QApplication).");
  };
  EXPECT_EQ(sv::U16ToUtf8(prcImprimeDAMDFE(xml, u"", u"", u"", 0, failing)),
            kFailed + "A impressão e a visualização precisam da janela do programa (um QApplication).");
}

}  // namespace
}  // namespace mdfe::damdfe
