/*
 * Describes the Lisprand window: its caption, title, proposed file suffix, version label and a
 * save dialog at home. The request grid ValueListEditor77 holds four rows. The response page holds
 * an empty header grid and nested tabs with one version row for the MDF-e and one for an event.
 */
#include "messages/lisprand/lisprand_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::lisprand {

EditorDefinition LisprandDefinition() {
  EditorDefinition d;
  d.caption = "Lisprand - Consulta de DF-e do MDF-e - Demo";
  d.title = "MDFe Consulta de DF-e";
  d.fileSuffix = "-consReciMdfe.xml";  // the name it has always proposed
  d.versionLabel = kVersionLabel300a;
  d.saveDialog = XmlSaveDialogAtHome();
  // XServ and ChMDFe start empty, so the tests expect the schema to refuse the defaults.
  d.pages = {
      Page("MDFeConsultaDFe",
           {Grid("ValueListEditor77", {{u"Versao", u"3.00"}, {u"TpAmb", u"1"}, {u"XServ", u""}, {u"ChMDFe", u""}}),
            StandardButtons()}),
      Page("retMDFeConsultaDFe",
           {Grid("ValueListEditor1", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"CStat", u"XMotivo"})),
            Tabs({Page("MDFeDFe", {Tabs({Page("ProcMDFe", {Grid("ValueListEditor3", EmptyRows({u"Versao"}))}),
                                         Page("ProcEventoMDFe", {Grid("ValueListEditor4", EmptyRows({u"Versao"}))})})})}),
            ResponseButtons()})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::lisprand
