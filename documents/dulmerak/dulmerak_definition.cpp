/*
 * Describes the road-modal editor's window as nested controls. It has one top page that holds the
 * port-code grid, a tab set and the standard buttons. Three helpers each build one tab page with
 * its grid and nested tabs, and the definition adds the seal page after them. The definition also
 * sets the caption, title, file suffix, save texts and version label. The grid names and row keys
 * here are the same ones the road-modal field table uses, so renaming one here means renaming it
 * there as well.
 */
#include "documents/dulmerak/dulmerak_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::dulmerak {

namespace {

// Of this page's rows, only the RNTRC, the CIOT and the CIOT's CPF start with samples. The table
// writes an optional item only when one of its cells holds a value, so from these defaults the
// CIOT is written while the contractor and payment are not. The disp grid's key "CNPJForm" is the
// same key the table reads.
ControlDef InfANTTPage() {
  return Page(
      "InfANTT",
      {Grid("ValueListEditor1", {{u"RNTRC", u"1234568"}}),
       Tabs({Page("InfCIOT",
                  {Grid("ValueListEditor8", {{u"CIOT", u"1234567890125"}, {u"CPF", u"52998224725"}, {u"CNPJ", u""}})}),
             Page("valePed", {Tabs({Page("disp", {Grid("ValueListEditor7", {{u"CNPJForm", u""},
                                                                              {u"CNPJPg", u""},
                                                                              {u"CPFPg", u""},
                                                                              {u"nCompra", u""},
                                                                              {u"vValePed", u""}})})})}),
             Page("infContratante",
                  {Grid("ValueListEditor11", {{u"CPF", u""}, {u"CNPJ", u""}, {u"IdEstrangeiro", u""}})}),
             Page("InfPag",
                  {Grid("ValueListEditor12", {{u"XNome", u""},
                                              {u"CPF", u""},
                                              {u"CNPJ", u""},
                                              {u"IdEstrangeiro", u""},
                                              {u"VContrato", u""},
                                              {u"IndPag", u""}}),
                   Tabs({Page("Comp", {Grid("ValueListEditor13", {{u"TpComp", u""}, {u"VComp", u""}, {u"XComp", u""}})}),
                         Page("InfPrazo",
                              {Grid("ValueListEditor14", {{u"NParcela", u""}, {u"DVenc", u""}, {u"VParcela", u""}})}),
                         Page("InfBanc", {Grid("ValueListEditor15",
                                               {{u"CodBanco", u""}, {u"CodAgencia", u""}, {u"CNPJIPEF", u""}})})})})})});
}

// The owner's defaults fill both CPF and CNPJ, yet the table's choice writes only the CPF, the
// first alternative holding a value. The driver grid starts empty.
ControlDef VeicTracaoPage() {
  return Page("VeicTracao",
              {Grid("ValueListEditor2", {{u"CInt", u"123"},
                                         {u"Placa", u"ABC1234"},
                                         {u"RENAVAM", u"123456789"},
                                         {u"Tara", u"1"},
                                         {u"CapKG", u"1000"},
                                         {u"CapM3", u"500"},
                                         {u"TpRod", u"1"},
                                         {u"TpCar", u"2"},
                                         {u"UF", u"BA"},
                                         {u"", u""}}),  // the window's last, unnamed row
               Tabs({Page("Prop", {Grid("ValueListEditor3", {{u"CPF", u"12345678909"},
                                                             {u"CNPJ", u"45678912000155"},
                                                             {u"RNTRC", u"123456789"},
                                                             {u"XNome", u"Antonio Carlos Ferreira"},
                                                             {u"IE", u"1234567"},
                                                             {u"UF", u"BA"},
                                                             {u"TpProp", u"1"}})}),
                     Page("condutor", {Grid("ValueListEditor4", {{u"xNome", u""}, {u"CPF", u""}})})})});
}

// The trailer grid has no TpRod row, unlike the traction grid. Its owner also carries both a CPF
// and a CNPJ, of which the table writes the CPF.
ControlDef VeicReboquePage() {
  return Page("VeicReboque",
              {Grid("ValueListEditor5", {{u"CInt", u"1"},
                                         {u"Placa", u"DEF5678"},
                                         {u"RENAVAM", u"123456789"},
                                         {u"Tara", u"123"},
                                         {u"CapKG", u"1000"},
                                         {u"CapM3", u"500"},
                                         {u"TpCar", u"1"},
                                         {u"UF", u"BA"}}),
               Tabs({Page("Prop", {Grid("ValueListEditor6", {{u"CPF", u"98765432100"},
                                                             {u"CNPJ", u"98765432000198"},
                                                             {u"RNTRC", u"123456679"},
                                                             {u"XNome", u"Maria Helena Costa"},
                                                             {u"IE", u"123"},
                                                             {u"UF", u"BA"},
                                                             {u"TpProp", u"1"}})})})});
}

}  // namespace

EditorDefinition DulmerakDefinition() {
  EditorDefinition d;
  d.caption = "Dulmerak - Modal Rodoviário do MDF-e - Demo";
  d.title = "Modal Rodoviario MDF-e";
  d.fileSuffix = "-RodoMDFe.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = kVersionLabel300a;
  // The tab order is the ANTT information, traction vehicle, trailer, then seals. The seal page is
  // built inline with one sample number, and the standard buttons follow the tabs on the same
  // page.
  d.pages = {Page("Rodo", {Grid("ValueListEditor9", {{u"CodAgPorto", u""}}),
                           Tabs({InfANTTPage(), VeicTracaoPage(), VeicReboquePage(),
                                 Page("LacRodo", {Grid("ValueListEditor10", {{u"NLacre", u"12"}})})}),
                           StandardButtons()})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::dulmerak
