/*
 * Describes Hirmsela's window for the evPagtoOperMDFe detail: its caption, title, save settings
 * and one page whose grids hold the default cell values. The grid names and keys here must match
 * the ones the field table in tform1.cpp binds its cells to, or the table cannot find their
 * values.
 */
#include "events/hirmsela/hirmsela_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::hirmsela {

EditorDefinition HirmselaDefinition() {
  EditorDefinition d;
  d.caption = "Hirmsela - Pagamento Operação MDF-e (evPagtoOperMDFe) - Demo";
  d.title = "Pagamento Operação MDF-e";
  d.fileSuffix = "-CancelarMDFeEnvio.xml";
  d.saveTexts = NotaFiscalSaveTexts();
  d.versionLabel = kVersionLabel100;
  d.saveDialog = XmlSaveDialogAtHome();
  // The payment block is built apart and becomes the second tab beside InfViagens. Its defaults
  // fill CPF, so the field table's Choice writes the CPF as payee, and they leave vContrato and
  // indPag empty, which the schema refuses until they are typed.
  const ControlDef infPag = Page(
      "InfPag", {Grid("ValueListEditor2", {{u"xNome", u"Nome"},
                                           {u"CPF", u"12345678909"},
                                           {u"CNPJ", u""},
                                           {u"idEstrangeiro", u""},
                                           {u"vContrato", u""},
                                           {u"indPag", u""}}),
                 Tabs({Page("Comp", {Grid("ValueListEditor3",
                                          {{u"tpComp", u"99"}, {u"vComp", u"10"}, {u"xComp", u"Descricao"}})}),
                       Page("infPrazo", {Grid("ValueListEditor4",
                                              {{u"nParcela", u""}, {u"dVenc", u""}, {u"vParcela", u""}})}),
                       Page("infBanc", {Grid("ValueListEditor5",
                                             {{u"codBanco", u""}, {u"codAgencia", u""}, {u"CNPJIPEF", u""}})})})});
  d.pages = {Page("evPagtoOperMDFe",
                  {Grid("ValueListEditor77", {{u"DescEvento", u"Pagamento Operação MDF-e"}, {u"NProt", u"123456789012345"}}),
                   Tabs({Page("InfViagens", {Grid("ValueListEditor1", {{u"qtdViagens", u"1"}, {u"nroViagem", u"1"}})}),
                         infPag}),
                   StandardButtons(kSalvarWithoutBlank)})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::hirmsela
