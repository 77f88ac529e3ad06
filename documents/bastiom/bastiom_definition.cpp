/*
 * Builds the editor definition for a processed MDF-e (mdfeProc). It has one top page holding the
 * mdfeProc grid, the standard buttons and a tab tree MDFe > InfMDFe. Nested pages and grids in
 * that tree follow the document's element groups, and each grid is prefilled with sample values.
 * Small helpers build the shapes that repeat: dangerous-goods rows, transport and cargo unit rows,
 * and the cargo unit page with its seal page. The three document pages InfCTe, InfNFe and
 * InfMDFeTransp share these helpers. Each grid is named by its control name and lists key/value
 * rows in display order.
 */
#include "documents/bastiom/bastiom_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::bastiom {

namespace {

// The six rows always come in this order. GrEmb is fixed at "1" on every call, and the other five
// values come from the caller.
std::vector<GridRow> PeriRows(const char16_t* nonu, const char16_t* name, const char16_t* risco,
                              const char16_t* qTotProd, const char16_t* qVolTipo) {
  return {{u"NONU", nonu},         {u"XNomeAE", name},        {u"XClaRisco", risco},
          {u"GrEmb", u"1"},        {u"QTotProd", qTotProd},  {u"QVolTipo", qVolTipo}};
}

// `carga` picks the cargo-unit keys over the transport-unit ones, while QtdRat is common to both.
// For example, UnitRows(true, u"2", u"63242", u"123") gives TpUnidCarga=2, IdUnidCarga=63242 and
// QtdRat=123.
std::vector<GridRow> UnitRows(bool carga, const char16_t* tp, const char16_t* id, const char16_t* qtd) {
  return {{carga ? u"TpUnidCarga" : u"TpUnidTransp", tp}, {carga ? u"IdUnidCarga" : u"IdUnidTransp", id},
          {u"QtdRat", qtd}};
}

// InfUnidCarga with its LacUnidCarga page.
ControlDef UnidCargaPage(const char* grid, std::vector<GridRow> rows, const char* lacGrid, const char16_t* lacre) {
  // The page is the unit grid followed by a tab set holding a single LacUnidCarga page with one
  // NLacre row.
  return Page("InfUnidCarga",
              {Grid(grid, std::move(rows)), Tabs({Page("LacUnidCarga", {Grid(lacGrid, {{u"NLacre", lacre}})})})});
}

// The CT-e key grid comes first, then two tabs side by side. InfUnidTransp nests its seal page and
// the cargo unit page; Peri stands level with InfUnidTransp rather than under it.
ControlDef InfCTePage() {
  return Page(
      "InfCTe",
      {Grid("ValueListEditor10", {{u"ChCTe", u"154554454654"}, {u"SegCodBarra", u"1212"}, {u"IndReentrega", u"1"}}),
       Tabs({Page("InfUnidTransp",
                  {Grid("ValueListEditor11", UnitRows(false, u"1", u"24510", u"12")),
                   Tabs({Page("LacUnidTransp", {Grid("ValueListEditor12", {{u"NLacre", u"14146643"}})}),
                         UnidCargaPage("ValueListEditor13", UnitRows(true, u"2", u"63242", u"123"), "ValueListEditor14",
                                       u"123131")})}),
             Page("Peri", {Grid("ValueListEditor15", PeriRows(u"12", u"Jose Pereira Lima", u"13", u"300", u"2"))})})});
}

// Same shape as InfCTePage, with the NF-e key name and its own grid controls, ValueListEditor16
// through 21.
ControlDef InfNFePage() {
  return Page(
      "InfNFe",
      {Grid("ValueListEditor16", {{u"ChNFe", u"213164330"}, {u"SegCodBarra", u"213"}, {u"IndReentrega", u"134"}}),
       Tabs({Page("InfUnidTransp",
                  {Grid("ValueListEditor17", UnitRows(false, u"1", u"2121", u"3226")),
                   Tabs({Page("LacUnidTransp", {Grid("ValueListEditor18", {{u"NLacre", u"151754"}})}),
                         UnidCargaPage("ValueListEditor19", UnitRows(true, u"3", u"23232", u"2154"), "ValueListEditor20",
                                       u"1764284624")})}),
             Page("Peri", {Grid("ValueListEditor21", PeriRows(u"1", u"Ana Maria Souza", u"2", u"200", u"100"))})})});
}

// Here the dangerous goods and the partial delivery sit under the transport
// unit's tabs; the partial delivery's grid feeds the infCTe item.
ControlDef InfMDFeTranspPage() {
  // The partial delivery grid starts with both quantities empty, unlike the prefilled grids around
  // it.
  return Page(
      "InfMDFeTransp",
      {Grid("ValueListEditor22", {{u"ChMDFe", u"334531535"}, {u"IndReentrega", u"1314142"}}),
       Tabs({Page("InfUnidTransp",
                  {Grid("ValueListEditor23", UnitRows(false, u"1", u"275356823", u"97362865")),
                   Tabs({Page("LacUnidTransp", {Grid("ValueListEditor24", {{u"NLacre", u"14687634"}})}),
                         UnidCargaPage("ValueListEditor25", UnitRows(true, u"1", u"2", u"3464"), "ValueListEditor26",
                                       u"13214142"),
                         Page("Peri",
                              {Grid("ValueListEditor27", PeriRows(u"1", u"Carlos Alberto Rocha", u"2", u"200", u"100"))}),
                         Page("infEntregaParcial",
                              {Grid("ValueListEditor35", {{u"QtdTotal", u""}, {u"QtdParcial", u""}})})})})})});
}

// Ide, Emit, InfDoc and Seg are built apart and placed into the InfMDFe tab set in this order:
// Ide, Emit, InfModal, InfDoc, Seg, Tot, Lacres, AutXML, InfAdic.
ControlDef InfMDFePage() {
  // The identification grid gives its dates in day/month/year form and leaves the last two keys
  // empty. Its tabs hold the loading town and the route.
  const ControlDef ide = Page(
      "Ide", {Grid("ValueListEditor3", {{u"CUF", u"4020"},
                                        {u"TpAmb", u"1"},
                                        {u"TpEmit", u"1"},
                                        {u"TpTransp", u"1"},
                                        {u"Mod_", u"2"},
                                        {u"Serie", u"123"},
                                        {u"NMDF", u"154665"},
                                        {u"CMDF", u"16554"},
                                        {u"CDV", u"15651"},
                                        {u"Modal", u"2"},
                                        {u"DhEmi", u"21/12/2016"},
                                        {u"TpEmis", u"3"},
                                        {u"ProcEmi", u"4597797779545"},
                                        {u"VerProc", u"1"},
                                        {u"UFIni", u"BA"},
                                        {u"UFFim", u"SE"},
                                        {u"DhIniViagem", u"22/12/2016"},
                                        {u"IndCanalVerde", u""},
                                        {u"IndCarregaPosterior", u""}}),
              Tabs({Page("InfMunCarrega",
                         {Grid("ValueListEditor4", {{u"CMunCarrega", u"1555"}, {u"XMunCarrega", u"SALVADOR"}})}),
                    Page("InfPercurso", {Grid("ValueListEditor5", {{u"UFPer", u"PE"}})})})});
  // Emitter grid with CPF, IE and XFant left empty; the address sits in a single EnderEmit tab
  // beneath it.
  const ControlDef emit = Page(
      "Emit", {Grid("ValueListEditor6", {{u"CNPJ", u"11222333000181"},
                                         {u"CPF", u""},
                                         {u"IE", u""},
                                         {u"XNome", u"TRANSPORTADORA MODELO LTDA"},
                                         {u"XFant", u""}}),
               Tabs({Page("EnderEmit", {Grid("ValueListEditor7", {{u"XLgr", u"Avenida Sete de Setembro"},
                                                                  {u"Nro", u"1250"},
                                                                  {u"XCpl", u""},
                                                                  {u"XBairro", u"Centro"},
                                                                  {u"CMun", u"4032"},
                                                                  {u"XMun", u"SALVADOR"},
                                                                  {u"CEP", u"40060001"},
                                                                  {u"UF", u"BA"},
                                                                  {u"Fone", u"7133221100"},
                                                                  {u"Email", u"contato@transportadoramodelo.com.br"}})})})});
  // InfDoc holds one InfMunDescarga page, whose own tabs are the three document pages.
  const ControlDef infDoc = Page(
      "InfDoc", {Tabs({Page("InfMunDescarga", {Grid("ValueListEditor9", {{u"CMunDescarga", u"4022"},
                                                                         {u"XMunDescarga", u"Salvador"}}),
                                               Tabs({InfCTePage(), InfNFePage(), InfMDFeTranspPage()})})})});
  // The policy grid sits above two tabs: the party responsible for insurance and the insurer.
  const ControlDef seg = Page(
      "Seg", {Grid("ValueListEditor30", {{u"NApol", u"131"}}),
              Tabs({Page("InfResp", {Grid("ValueListEditor28", {{u"RespSeg", u"SEGURADORA EXEMPLO S.A."},
                                                               {u"CNPJ", u"24681357000140"},
                                                               {u"CPF", u""}})}),
                    Page("InfSeg", {Grid("ValueListEditor29", {{u"XSeg", u""}, {u"CNPJ", u"13579246000101"}})})})});
  return Page(
      "InfMDFe",
      {Grid("ValueListEditor1", {{u"Versao", u"3.00"}, {u"Id", u"123456"}}),
       Tabs({ide, emit, Page("InfModal", {Grid("ValueListEditor8", {{u"VersaoModal", u"3.00"}})}), infDoc, seg,
             Page("Tot", {Grid("ValueListEditor31", {{u"QCTe", u"100"},
                                                     {u"QNFe", u"2"},
                                                     {u"QMDFe", u"3"},
                                                     {u"VCarga", u"1"},
                                                     {u"CUnid", u"232"},
                                                     {u"QCarga", u"2324"}})}),
             Page("Lacres", {Grid("ValueListEditor32", {{u"NLacre", u"72568375"}})}),
             Page("AutXML", {Grid("ValueListEditor33", {{u"CNPJ", u"45678912000155"}, {u"CPF", u""}})}),
             Page("InfAdic", {Grid("ValueListEditor34", {{u"InfAdFisco", u"26382"}, {u"InfCpl", u"2754"}})})})});
}

}  // namespace

EditorDefinition BastiomDefinition() {
  EditorDefinition d;
  d.caption = "Bastiom - MDF-e Processado (mdfeProc) - Demo";
  d.title = kTituloNFSe;
  d.fileSuffix = "-MdfeProc.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = kVersionLabel100;
  // The top page's grid holds the mdfeProc attributes with IpTransmissor empty. MDFe is its only
  // tab, and InfMDFe is MDFe's only tab.
  d.pages = {Page("MdfeProc", {Grid("ValueListEditor2", {{u"Versao", u"3.00"}, {u"IpTransmissor", u""}}),
                               StandardButtons(), Tabs({Page("MDFe", {Tabs({InfMDFePage()})})})})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::bastiom
