#include "messages/pruvinel/pruvinel_definition.h"

namespace mdfe::editor::pruvinel {

EditorDefinition PruvinelDefinition() {
  EditorDefinition d;
  d.caption = "Pruvinel - Consulta Status de Serviço MDF-e - Demo";
  d.title = "Consulta Status de Serviço MDFe";
  d.fileSuffix = "-consStatServMDFe.xml";
  d.versionLabel = "Formatado para PL_MDFe_300a";
  d.saveDialog = {"Arquivos XML (*.xml)|*.xml", ".xml", HomeStartFolder(), ""};
  d.pages = {
      Page("consStatServMDFeEnvio",
           {Grid("ValueListEditor77", {{u"Versao", u"3.00"}, {u"TpAmb", u"1"}, {u"XServ", u"STATUS"}}),
            Buttons({Button("Button10", "1. Novo", "Button10Click"), Button("Button12", "Abrir", "Button12Click"),
                     Button("Button11", "2.Salvar", kSaveHandler),  // this program's caption has no blank
                     Button("Button14", "Limpar Campos", kClearHandler, true)})}),
      Page("consStatServMDFeResposta",
           {Grid("ValueListEditor1", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"CStat", u"XMotivo", u"CUF",
                                                u"DhRecbto", u"TMed", u"DhRetorno", u"XObs"})),
            Buttons({Button("Button3", "Abrir", "Button3Click"),
                     Button("Button5", "Limpar Campos", kClearHandler, true)})})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::pruvinel
