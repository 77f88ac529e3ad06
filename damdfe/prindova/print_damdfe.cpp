/*
 * Runs a whole print and turns every failure into a Portuguese error text instead of an exception.
 * First it checks that the XML and both layout files exist. Then it loads the MDF-e, finds its
 * road-modal part, builds the parameters, and drives a report project: close, set the layout, add
 * the source files, set each parameter, execute "Report1", open. Load failures become
 * EDocumentRefused with a reason the user can act on, and the catch-all handlers report that
 * reason after the "-1" prefix.
 */
#include "damdfe/prindova/print_damdfe.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <new>

#include "damdfe/prindova/damdfe_parameters.h"
#include "damdfe/prindova/file_exists.h"
#include "damdfe/prindova/prindova_bindings.h"
#include "damdfe/prindova/road_modal_part.h"
#include "model/xmlfw/mdfe_namespace.h"
#include "model/xmlfw/xml_document.h"
#include "model/xmlfw/xml_errors.h"
#include "platform/files/files.h"
#include "platform/hostfolder/host_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {

namespace {

namespace fs = std::filesystem;

// A document the print cannot read, with the reason said to the user.
class EDocumentRefused : public sv::ESvError {
public:
  explicit EDocumentRefused(const std::string& message) : sv::ESvError(message) {}
};

std::u16string PathText(const fs::path& path) { return sv::Utf8ToU16(path.string()); }

constexpr char16_t kFailed[] = u"-1 ERRO: Erro durante o processo de Impressão do DAMDFE. Verifique: ";

// Why the file is not the signed MDF-e this prints, said from its root element.
std::string NotAnMDFe(const std::u16string& xmlPath) {
  // Reloads the file without binding to read its root's local name; a missing root gives an empty
  // name and the last message.
  const std::shared_ptr<xmlfw::TXMLDocument> document = xmlfw::LoadXMLDocument(xmlPath);
  const sv::TSvXMLDOMElement* root = document->DOMDocument().DocumentElement();
  const std::string name = root != nullptr ? sv::U16ToUtf8(root->LocalName()) : "";
  if (name == "mdfeProc")
    return "O arquivo é um MDF-e processado (mdfeProc). Escolha o MDF-e assinado (o arquivo cujo elemento raiz é "
           "MDFe), não o documento processado.";
  // A root named MDFe that still failed the typed load is taken to be in another namespace.
  if (name == "MDFe")
    return "O elemento MDFe do arquivo não está no namespace do MDF-e (" + sv::U16ToUtf8(xmlfw::kMDFeNamespace) + ").";
  return "O arquivo não é um MDF-e: seu elemento raiz é <" + name + ">, não <MDFe>.";
}

// The MDF-e of the file, or an error that says in Portuguese why there is none.
std::shared_ptr<mdfe_unit::IXMLTMDFe> LoadDocument(const std::u16string& xmlPath) {
  // A cast error means the file loaded but did not bind as an MDF-e; a parse error carries either
  // a refusal cause, translated to Portuguese, or the parser's own text.
  try {
    return mdfe_unit::LoadMDFeDocument(xmlPath);
  } catch (const xmlfw::EIntfCastError&) {
    throw EDocumentRefused(NotAnMDFe(xmlPath));
  } catch (const xmlfw::EDOMParseError& e) {
    if (const auto& problem = e.Refused())
      throw EDocumentRefused("O arquivo não pôde ser lido: " + std::string(platform::CauseInPortuguese(*problem)) + ".");
    throw EDocumentRefused(std::string("O arquivo não pôde ser lido como XML: ") + e.what());
  }
}

}  // namespace

std::u16string prcImprimeDAMDFE(const std::u16string& xmlPath, const std::u16string& logoPath,
                                const std::u16string& contingency, const std::u16string& protocol, int format,
                                const platform::report::ReportProjectFactory& makeProject) {
  try {
    // The checks run in this order, so a missing XML reports -2 even when a layout is missing too;
    // both layouts are required whatever the format.
    if (!FileExists(xmlPath))
      return u"-2 ERRO: Caminho do arquivo XML inexistente. Verifique: " + xmlPath;
    const fs::path portrait = platform::HostFolder::File(kPortraitLayout);
    if (!FileExists(portrait)) return u"-3 ERRO: Arquivo DAMDFE_Retrato.rav inexistente. Verifique.";
    const fs::path landscape = platform::HostFolder::File(kLandscapeLayout);
    if (!FileExists(landscape)) return u"-4 ERRO: Arquivo DAMDFE_Paisagem.rav inexistente. Verifique.";

    const std::shared_ptr<mdfe_unit::IXMLTMDFe> mdfe = LoadDocument(xmlPath);
    const std::shared_ptr<rodo_unit::IXMLRodo> rodo = RoadModalPart(*mdfe);
    const std::vector<ReportParameter> parameters = DamdfeParameters(*mdfe, *rodo, {logoPath, contingency, protocol});

    std::unique_ptr<platform::report::ReportProject> project = makeProject();
    project->Close();
    // Format 0 picks the portrait layout; any other value, negative included, picks the landscape
    // one.
    project->SetProjectFile(PathText(format != 0 ? landscape : portrait));
    // What this print needs: a PDF it goes to never takes the place of one.
    project->AddSourceFile(xmlPath);
    project->AddSourceFile(PathText(portrait));
    project->AddSourceFile(PathText(landscape));
    // Parameters are set in list order; "Serie" is set twice with the same value.
    for (const ReportParameter& parameter : parameters) project->SetParam(parameter.name, parameter.value);
    project->ExecuteReport(u"Report1");
    project->Open();
    return u"";
  } catch (const std::bad_alloc&) {
    return std::u16string(kFailed) + u"Falta memória para imprimir o DAMDFE.";
  } catch (const std::exception& e) {
    // The what() text is taken as UTF-8, which covers EDocumentRefused's Portuguese messages.
    return kFailed + sv::Utf8ToU16(e.what());
  } catch (...) {
    // A throw of any other type still ends in a "-1" text.
    return std::u16string(kFailed) + u"erro desconhecido.";
  }
}

}  // namespace mdfe::damdfe
