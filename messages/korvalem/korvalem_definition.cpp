/*
 * Describes the Korvalem window: its caption, title, proposed file suffix, version label and a
 * save dialog at home, then two pages built from the standard parts. The request page's
 * ValueListEditor1 holds six rows with defaults. The response page holds an empty header grid,
 * nested tabs down to one Proc grid, and the response buttons. The field tables name the same
 * grids and row keys.
 */
#include "messages/korvalem/korvalem_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::korvalem {

EditorDefinition KorvalemDefinition() {
  EditorDefinition d;
  d.caption = "Korvalem - Distribuição MDF-e - Demo";
  d.title = "Distribuição MDFe";
  d.fileSuffix = "-consSitMDFe.xml";  // the name it has always proposed
  d.versionLabel = kVersionLabel300a;
  d.saveDialog = XmlSaveDialogAtHome();
  // UltNSU defaults to 7 digits, but the schema's pattern takes 15, so the tests expect the
  // defaults to be refused until it holds 000000001345678.
  d.pages = {
      Page("distDFe", {Grid("ValueListEditor1", {{u"Versao", u"3.00"},
                                                 {u"TpAmb", u"1"},
                                                 {u"VerAplic", u"1"},
                                                 {u"IndDFe", u"1"},
                                                 {u"IndCompRet", u"1"},
                                                 {u"UltNSU", u"1345678"}}),
                       StandardButtons()}),
      Page("retDistDFe",
           {Grid("ValueListEditor2",
                 EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"CStat", u"XMotivo", u"UltNSU", u"LoteDistMDFeComp"})),
            Tabs({Page("LoteDistMDFe",
                       {Tabs({Page("Proc", {Grid("ValueListEditor4", EmptyRows({u"Schema", u"NSU", u"IpTransmissor"}))})})})}),
            ResponseButtons()})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::korvalem
