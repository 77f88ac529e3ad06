// What the print core's tests share: the bundled sample MDF-e and variants of
// it, a host folder holding the layouts, and a report project that records
// what it is asked to do.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/hostfolder/host_folder.h"
#include "platform/report/report_project.h"
#include "testsupport/temp_folder.h"

namespace mdfe::damdfe::testsupport {

// The sample MDF-e of examples/data, with a rodo that declares the MDF-e namespace.
std::string SampleMDFe();
// `text` with its first `from` replaced by `to`; the current test fails when there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to);
// The source tree (MDFE_SOURCE_DIR, which the tests run with).
std::filesystem::path SourceDir();
// The source folder of the two layouts.
std::filesystem::path LayoutFolder();

// The longest document: every value the DAMDFE prints at the schema's
// maximum length, in upper case as carriers type them, and no word in two
// of them (so that a word found on the page tells which field it is from).
namespace longest {
inline constexpr char kXNome[] = "TRANSPORTADORA RODOVIARIA CARGA SAO BERNARDO DO CAMPO EIRELI";
inline constexpr char kXLgr[] = "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA MARGINAL";
inline constexpr char kNro[] = "KM 235 RODOVIA ANHANGUERA PISTA SUL ACESSO VICINAL QUATRO SN";
inline constexpr char kXCpl[] = "GALPAO 3 MODULO B DOCAS 12 A 18 FUNDOS CONDOMINIO LOGISTICOS";
inline constexpr char kXBairro[] = "JARDIM DAS AMERICAS PARQUE INDUSTRIAL VELHO GLEBA MERIDIONAL";
inline constexpr char kXMun[] = "VILA BELA DA SANTISSIMA TRINDADE MATOGROSSENSE ENTRE RIOS MT";
inline constexpr char kCondutor[] = "MARIA APARECIDA FERREIRA GONCALVES PIMENTEL ALBUQUERQUE NETA";
inline constexpr char kIE[] = "98765432109876";
inline constexpr char kProtocol[] = "135250000098765";
}  // namespace longest

// The sample with the longest values in place of its own.
std::string LongestMDFe();

// A field's parameter and a value it prints (prefix joined).
struct PrintedValue {
  std::string param, value;
};
// Every parameter a field of the layouts shows, with the value a print of
// LongestMDFe() gives it (with kProtocol and the longer contingency kind),
// and the other values a field must hold: "IE:ISENTO", the shorter kind.
std::vector<PrintedValue> LongestPrintedValues();

// A temporary folder that is the folder of the running program, holding the
// layouts that are asked for (both, by default: copies of the real ones).
class PrintHost {
public:
  explicit PrintHost(bool portrait = true, bool landscape = true);
  const std::filesystem::path& Path() const { return folder_.Path(); }
  std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }
  // Writes a document into the folder and gives its path as the print routine takes it.
  std::u16string Document(const std::string& name, const std::string& text) const;
  // Copies the sample logo into the folder and gives its path as the print
  // routine takes it: a print run as another user cannot reach the source tree.
  std::u16string Logo() const;

private:
  mdfe::testsupport::TempFolder folder_;
  platform::ScopedHostFolder host_;
};

// Records every call as a line: "Close", "ProjectFile=<path>", "<name>=<value>",
// "ExecuteReport(<name>)", "Open" and "Free" when it is destroyed. Execute
// raises `failure` when one is set.
struct ProjectCalls {
  std::vector<std::string> lines;
  std::function<void()> failure;
  int made = 0;
};
platform::report::ReportProjectFactory RecordingProjects(std::shared_ptr<ProjectCalls> calls);

}  // namespace mdfe::damdfe::testsupport
