/*
 * Fills the editor's grids from a loaded MDF-e by walking one table, where each row pairs a reader
 * with the grid name and key of the cell it fills. A reader is a Get instance that reaches one
 * element through a navigator, either from document_paths.h or from the list helpers here, and
 * then calls one getter on it. ShowDocumentInGrids runs the rows top to bottom, so table order
 * decides which cells are already written when a reader raises. Repeated elements pass through
 * FirstOf, so only their first item reaches the grids.
 */
#include "editor/orquelin/load_steps.h"

#include <memory>
#include <string>

#include "editor/orquelin/document_paths.h"

namespace mdfe::editor::orquelin {

namespace {

using namespace mdfe_v300;
using namespace paths;
using Doc = MDFeRoot;

// The first item of a list, or none when the list is empty.
template <class List>
auto FirstOf(const std::shared_ptr<List>& list) -> decltype(list->Get_Item(0)) {
  // The list itself must exist, since Count is called on it unchecked; only a present but empty
  // list gives null. Example: an Ide with zero infPercurso items makes Percurso null, so the UFPer
  // cell reads as empty.
  return list->Count() > 0 ? list->Get_Item(0) : nullptr;
}

// Navigators keep no state and start from the root on each call, so a row's read does not depend
// on the rows before it.
auto MunCarrega(const Doc& d) { return FirstOf(Ide(d)->Get_InfMunCarrega()); }
auto Percurso(const Doc& d) { return FirstOf(Ide(d)->Get_InfPercurso()); }
// No list rule here: a document without infMunDescarga fails.
auto MunDescarga(const Doc& d) { return InfMDFe(d)->Get_InfDoc()->Get_InfMunDescarga()->Get_Item(0); }
// CTe and NFe go through MunDescarga, so their rows also raise when infMunDescarga has no item,
// and they read only the first CT-e and NF-e of the first discharge municipality.
auto CTe(const Doc& d) { return FirstOf(MunDescarga(d)->Get_InfCTe()); }
auto NFe(const Doc& d) { return FirstOf(MunDescarga(d)->Get_InfNFe()); }
auto Seg(const Doc& d) { return FirstOf(InfMDFe(d)->Get_Seg()); }
// Null when the seg list is empty, which Get turns into empty RespSeg, CNPJ and CPF cells.
auto InfResp(const Doc& d) {
  const auto seg = Seg(d);
  return seg ? seg->Get_InfResp() : nullptr;
}
auto InfSeg(const Doc& d) {
  const auto seg = Seg(d);
  return seg ? seg->Get_InfSeg() : nullptr;
}
auto Lacres(const Doc& d) { return FirstOf(InfMDFe(d)->Get_Lacres()); }
auto AutXML(const Doc& d) { return FirstOf(InfMDFe(d)->Get_AutXML()); }

// The text `Getter` reads from the element `Parent` reaches; empty when there is none.
template <auto Parent, auto Getter>
std::u16string Get(const Doc& d) {
  // A null parent yields empty text and the getter is never called on it; each row calls Parent
  // anew.
  const auto parent = Parent(d);
  return parent ? ((*parent).*Getter)() : std::u16string();
}

// Keys repeat across grids (CNPJ, CEP, SegCodBarra), so only the pair of grid and key picks the
// cell a row fills.
struct Row {
  std::u16string (*read)(const Doc&);
  const char* grid;
  const char16_t* key;
};

// Grid names shared by several rows; each name, here or inline below, must equal the grid's name
// in the form definition for GridByName to reach it.
constexpr const char* V3 = "ValueListEditor3";
constexpr const char* V4 = "ValueListEditor4";
constexpr const char* V6 = "ValueListEditor6";

// Rows run in this order, so with no infMunDescarga item the rows down to VersaoModal are written
// and the rest are not. Only listed keys are written, so cells such as TpTransp, ProcEmi,
// DhIniViagem and IndCanalVerde of ValueListEditor3 keep their earlier text. DhEmi goes in
// unconverted, in a form StoredDateTime also accepts when the document is built again.
const Row kRows[] = {
    {Get<InfMDFe, &IXMLInfMDFe::Get_Versao>, "ValueListEditor2", u"Versao"},
    {Get<InfMDFe, &IXMLInfMDFe::Get_Id>, "ValueListEditor2", u"Id"},
    {Get<Ide, &IXMLIde::Get_CUF>, V3, u"CUF"},
    {Get<Ide, &IXMLIde::Get_TpAmb>, V3, u"TpAmb"},
    {Get<Ide, &IXMLIde::Get_TpEmit>, V3, u"TpEmit"},
    {Get<Ide, &IXMLIde::Get_Mod>, V3, u"Mod_"},
    {Get<Ide, &IXMLIde::Get_Serie>, V3, u"Serie"},
    {Get<Ide, &IXMLIde::Get_NMDF>, V3, u"NMDF"},
    {Get<Ide, &IXMLIde::Get_CMDF>, V3, u"CMDF"},
    {Get<Ide, &IXMLIde::Get_CDV>, V3, u"CDV"},
    {Get<Ide, &IXMLIde::Get_Modal>, V3, u"Modal"},
    {Get<Ide, &IXMLIde::Get_DhEmi>, V3, u"DhEmi"},
    {Get<Ide, &IXMLIde::Get_TpEmis>, V3, u"TpEmis"},
    {Get<Ide, &IXMLIde::Get_VerProc>, V3, u"VerProc"},
    {Get<Ide, &IXMLIde::Get_UFIni>, V3, u"UFIni"},
    {Get<Ide, &IXMLIde::Get_UFFim>, V3, u"UFFim"},
    {Get<MunCarrega, &IXMLInfMunCarrega::Get_CMunCarrega>, "ValueListEditor1", u"CMunCarrega"},
    {Get<MunCarrega, &IXMLInfMunCarrega::Get_XMunCarrega>, "ValueListEditor1", u"XMunCarrega"},
    {Get<Percurso, &IXMLInfPercurso::Get_UFPer>, "ValueListEditor5", u"UFPer"},
    {Get<Emit, &IXMLEmit::Get_CNPJ>, V4, u"CNPJ"},
    {Get<Emit, &IXMLEmit::Get_IE>, V4, u"IE"},
    {Get<Emit, &IXMLEmit::Get_XNome>, V4, u"XNome"},
    {Get<Emit, &IXMLEmit::Get_XFant>, V4, u"XFant"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_XLgr>, V6, u"XLgr"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_Nro>, V6, u"Nro"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_XCpl>, V6, u"XCpl"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_XBairro>, V6, u"XBairro"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_CMun>, V6, u"CMun"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_XMun>, V6, u"XMun"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_CEP>, V6, u"CEP"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_UF>, V6, u"UF"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_Fone>, V6, u"Fone"},
    {Get<EnderEmit, &IXMLTEndeEmi::Get_Email>, V6, u"Email"},
    {Get<InfModal, &IXMLInfModal::Get_VersaoModal>, "ValueListEditor8", u"VersaoModal"},
    {Get<MunDescarga, &IXMLInfMunDescarga::Get_CMunDescarga>, "ValueListEditor9", u"CMunDescarga"},
    {Get<MunDescarga, &IXMLInfMunDescarga::Get_XMunDescarga>, "ValueListEditor9", u"XMunDescarga"},
    {Get<CTe, &IXMLInfCTe::Get_ChCTe>, "ValueListEditor10", u"ChCTe"},
    {Get<CTe, &IXMLInfCTe::Get_SegCodBarra>, "ValueListEditor10", u"SegCodBarra"},
    {Get<NFe, &IXMLInfNFe::Get_ChNFe>, "ValueListEditor15", u"ChNFe"},
    {Get<NFe, &IXMLInfNFe::Get_SegCodBarra>, "ValueListEditor15", u"SegCodBarra"},
    {Get<InfResp, &IXMLInfResp::Get_RespSeg>, "ValueListEditor31", u"RespSeg"},
    {Get<InfResp, &IXMLInfResp::Get_CNPJ>, "ValueListEditor31", u"CNPJ"},
    {Get<InfResp, &IXMLInfResp::Get_CPF>, "ValueListEditor31", u"CPF"},
    {Get<InfSeg, &IXMLInfSeg::Get_XSeg>, "ValueListEditor32", u"XSeg"},
    {Get<InfSeg, &IXMLInfSeg::Get_CNPJ>, "ValueListEditor32", u"CNPJ"},
    {Get<Seg, &IXMLSeg::Get_NApol>, "ValueListEditor33", u"NApol"},
    {Get<Seg, &IXMLSeg::Get_NAver>, "ValueListEditor33", u"NAver"},
    {Get<ProdPred, &IXMLProdPred::Get_TpCarga>, "ValueListEditor36", u"TpCarga"},
    {Get<ProdPred, &IXMLProdPred::Get_XProd>, "ValueListEditor36", u"XProd"},
    {Get<ProdPred, &IXMLProdPred::Get_CEAN>, "ValueListEditor36", u"CEAN"},
    {Get<ProdPred, &IXMLProdPred::Get_NCM>, "ValueListEditor36", u"NCM"},
    {Get<LocalCarrega, &IXMLInfLocalCarrega::Get_CEP>, "ValueListEditor37", u"CEP"},
    {Get<LocalCarrega, &IXMLInfLocalCarrega::Get_Latitude>, "ValueListEditor37", u"Latitude"},
    {Get<LocalCarrega, &IXMLInfLocalCarrega::Get_Longitude>, "ValueListEditor37", u"Longitude"},
    {Get<LocalDescarrega, &IXMLInfLocalDescarrega::Get_CEP>, "ValueListEditor38", u"CEP"},
    {Get<LocalDescarrega, &IXMLInfLocalDescarrega::Get_Latitude>, "ValueListEditor38", u"Latitude"},
    {Get<LocalDescarrega, &IXMLInfLocalDescarrega::Get_Longitude>, "ValueListEditor38", u"Longitude"},
    {Get<Tot, &IXMLTot::Get_QCTe>, "ValueListEditor11", u"QCTe"},
    {Get<Tot, &IXMLTot::Get_QNFe>, "ValueListEditor11", u"QNFe"},
    {Get<Tot, &IXMLTot::Get_QMDFe>, "ValueListEditor11", u"QMDFe"},
    {Get<Tot, &IXMLTot::Get_VCarga>, "ValueListEditor11", u"VCarga"},
    {Get<Tot, &IXMLTot::Get_CUnid>, "ValueListEditor11", u"CUnid"},
    {Get<Tot, &IXMLTot::Get_QCarga>, "ValueListEditor11", u"QCarga"},
    {Get<Lacres, &IXMLLacres::Get_NLacre>, "ValueListEditor12", u"NLacre"},
    {Get<AutXML, &IXMLAutXML::Get_CNPJ>, "ValueListEditor14", u"CNPJ"},
    {Get<AutXML, &IXMLAutXML::Get_CPF>, "ValueListEditor14", u"CPF"},
    {Get<InfAdic, &IXMLInfAdic::Get_InfAdFisco>, "ValueListEditor27", u"InfAdFisco"},
    {Get<InfAdic, &IXMLInfAdic::Get_InfCpl>, "ValueListEditor27", u"InfCpl"},
};

}  // namespace

// Each row walks from the root and writes one cell, so an exception from any reader leaves earlier
// cells written and later ones untouched.
void ShowDocumentInGrids(const MDFeRoot& doc, EditorForm& form) {
  for (const Row& row : kRows) form.GridByName(row.grid).SetValue(row.key, row.read(doc));
}

}  // namespace mdfe::editor::orquelin
