/*
 * Describes the not-closed MDF-e query window as data: its caption, title, save-file suffix and
 * two top-level pages. The request page holds the request grid with its default values and the
 * standard buttons. The response page holds the response header grid, a nested InfMDFe tab with
 * its own grid, and the response buttons.
 */
#include "messages/quatremb/quatremb_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::quatremb {

EditorDefinition QuatrembDefinition() {
  EditorDefinition d;
  d.caption = "Quatremb - Consulta MDF-e Não Encerrados - Demo";
  d.title = "Consulta MDFe Não Encerrados";
  d.fileSuffix = "-ConsMDFeNaoEnc.xml";
  d.versionLabel = kVersionLabel100;
  // Its save dialog has no filter, extension or start folder of its own.
  d.pages = {
      Page("ConsMDFeNaoEnc", {Grid("ValueListEditor1", {{u"Versao", u"3.00"},
                                                        {u"TpAmb", u"2"},
                                                        {u"XServ", u"CONSULTAR NÃO ENCERRADOS"},
                                                        {u"CNPJ", u"11222333000181"},
                                                        {u"CPF", u""}}),
                              StandardButtons()}),
      Page("retConsMDFeNaoEnc",
           {Grid("ValueListEditor4", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"CStat", u"XMotivo", u"CUF"})),
            Tabs({Page("InfMDFe", {Grid("ValueListEditor2", EmptyRows({u"ChMDFe", u"NProt"}))})}),
            ResponseButtons()})};
  // Top-level pages are counted from 1 at ConsMDFeNaoEnc, so 1 names the request page both here
  // and in clearShowsPage.
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::quatremb
