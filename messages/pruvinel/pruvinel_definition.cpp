/*
 * Describes Pruvinel's window as data: a caption, title, saved-file suffix, version label and save
 * dialog. It has a request page with a three-row grid of defaults and a response page with one
 * empty ten-row grid.
 */
#include "messages/pruvinel/pruvinel_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::pruvinel {

EditorDefinition PruvinelDefinition() {
  EditorDefinition d;
  d.caption = "Pruvinel - Consulta Status de Serviço MDF-e - Demo";
  d.title = "Consulta Status de Serviço MDFe";
  d.fileSuffix = "-consStatServMDFe.xml";
  d.versionLabel = kVersionLabel300a;
  d.saveDialog = XmlSaveDialogAtHome();
  d.pages = {
      Page("consStatServMDFeEnvio",
           {Grid("ValueListEditor77", {{u"Versao", u"3.00"}, {u"TpAmb", u"1"}, {u"XServ", u"STATUS"}}),
            StandardButtons(kSalvarWithoutBlank)}),
      Page("consStatServMDFeResposta",
           {Grid("ValueListEditor1", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"CStat", u"XMotivo", u"CUF",
                                                u"DhRecbto", u"TMed", u"DhRetorno", u"XObs"})),
            ResponseButtons()})};
  // Index 1 is consStatServMDFeResposta, the second entry of d.pages, and clearShowsPage uses the
  // same index.
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::pruvinel
