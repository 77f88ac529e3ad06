#include "messages/fenstrau/fenstrau_definition.h"

namespace mdfe::editor::fenstrau {

EditorDefinition FenstrauDefinition() {
  EditorDefinition d;
  d.caption = "Fenstrau - Consulta Recibo MDF-e - Demo";
  d.title = "Consulta Recibo MDFe";
  d.fileSuffix = "-consReciMdfe.xml";
  d.versionLabel = "Formatado para PL_MDFe_100";
  d.saveDialog = {"Arquivos XML (*.xml)|*.xml", ".xml", HomeStartFolder(), ""};
  d.pages = {
      Page("consReciMdfe",
           {Grid("ValueListEditor77", {{u"Versao", u"3.00"}, {u"TpAmb", u"1"}, {u"NRec", u"123456789012345"}}),
            Buttons({Button("Button10", "1. Novo", "Button10Click"), Button("Button12", "Abrir", "Button12Click"),
                     Button("Button11", "2. Salvar", kSaveHandler),
                     Button("Button14", "Limpar Campos", kClearHandler, true)})}),
      Page("retConsReciMDFe",
           {Grid("ValueListEditor1", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"NRec", u"CStat", u"XMotivo", u"CUF"})),
            Tabs({Page("ProtMDFe",
                       {Grid("ValueListEditor2", EmptyRows({u"Versao"})),
                        Tabs({Page("InfProt", {Grid("ValueListEditor3",
                                                    EmptyRows({u"Id", u"TpAmb", u"VerAplic", u"ChMDFe", u"DhRecbto",
                                                               u"NProt", u"DigVal", u"CStat", u"XMotivo"}))}),
                              Page("InfFisco", {Grid("ValueListEditor4", EmptyRows({u"CMsg", u"XMsg"}))})})})}),
            Buttons({Button("Button3", "Abrir", "Button3Click"),
                     Button("Button5", "Limpar Campos", kClearHandler, true)})})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::fenstrau
