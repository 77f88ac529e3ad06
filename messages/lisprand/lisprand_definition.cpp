#include "messages/lisprand/lisprand_definition.h"

namespace mdfe::editor::lisprand {

EditorDefinition LisprandDefinition() {
  EditorDefinition d;
  d.caption = "Lisprand - Consulta de DF-e do MDF-e - Demo";
  d.title = "MDFe Consulta de DF-e";
  d.fileSuffix = "-consReciMdfe.xml";  // the name it has always proposed
  d.versionLabel = "Formatado para PL_MDFe_300a";
  d.saveDialog = {"Arquivos XML (*.xml)|*.xml", ".xml", HomeStartFolder(), ""};
  d.pages = {
      Page("MDFeConsultaDFe",
           {Grid("ValueListEditor77", {{u"Versao", u"3.00"}, {u"TpAmb", u"1"}, {u"XServ", u""}, {u"ChMDFe", u""}}),
            Buttons({Button("Button10", "1. Novo", "Button10Click"), Button("Button12", "Abrir", "Button12Click"),
                     Button("Button11", "2. Salvar", kSaveHandler),
                     Button("Button14", "Limpar Campos", kClearHandler, true)})}),
      Page("retMDFeConsultaDFe",
           {Grid("ValueListEditor1", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"CStat", u"XMotivo"})),
            Tabs({Page("MDFeDFe", {Tabs({Page("ProcMDFe", {Grid("ValueListEditor3", EmptyRows({u"Versao"}))}),
                                         Page("ProcEventoMDFe", {Grid("ValueListEditor4", EmptyRows({u"Versao"}))})})})}),
            Buttons({Button("Button3", "Abrir", "Button3Click"),
                     Button("Button5", "Limpar Campos", kClearHandler, true)})})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::lisprand
