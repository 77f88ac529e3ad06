/*
 * Describes Mubrecht's window as data. MubrechtDefinition fills an EditorDefinition with a
 * caption, title, saved-file suffix, version label, save dialog and a tree of pages. The request
 * page holds one grid of default values and the standard buttons. The response page holds an empty
 * header grid and nested tabs for the protocol, its InfProt and the processed event.
 */
#include "messages/mubrecht/mubrecht_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::mubrecht {

EditorDefinition MubrechtDefinition() {
  EditorDefinition d;
  d.caption = "Mubrecht - Consulta Situação do MDF-e - Demo";
  d.title = "Consultar Situação MDF-e";
  d.fileSuffix = "-consSitMDFe.xml";
  d.versionLabel = kVersionLabel300a;
  d.saveDialog = XmlSaveDialogAtHome();
  // Order matters: index 0 is the request page consSitMdfe and index 1 is the response page
  // retConsSitMDFe. The ChMDFe default has 44 digits, the width RequestTable allows.
  d.pages = {
      Page("consSitMdfe", {Grid("ValueListEditor1", {{u"Versao", u"3.00"},
                                                     {u"TpAmb", u"1"},
                                                     {u"XServ", u"CONSULTAR"},
                                                     {u"ChMDFe", u"12345678901234567890123456789012345678901234"}}),
                           StandardButtons()}),
      Page("retConsSitMDFe",
           {Grid("ValueListEditor2", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"CStat", u"XMotivo", u"CUF"})),
            Tabs({Page("ProtMDFe", {Grid("ValueListEditor3", EmptyRows({u"Versao"})),
                                    Tabs({Page("InfProt", {Grid("ValueListEditor4",
                                                                EmptyRows({u"Id", u"TpAmb", u"VerAplic", u"ChMDFe",
                                                                           u"DhRecbto", u"NProt", u"DigVal", u"CStat",
                                                                           u"XMotivo"}))})})}),
                  Page("procEventoMDFe", {Grid("ValueListEditor5", EmptyRows({u"Versao"}))})}),
            ResponseButtons()})};
  // Index 1 is retConsSitMDFe, the second entry of d.pages, and clearShowsPage uses the same
  // index.
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::mubrecht
