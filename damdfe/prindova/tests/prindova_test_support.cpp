/*
 * Builds the shared fixtures of the print tests. It reads the sample MDF-e from the source tree
 * and derives the longest variant by replacing sample values one after another. It lists the
 * values a print of that variant should show, and prepares a temporary host folder holding copies
 * of the layouts. RecordingProjects hands out report projects that append each call they receive
 * to one shared ProjectCalls, so a test can check the order of the print routine's calls,
 * including when each project is destroyed, and count how many projects were made.
 */
#include "damdfe/prindova/tests/prindova_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe::testsupport {

namespace fs = std::filesystem;

namespace {

// Each instance keeps a shared_ptr to the record, so the lines survive the project and every
// project from one factory writes into the same list.
class RecordingProject final : public platform::report::ReportProject {
public:
  explicit RecordingProject(std::shared_ptr<ProjectCalls> calls) : calls_(std::move(calls)) {}
  // Destruction is logged as "Free", which lets a test see when the print routine releases the
  // project relative to Close and ExecuteReport.
  ~RecordingProject() override { calls_->lines.push_back("Free"); }
  void Close() override { calls_->lines.push_back("Close"); }
  void SetProjectFile(const std::u16string& path) override {
    calls_->lines.push_back("ProjectFile=" + sv::U16ToUtf8(path));
  }
  void SetParam(const std::u16string& name, const std::u16string& value) override {
    calls_->lines.push_back(sv::U16ToUtf8(name) + "=" + sv::U16ToUtf8(value));
  }
  void ExecuteReport(const std::u16string& name) override {
    calls_->lines.push_back("ExecuteReport(" + sv::U16ToUtf8(name) + ")");
    // The hook runs only after the line is recorded, so the record names the report that was asked
    // for whatever the hook does.
    if (calls_->failure) calls_->failure();
  }
  void Open() override { calls_->lines.push_back("Open"); }
  // The files a PDF must not replace are the outputs' concern, not a call to record.
  void AddSourceFile(const std::u16string&) override {}

private:
  std::shared_ptr<ProjectCalls> calls_;
};

}  // namespace

// Without MDFE_SOURCE_DIR the paths resolve against the current working directory, so the sample,
// the logo and the layouts are found only when the test runs from the source root.
fs::path SourceDir() {
  const char* dir = std::getenv("MDFE_SOURCE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path(".");
}

std::string SampleMDFe() { return mdfe::testsupport::ReadFile(SourceDir() / "examples" / "data" / "mdfe-exemplo.xml"); }

// Only the first occurrence is replaced. A missing `from` is a non-fatal gtest failure, and the
// text is returned unchanged so that the remaining replacements still run.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "no " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string LongestMDFe() {
  std::string text = SampleMDFe();
  // Each pattern carries its element's sample value, so the two xNome elements (emitter and
  // driver) are told apart by content. The nro change also inserts an xCpl after it, and qNFe
  // gains a qCTe before it.
  const std::vector<std::pair<std::string, std::string>> changes = {
      {"<serie>1</serie>", "<serie>920</serie>"},
      {"<nMDF>123</nMDF>", "<nMDF>987654321</nMDF>"},
      {"<tpEmis>1</tpEmis>", "<tpEmis>2</tpEmis>"},
      {"<UFIni>SP</UFIni>", "<UFIni>MG</UFIni>"},
      {"<IE>110042490114</IE>", std::string("<IE>") + longest::kIE + "</IE>"},
      {"<xNome>TRANSPORTES EXEMPLO LTDA</xNome>", std::string("<xNome>") + longest::kXNome + "</xNome>"},
      {"<xLgr>Avenida Paulista</xLgr>", std::string("<xLgr>") + longest::kXLgr + "</xLgr>"},
      {"<nro>1000</nro>", std::string("<nro>") + longest::kNro + "</nro><xCpl>" + longest::kXCpl + "</xCpl>"},
      {"<xBairro>Bela Vista</xBairro>", std::string("<xBairro>") + longest::kXBairro + "</xBairro>"},
      {"<xMun>São Paulo</xMun>", std::string("<xMun>") + longest::kXMun + "</xMun>"},
      {"<placa>ABC1D23</placa>", "<placa>XYZ9K87</placa>"},
      {"<xNome>João da Silva</xNome>", std::string("<xNome>") + longest::kCondutor + "</xNome>"},
      {"<CPF>12345678909</CPF>", "<CPF>98765432100</CPF>"},
      {"<qNFe>1</qNFe>", "<qCTe>999999</qCTe><qNFe>888888</qNFe>"},
      {"<qCarga>12000.0000</qCarga>", "<qCarga>12345678901.1234</qCarga>"},
  };
  // Replacements are applied in list order, each to the text the previous one produced.
  for (const auto& [from, to] : changes) text = Replaced(text, from, to);
  return text;
}

// The access key is expected as 11 groups of four digits, 44 digits in all, spaced as the page
// prints it.
std::vector<PrintedValue> LongestPrintedValues() {
  using namespace std::string_literals;
  return {
      {"Nome", "Nome:"s + longest::kXNome},
      {"CNPJ", "CNPJ:11222333000181"},
      {"IE", "IE:"s + longest::kIE},
      {"IE", "IE:ISENTO"},
      {"End", "End:"s + longest::kXLgr},
      {"Nro", "Nro:"s + longest::kNro},
      {"Compl", "Compl:"s + longest::kXCpl},
      {"Bairro", "Bairro:"s + longest::kXBairro},
      {"Mun", "Mun:"s + longest::kXMun},
      {"UF", "UF:SP"},
      {"CEP", "CEP:01310100"},
      {"chave_acesso", "3525 1211 2223 3300 0181 5800 1000 0001 2311 2345 6780"},
      {"NUM_PROTOCOLO", longest::kProtocol},
      {"Mod", "58"},
      {"Serie", "920"},
      {"NMDF", "987654321"},
      {"folha_1", "1 / 1"},
      {"DhEmi", "2025-12-15T10:30:00-03:00"},
      {"UFIni", "MG"},
      {"QCTe", "999999"},
      {"QNFe", "888888"},
      {"QCarga", "12345678901.1234"},
      {"Placa", "XYZ9K87"},
      {"CPF", "98765432100"},
      {"CNome", longest::kCondutor},
      {"contingencia", "DAMDFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil"},
      {"contingencia", "DAMDFE em Contingência - impresso em decorrência de problemas técnicos"},
      {"dados_mdfe", "3520 0DV       "},
  };
}

fs::path LayoutFolder() { return SourceDir() / "damdfe" / "prindova" / "layouts"; }

// folder_ is declared before host_, so it is constructed first and the host folder points at a
// folder that already exists. copy_file with default options throws if a layout is missing from
// the source tree or is already in the folder.
PrintHost::PrintHost(bool portrait, bool landscape) : folder_("mdfe-prindova-"), host_(folder_.Path()) {
  if (portrait) fs::copy_file(LayoutFolder() / "DAMDFE_Retrato.rav", folder_ / "DAMDFE_Retrato.rav");
  if (landscape) fs::copy_file(LayoutFolder() / "DAMDFE_Paisagem.rav", folder_ / "DAMDFE_Paisagem.rav");
}

// The file is written on every call, replacing any earlier one of the same name, and its UTF-8
// path is handed back as UTF-16.
std::u16string PrintHost::Document(const std::string& name, const std::string& text) const {
  mdfe::testsupport::WriteFile(folder_ / name, text);
  return sv::Utf8ToU16((folder_ / name).string());
}

std::u16string PrintHost::Logo() const {
  const fs::path logo = folder_ / "logo-exemplo.bmp";
  // The copy is made only when the file is absent, so repeated calls reuse the logo instead of
  // making copy_file fail on an existing target.
  if (!fs::exists(logo)) fs::copy_file(SourceDir() / "examples" / "data" / "logo-exemplo.bmp", logo);
  return sv::Utf8ToU16(logo.string());
}

// The counter is raised before each project is built, so `made` counts every request the print
// routine makes through this factory.
platform::report::ReportProjectFactory RecordingProjects(std::shared_ptr<ProjectCalls> calls) {
  return [calls]() -> std::unique_ptr<platform::report::ReportProject> {
    ++calls->made;
    return std::make_unique<RecordingProject>(calls);
  };
}

}  // namespace mdfe::damdfe::testsupport
