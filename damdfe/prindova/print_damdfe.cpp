#include "damdfe/prindova/print_damdfe.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "damdfe/prindova/damdfe_parameters.h"
#include "damdfe/prindova/file_exists.h"
#include "damdfe/prindova/prindova_bindings.h"
#include "damdfe/prindova/road_modal_part.h"
#include "platform/hostfolder/host_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {

namespace {

namespace fs = std::filesystem;

std::u16string PathText(const fs::path& path) { return sv::Utf8ToU16(path.string()); }

constexpr char16_t kFailed[] = u"-1 ERRO: Erro durante o processo de Impressão do DAMDFE. Verifique: ";

}  // namespace

std::u16string prcImprimeDAMDFE(const std::u16string& xmlPath, const std::u16string& logoPath,
                                const std::u16string& contingency, const std::u16string& protocol, int format,
                                const platform::report::ReportProjectFactory& makeProject) {
  try {
    if (!FileExists(xmlPath))
      return u"-2 ERRO: Caminho do arquivo XML inexistente. Verifique: " + xmlPath;
    const fs::path portrait = platform::HostFolder::File(kPortraitLayout);
    if (!FileExists(portrait)) return u"-3 ERRO: Arquivo DAMDFE_Retrato.rav inexistente. Verifique.";
    const fs::path landscape = platform::HostFolder::File(kLandscapeLayout);
    if (!FileExists(landscape)) return u"-4 ERRO: Arquivo DAMDFE_Paisagem.rav inexistente. Verifique.";

    const std::shared_ptr<mdfe_unit::IXMLTMDFe> mdfe = mdfe_unit::LoadMDFeDocument(xmlPath);
    const std::shared_ptr<rodo_unit::IXMLRodo> rodo = RoadModalPart(*mdfe);
    const std::vector<ReportParameter> parameters = DamdfeParameters(*mdfe, *rodo, {logoPath, contingency, protocol});

    std::unique_ptr<platform::report::ReportProject> project = makeProject();
    project->Close();
    project->SetProjectFile(PathText(format != 0 ? landscape : portrait));
    for (const ReportParameter& parameter : parameters) project->SetParam(parameter.name, parameter.value);
    project->ExecuteReport(u"Report1");
    project->Open();
    return u"";
  } catch (const std::exception& e) {
    return kFailed + sv::Utf8ToU16(e.what());
  } catch (...) {
    return std::u16string(kFailed) + u"erro desconhecido.";
  }
}

}  // namespace mdfe::damdfe
