/*
 * Describes the receipt query's window as data: caption, title, the suffix of saved request files,
 * the save dialog and a nested page tree. The field tables in fenstrau_tables.cpp find their cells
 * by these grid names and row keys, so a renamed grid or row here must be renamed there too.
 */
#include "messages/fenstrau/fenstrau_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::fenstrau {

EditorDefinition FenstrauDefinition() {
  EditorDefinition d;
  d.caption = "Fenstrau - Consulta Recibo MDF-e - Demo";
  d.title = "Consulta Recibo MDFe";
  d.fileSuffix = "-consReciMdfe.xml";
  d.versionLabel = kVersionLabel100;
  d.saveDialog = XmlSaveDialogAtHome();
  // The request grid starts with sample values, while every response grid starts with empty rows;
  // the protocol's InfProt and InfFisco pages sit as tabs inside ProtMDFe, one grid per element.
  d.pages = {
      Page("consReciMdfe",
           {Grid("ValueListEditor77", {{u"Versao", u"3.00"}, {u"TpAmb", u"1"}, {u"NRec", u"123456789012345"}}),
            StandardButtons()}),
      Page("retConsReciMDFe",
           {Grid("ValueListEditor1", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"NRec", u"CStat", u"XMotivo", u"CUF"})),
            Tabs({Page("ProtMDFe",
                       {Grid("ValueListEditor2", EmptyRows({u"Versao"})),
                        Tabs({Page("InfProt", {Grid("ValueListEditor3",
                                                    EmptyRows({u"Id", u"TpAmb", u"VerAplic", u"ChMDFe", u"DhRecbto",
                                                               u"NProt", u"DigVal", u"CStat", u"XMotivo"}))}),
                              Page("InfFisco", {Grid("ValueListEditor4", EmptyRows({u"CMsg", u"XMsg"}))})})})}),
            ResponseButtons()})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::fenstrau
