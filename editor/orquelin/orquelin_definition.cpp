/*
 * Describes the whole editor form as data: a tree of pages, tab sets, groups, edits and value-list
 * grids with starting rows, returned by OrquelinDefinition. Grid names and row keys here are what
 * load_steps.cpp passes to GridByName and SetValue, so renaming one side alone breaks the link.
 * UnitAndPeriPages, UnitRows and PeriRows build the repeated subtrees, giving the CT-e, NF-e and
 * transported MDF-e branches under InfDoc the same shape. Those branches differ only in grid names
 * and starting values.
 */
#include "editor/orquelin/orquelin_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::orquelin {

namespace {

// The sample issuer; its CNPJ makes the default key end in the check digit 1.
constexpr const char16_t* kEmitCnpj = u"11222333001900";

// All three branches share these six rows, so their Peri grids start alike.
std::vector<GridRow> PeriRows() {
  return {{u"NONU", u"1170"},
          {u"XNomeAE", u"Joao Carlos da Silva"},
          {u"XClaRisco", u"33 (produto altamente inflamável)"},
          {u"GrEmb", u"TANQUE"},
          {u"QTotProd", u"120"},
          {u"QVolTipo", u"120LT"}};
}

// Grid names and starting values for one branch, covering the transport unit, its seal, the cargo
// unit and its seal. Callers fill it by aggregate initialization, so the field order here is the
// order in which they list the values, and swapping two fields of the same type would compile
// silently.
struct UnitGrids {
  const char* transp;
  std::vector<GridRow> transpRows;
  const char* lacTransp;
  const char16_t* lacTranspValue;
  const char* carga;
  std::vector<GridRow> cargaRows;
  const char* lacCarga;
  const char16_t* lacCargaValue;
};

// InfUnidTransp with its LacUnidTransp and InfUnidCarga pages, and Peri,
// as each of the three document branches holds them.
std::vector<ControlDef> UnitAndPeriPages(const UnitGrids& u, const char* peri) {
  // LacUnidTransp and InfUnidCarga are tabs inside InfUnidTransp, LacUnidCarga sits inside
  // InfUnidCarga, and Peri is a sibling of InfUnidTransp; each seal grid holds a single NLacre
  // row.
  return {Page("InfUnidTransp",
               {Grid(u.transp, u.transpRows),
                Tabs({Page("LacUnidTransp", {Grid(u.lacTransp, {{u"NLacre", u.lacTranspValue}})}),
                      Page("InfUnidCarga", {Grid(u.carga, u.cargaRows),
                                            Tabs({Page("LacUnidCarga",
                                                       {Grid(u.lacCarga, {{u"NLacre", u.lacCargaValue}})})})})})}),
          Page("Peri", {Grid(peri, PeriRows())})};
}

// The carga flag only switches the first two keys, while QtdRat is shared. Example: UnitRows(u"4",
// u"2", u"1", true) gives TpUnidCarga 4, IdUnidCarga 2, QtdRat 1.
std::vector<GridRow> UnitRows(const char16_t* tp, const char16_t* id, const char16_t* qtd, bool carga) {
  return {{carga ? u"TpUnidCarga" : u"TpUnidTransp", tp}, {carga ? u"IdUnidCarga" : u"IdUnidTransp", id},
          {u"QtdRat", qtd}};
}

// Each branch has its own grid names, and their header rows differ too: the NF-e grid has no
// IndReentrega row, and the transported MDF-e grid has none for SegCodBarra.
ControlDef InfDocPage() {
  const ControlDef cte = Page(
      "InfCTe",
      {Grid("ValueListEditor10",
            {{u"ChCTe", u"29160411222333001900570010000001231876543218"}, {u"SegCodBarra", u""}, {u"IndReentrega", u""}}),
       Tabs(UnitAndPeriPages({"ValueListEditor7", UnitRows(u"1", u"2", u"3", false), "ValueListEditor16",
                              u"1234567890123456789", "ValueListEditor18", UnitRows(u"4", u"2", u"1", true),
                              "ValueListEditor19", u"1"},
                             "ValueListEditor28"))});
  const ControlDef nfe = Page(
      "InfNFe",
      {Grid("ValueListEditor15", {{u"ChNFe", u"29160412345678000195550010000045671246813578"},
                                  {u"SegCodBarra", u"123456789012345678901234567890123456"}}),
       Tabs(UnitAndPeriPages({"ValueListEditor13", UnitRows(u"1", u"2", u"3", false), "ValueListEditor20", u"1",
                              "ValueListEditor21", UnitRows(u"1", u"2", u"1", true), "ValueListEditor22", u"1"},
                             "ValueListEditor29"))});
  const ControlDef mdfeTransp = Page(
      "InfMDFeTransp",
      {Grid("ValueListEditor17",
            {{u"ChMDFe", u"29160411222333001900580000000001001135724684"}, {u"IndReentrega", u"1"}}),
       Tabs(UnitAndPeriPages({"ValueListEditor23", UnitRows(u"1", u"2", u"3", false), "ValueListEditor24", u"0",
                              "ValueListEditor25", UnitRows(u"2", u"1", u"3", true), "ValueListEditor26", u"1"},
                             "ValueListEditor30"))});
  // InfMunDescarga is the only page under InfDoc, so one discharge municipality is edited, the
  // same first item load_steps.cpp reads; the three document kinds are tabs under it.
  return Page("InfDoc", {Tabs({Page("InfMunDescarga",
                                    {Grid("ValueListEditor9", {{u"CMunDescarga", u"1234567"},
                                                               {u"XMunDescarga", u"Camacari"}}),
                                     Tabs({cte, nfe, mdfeTransp})})})});
}

ControlDef InfMDFePage() {
  // Ide has rows the load table never fills (TpTransp, ProcEmi, DhIniViagem, IndCanalVerde), so
  // after Abrir they keep what they held. DhEmi and DhIniViagem hold day/month/year text, the cell
  // form StoredDateTime converts.
  const ControlDef ide = Page(
      "Ide", {Grid("ValueListEditor3", {{u"CUF", u"29"},
                                        {u"TpAmb", u"2"},
                                        {u"TpEmit", u"1"},
                                        {u"TpTransp", u"1"},
                                        {u"Mod_", u"58"},
                                        {u"Serie", u"0"},
                                        {u"NMDF", u"123456789"},
                                        {u"CMDF", u"12345678"},
                                        {u"CDV", u"1"},
                                        {u"Modal", u"1"},
                                        {u"DhEmi", u"12/04/2016 18:00:00"},
                                        {u"TpEmis", u"1"},
                                        {u"ProcEmi", u"0"},
                                        {u"VerProc", u"1.00"},
                                        {u"UFIni", u"EX"},
                                        {u"UFFim", u"EX"},
                                        {u"DhIniViagem", u"15/12/2016 17:00:05"},
                                        {u"IndCanalVerde", u"1"}}),
              Tabs({Page("InfMunCarrega",
                         {Grid("ValueListEditor1", {{u"CMunCarrega", u"2927408"}, {u"XMunCarrega", u"Salvador"}})}),
                    Page("InfPercurso", {Grid("ValueListEditor5", {{u"UFPer", u"BA"}})})})});
  // CNPJ and IE both start from kEmitCnpj, as does CNPJ of InfResp below, so changing the constant
  // changes all three.
  const ControlDef emit = Page(
      "Emit", {Grid("ValueListEditor4", {{u"CNPJ", kEmitCnpj},
                                         {u"IE", kEmitCnpj},
                                         {u"XNome", u"TRANSPORTES EXEMPLO LTDA"},
                                         {u"XFant", u"TRANSPORTES EXEMPLO LTDA"}}),
               Tabs({Page("EnderEmit", {Grid("ValueListEditor6", {{u"XLgr", u"Avenida Tancredo Neves"},
                                                                  {u"Nro", u"1632"},
                                                                  {u"XCpl", u"Sala 1201"},
                                                                  {u"XBairro", u"Caminho das Arvores"},
                                                                  {u"CMun", u"9999999"},
                                                                  {u"XMun", u"Salvador"},
                                                                  {u"CEP", u"41820020"},
                                                                  {u"UF", u"BA"},
                                                                  {u"Fone", u"7133334444"},
                                                                  {u"Email", u"fiscal@transportesexemplo.com.br"}})})})});
  const ControlDef seg = Page(
      "Seg", {Grid("ValueListEditor33", {{u"NApol", u"15465144647874"}, {u"NAver", u"123456"}}),
              Tabs({Page("InfResp",
                         {Grid("ValueListEditor31", {{u"RespSeg", u"1"}, {u"CNPJ", kEmitCnpj}, {u"CPF", u""}})}),
                    Page("InfSeg", {Grid("ValueListEditor32", {{u"XSeg", u"MARIA OLIVEIRA SANTOS"},
                                                               {u"CNPJ", u"12345678000195"}})})})});
  // ProdPred and its two InfLotacao grids start with empty cells, and load_steps.cpp fills all ten
  // of them from the document's prodPred.
  const ControlDef prodPred = Page(
      "ProdPred",
      {Grid("ValueListEditor36", {{u"TpCarga", u""}, {u"XProd", u""}, {u"CEAN", u""}, {u"NCM", u""}}),
       Tabs({Page("InfLotacao",
                  {Tabs({Page("InfLocalCarrega", {Grid("ValueListEditor37", {{u"CEP", u""},
                                                                             {u"Latitude", u""},
                                                                             {u"Longitude", u""}})}),
                         Page("InfLocalDescarrega", {Grid("ValueListEditor38", {{u"CEP", u""},
                                                                                {u"Latitude", u""},
                                                                                {u"Longitude", u""}})})})})})});
  // The infRespTec and infMDFeSupl grids are not in the load table. qrCodMDFe starts empty, and
  // the last build step writes the QR-code URL into it.
  return Page(
      "InfMDFe",
      {Grid("ValueListEditor2", {{u"Versao", u"3.00"}, {u"Id", u"MDFe29160411222333001900580001234567891123456781"}}),
       Tabs({ide,
             emit,
             Page("InfModal", {Grid("ValueListEditor8", {{u"VersaoModal", u"3.00"}})}),
             InfDocPage(),
             seg,
             prodPred,
             Page("Tot", {Grid("ValueListEditor11", {{u"QCTe", u"12"},
                                                     {u"QNFe", u"12"},
                                                     {u"QMDFe", u"12"},
                                                     {u"VCarga", u"12"},
                                                     {u"CUnid", u"01"},
                                                     {u"QCarga", u"1200"}})}),
             Page("Lacres", {Grid("ValueListEditor12", {{u"NLacre", u"AKUX10019KX"}})}),
             Page("AutXML", {Grid("ValueListEditor14", {{u"CNPJ", u"11444777000161"}, {u"CPF", u""}})}),
             Page("InfAdic", {Grid("ValueListEditor27", {{u"InfAdFisco", u"1"}, {u"InfCpl", u"2"}})}),
             Page("infRespTec", {Grid("ValueListEditor34", {{u"CNPJ", u""},
                                                            {u"xContato", u""},
                                                            {u"email", u""},
                                                            {u"fone", u""},
                                                            {u"idCSRT", u""},
                                                            {u"hashCSRT", u""}})}),
             Page("infMDFeSupl", {Grid("ValueListEditor35", {{u"qrCodMDFe", u""}})})},
            "ProdPred")});
}

// The key and check-digit edits are named by kKeyEdit and kDigitEdit, and Button7 names
// Button7Click for its click.
ControlDef FuncoesDiversasPage() {
  return Page("Funções Diversas",
              {Group(" Chave de Acesso do MDFe: ", {Edit(kKeyEdit), Button("Button7", "Gerar chave", "Button7Click")}),
               Group(" Dígito Verificador do MDFe: ", {Edit(kDigitEdit)})});
}

}  // namespace

// Only the MDFe page is top level; it holds the InfMDFe and Funções Diversas tabs and the standard
// buttons.
EditorDefinition OrquelinDefinition() {
  EditorDefinition d;
  d.caption = "Orquelin - Manifesto Eletrônico de Documentos Fiscais (MDF-e) - Demo";
  d.title = "Cancelamento de MDF-e";  // the program's log lines have always named it so
  d.fileSuffix = "-MDFe.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = kVersionLabel100;
  // StandardButtons sits beside the tab set on the MDFe page rather than inside either tab.
  d.pages = {Page("MDFe", {Tabs({InfMDFePage(), FuncoesDiversasPage()}),
                           StandardButtons()})};
  // startPage and clearShowsPage are both 1, so starting and clearing select the same page index.
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::orquelin
