#include "messages/mubrecht/mubrecht_definition.h"

namespace mdfe::editor::mubrecht {

EditorDefinition MubrechtDefinition() {
  EditorDefinition d;
  d.caption = "Mubrecht - Consulta Situação do MDF-e - Demo";
  d.title = "Consultar Situação MDF-e";
  d.fileSuffix = "-consSitMDFe.xml";
  d.versionLabel = "Formatado para PL_MDFe_300a";
  d.saveDialog = {"Arquivos XML (*.xml)|*.xml", ".xml", HomeStartFolder(), ""};
  d.pages = {
      Page("consSitMdfe", {Grid("ValueListEditor1", {{u"Versao", u"3.00"},
                                                     {u"TpAmb", u"1"},
                                                     {u"XServ", u"CONSULTAR"},
                                                     {u"ChMDFe", u"12345678901234567890123456789012345678901234"}}),
                           Buttons({Button("Button10", "1. Novo", "Button10Click"),
                                    Button("Button12", "Abrir", "Button12Click"),
                                    Button("Button11", "2. Salvar", kSaveHandler),
                                    Button("Button14", "Limpar Campos", kClearHandler, true)})}),
      Page("retConsSitMDFe",
           {Grid("ValueListEditor2", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"CStat", u"XMotivo", u"CUF"})),
            Tabs({Page("ProtMDFe", {Grid("ValueListEditor3", EmptyRows({u"Versao"})),
                                    Tabs({Page("InfProt", {Grid("ValueListEditor4",
                                                                EmptyRows({u"Id", u"TpAmb", u"VerAplic", u"ChMDFe",
                                                                           u"DhRecbto", u"NProt", u"DigVal", u"CStat",
                                                                           u"XMotivo"}))})})}),
                  Page("procEventoMDFe", {Grid("ValueListEditor5", EmptyRows({u"Versao"}))})}),
            Buttons({Button("Button3", "Abrir", "Button3Click"),
                     Button("Button5", "Limpar Campos", kClearHandler, true)})})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::mubrecht
