/*
 * Fills a new MDF-e document from the editor's grids by walking one fixed table of steps in order.
 * Field steps check a cell's kind and length through fncValidaCampo and write the cell only when
 * it passes. Date-time steps turn a non-empty cell into a stored date and time with a fixed
 * offset. Append steps add one item to a list, and the field steps after them reach that item as
 * item 0, so each append must come before its fields. A road-modal step hands control to a
 * callback, and at the end the QR-code URL is built, then written into both a grid and the
 * document.
 */
#include "editor/orquelin/build_steps.h"

#include <string>
#include <variant>
#include <vector>

#include "editor/orquelin/document_paths.h"
#include "model/fields/cell_check.h"
#include "model/fields/qrcode_url.h"
#include "platform/locale/ptbr_profile.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::orquelin {

namespace {

using namespace mdfe_v300;
using namespace paths;
using Doc = MDFeRoot;

// --- Where each step writes: the element, reached from the root ------------
// A repeated element is addressed as its first item: every list of the
// document gets exactly one, appended by the step before its fields.

auto MunCarrega(const Doc& d) { return Ide(d)->Get_InfMunCarrega()->Get_Item(0); }
// Like MunCarrega, this addresses item 0, which exists only once the infPercurso append step ahead
// of the UFPer field has run.
auto Percurso(const Doc& d) { return Ide(d)->Get_InfPercurso()->Get_Item(0); }
// infDoc is a single child of infMDFe, so it needs no append step; only the lists under it do.
auto InfDoc(const Doc& d) { return InfMDFe(d)->Get_InfDoc(); }
// All three document branches hang from this one item, so infCTe, infNFe and infMDFeTransp all go
// into the same infMunDescarga.
auto MunDescarga(const Doc& d) { return InfDoc(d)->Get_InfMunDescarga()->Get_Item(0); }
// Each branch accessor assumes its own append step, placed at the head of that branch's block, has
// already added item 0.
auto CTe(const Doc& d) { return MunDescarga(d)->Get_InfCTe()->Get_Item(0); }
auto NFe(const Doc& d) { return MunDescarga(d)->Get_InfNFe()->Get_Item(0); }
auto MDFeTransp(const Doc& d) { return MunDescarga(d)->Get_InfMDFeTransp()->Get_Item(0); }
// The first seg item, added by the Append step on Get_Seg that opens the insurance block.
auto Seg(const Doc& d) { return InfMDFe(d)->Get_Seg()->Get_Item(0); }
// infResp and infSeg are single children of seg, not lists, so no append step comes before their
// fields.
auto InfResp(const Doc& d) { return Seg(d)->Get_InfResp(); }
auto InfSeg(const Doc& d) { return Seg(d)->Get_InfSeg(); }
// lacres and autXML each get exactly one appended item, right before their only field steps.
auto Lacres(const Doc& d) { return InfMDFe(d)->Get_Lacres()->Get_Item(0); }
auto AutXML(const Doc& d) { return InfMDFe(d)->Get_AutXML()->Get_Item(0); }
// infRespTec is a single element; its fields are written without an append.
auto RespTec(const Doc& d) { return InfMDFe(d)->Get_InfRespTec(); }

// The unit elements of the three document branches (infCTe, infNFe, infMDFeTransp).
template <auto Branch>
auto UnidTransp(const Doc& d) { return Branch(d)->Get_InfUnidTransp()->Get_Item(0); }
// These reach the branch's first unit, then that unit's first seal or cargo unit; each nested item
// exists only after its own append step, which comes after the append of infUnidTransp.
template <auto Branch>
auto LacUnidTransp(const Doc& d) { return UnidTransp<Branch>(d)->Get_LacUnidTransp()->Get_Item(0); }
template <auto Branch>
auto UnidCarga(const Doc& d) { return UnidTransp<Branch>(d)->Get_InfUnidCarga()->Get_Item(0); }
template <auto Branch>
auto LacUnidCarga(const Doc& d) { return UnidCarga<Branch>(d)->Get_LacUnidCarga()->Get_Item(0); }
// Peri hangs straight off the branch element rather than the unit, so its append only needs the
// branch item to exist.
template <auto Branch>
auto Peri(const Doc& d) { return Branch(d)->Get_Peri()->Get_Item(0); }

// --- Steps -----------------------------------------------------------------

using Writer = void (*)(const Doc&, const std::u16string&);
using Appender = void (*)(const Doc&);

// Appends one item to the list that `Getter` of `Parent` returns.
template <auto Parent, auto Getter>
void Append(const Doc& d) {
  ((*Parent(d)).*Getter)()->Add();
}

// kind and atMost go unchanged to fncValidaCampo, and once the check passes, write receives the
// cell's value as it stands in the grid.
struct FieldStep {
  const char* grid;
  const char16_t* key;
  char kind;
  int atMost;  // -1: no limit
  Writer write;
};
// Has no kind or limit. An empty cell is skipped, and any other cell is rewritten through
// StoredDateTime before being stored.
struct DateTimeStep {
  const char* grid;
  const char16_t* key;
  Writer write;
};
// Adds one item to a list and reads no cell, so it always runs.
struct AppendStep {
  Appender append;
};
// Carries no data. BuildMDFeFromGrids calls the caller's callback at this step's place in the
// order, if a callback was given.
struct RoadModalStep {};

using Step = std::variant<FieldStep, DateTimeStep, AppendStep, RoadModalStep>;

// Short names for the grids of the table's first part; the later blocks spell their grid names
// out.
constexpr const char* V1 = "ValueListEditor1";
constexpr const char* V2 = "ValueListEditor2";
constexpr const char* V3 = "ValueListEditor3";
constexpr const char* V4 = "ValueListEditor4";
constexpr const char* V5 = "ValueListEditor5";
constexpr const char* V6 = "ValueListEditor6";
constexpr const char* V8 = "ValueListEditor8";
constexpr const char* V9 = "ValueListEditor9";
// Matches the value that FieldStep takes to mean no length limit.
constexpr int kNoLimit = -1;

// The dangerous-goods (Peri) steps of each branch.
template <auto Branch, class Owner>
std::vector<Step> PeriSteps(const char* grid) {
  using P = IXMLPeri;
  // The Peri list gets its item first, so the six fields that follow, all checked as text, write
  // into item 0; for example NONU must be text of at most 4 characters.
  return {AppendStep{Append<Branch, &Owner::Get_Peri>},
          FieldStep{grid, u"NONU", 'C', 4, Put<Peri<Branch>, &P::Set_NONU>},
          FieldStep{grid, u"XNomeAE", 'C', 150, Put<Peri<Branch>, &P::Set_XNomeAE>},
          FieldStep{grid, u"XClaRisco", 'C', 40, Put<Peri<Branch>, &P::Set_XClaRisco>},
          FieldStep{grid, u"GrEmb", 'C', 6, Put<Peri<Branch>, &P::Set_GrEmb>},
          FieldStep{grid, u"QTotProd", 'C', 20, Put<Peri<Branch>, &P::Set_QTotProd>},
          FieldStep{grid, u"QVolTipo", 'C', 60, Put<Peri<Branch>, &P::Set_QVolTipo>}};
}

// Joins a block after the steps already present, keeping both blocks in order.
void Add(std::vector<Step>& steps, std::vector<Step> more) {
  steps.insert(steps.end(), more.begin(), more.end());
}

// Every step in order. The kinds and limits differ between the three branches
// where the schema's types differ; identifiers and seal numbers, which the
// schema lets hold letters, are checked as text, and latitude and longitude
// keep their sign and their schema length.
std::vector<Step> Steps() {
  using B = IXMLTUnidadeTransp;
  using U = IXMLTUnidCarga;
  // The position in this vector is the order of writing, so a field moved above its list's append
  // step would address an item 0 that does not exist yet.
  std::vector<Step> s = {
      FieldStep{V2, u"Versao", 'N', 4, Put<InfMDFe, &IXMLInfMDFe::Set_Versao>},
      FieldStep{V2, u"Id", 'C', 48, Put<InfMDFe, &IXMLInfMDFe::Set_Id>},
      FieldStep{V3, u"CUF", 'N', 2, Put<Ide, &IXMLIde::Set_CUF>},
      FieldStep{V3, u"TpAmb", 'N', 1, Put<Ide, &IXMLIde::Set_TpAmb>},
      FieldStep{V3, u"TpEmit", 'N', 1, Put<Ide, &IXMLIde::Set_TpEmit>},
      FieldStep{V3, u"TpTransp", 'N', 1, Put<Ide, &IXMLIde::Set_TpTransp>},
      FieldStep{V3, u"Mod_", 'N', 2, Put<Ide, &IXMLIde::Set_Mod>},
      FieldStep{V3, u"Serie", 'N', 3, Put<Ide, &IXMLIde::Set_Serie>},
      FieldStep{V3, u"NMDF", 'N', 9, Put<Ide, &IXMLIde::Set_NMDF>},
      FieldStep{V3, u"CMDF", 'N', 8, Put<Ide, &IXMLIde::Set_CMDF>},
      FieldStep{V3, u"CDV", 'N', 1, Put<Ide, &IXMLIde::Set_CDV>},
      FieldStep{V3, u"Modal", 'N', 1, Put<Ide, &IXMLIde::Set_Modal>},
      DateTimeStep{V3, u"DhEmi", Put<Ide, &IXMLIde::Set_DhEmi>},
      FieldStep{V3, u"TpEmis", 'N', 1, Put<Ide, &IXMLIde::Set_TpEmis>},
      FieldStep{V3, u"ProcEmi", 'N', 1, Put<Ide, &IXMLIde::Set_ProcEmi>},
      FieldStep{V3, u"VerProc", 'C', 20, Put<Ide, &IXMLIde::Set_VerProc>},
      FieldStep{V3, u"UFIni", 'C', 2, Put<Ide, &IXMLIde::Set_UFIni>},
      FieldStep{V3, u"UFFim", 'C', 2, Put<Ide, &IXMLIde::Set_UFFim>},
      AppendStep{Append<Ide, &IXMLIde::Get_InfMunCarrega>},
      FieldStep{V1, u"CMunCarrega", 'N', 7, Put<MunCarrega, &IXMLInfMunCarrega::Set_CMunCarrega>},
      FieldStep{V1, u"XMunCarrega", 'C', 60, Put<MunCarrega, &IXMLInfMunCarrega::Set_XMunCarrega>},
      AppendStep{Append<Ide, &IXMLIde::Get_InfPercurso>},
      FieldStep{V5, u"UFPer", 'C', 2, Put<Percurso, &IXMLInfPercurso::Set_UFPer>},
      DateTimeStep{V3, u"DhIniViagem", Put<Ide, &IXMLIde::Set_DhIniViagem>},
      FieldStep{V3, u"IndCanalVerde", 'C', 1, Put<Ide, &IXMLIde::Set_IndCanalVerde>},
      FieldStep{V4, u"CNPJ", 'N', 14, Put<Emit, &IXMLEmit::Set_CNPJ>},
      FieldStep{V4, u"IE", 'N', 14, Put<Emit, &IXMLEmit::Set_IE>},
      FieldStep{V4, u"XNome", 'C', 60, Put<Emit, &IXMLEmit::Set_XNome>},
      FieldStep{V4, u"XFant", 'C', 60, Put<Emit, &IXMLEmit::Set_XFant>},
      FieldStep{V6, u"XLgr", 'C', 60, Put<EnderEmit, &IXMLTEndeEmi::Set_XLgr>},
      FieldStep{V6, u"Nro", 'C', 60, Put<EnderEmit, &IXMLTEndeEmi::Set_Nro>},
      FieldStep{V6, u"XCpl", 'C', 60, Put<EnderEmit, &IXMLTEndeEmi::Set_XCpl>},
      FieldStep{V6, u"XBairro", 'C', 60, Put<EnderEmit, &IXMLTEndeEmi::Set_XBairro>},
      FieldStep{V6, u"CMun", 'N', 7, Put<EnderEmit, &IXMLTEndeEmi::Set_CMun>},
      FieldStep{V6, u"XMun", 'C', 60, Put<EnderEmit, &IXMLTEndeEmi::Set_XMun>},
      FieldStep{V6, u"CEP", 'N', 8, Put<EnderEmit, &IXMLTEndeEmi::Set_CEP>},
      FieldStep{V6, u"UF", 'C', 2, Put<EnderEmit, &IXMLTEndeEmi::Set_UF>},
      FieldStep{V6, u"Fone", 'N', 12, Put<EnderEmit, &IXMLTEndeEmi::Set_Fone>},
      FieldStep{V6, u"Email", 'C', 60, Put<EnderEmit, &IXMLTEndeEmi::Set_Email>},
      FieldStep{V8, u"VersaoModal", 'N', 4, Put<InfModal, &IXMLInfModal::Set_VersaoModal>},
      RoadModalStep{},
      AppendStep{Append<InfDoc, &IXMLInfDoc::Get_InfMunDescarga>},
      FieldStep{V9, u"CMunDescarga", 'N', 7, Put<MunDescarga, &IXMLInfMunDescarga::Set_CMunDescarga>},
      FieldStep{V9, u"XMunDescarga", 'C', kNoLimit, Put<MunDescarga, &IXMLInfMunDescarga::Set_XMunDescarga>},

      // infCTe
      AppendStep{Append<MunDescarga, &IXMLInfMunDescarga::Get_InfCTe>},
      FieldStep{"ValueListEditor10", u"ChCTe", 'N', 44, Put<CTe, &IXMLInfCTe::Set_ChCTe>},
      FieldStep{"ValueListEditor10", u"SegCodBarra", 'C', kNoLimit, Put<CTe, &IXMLInfCTe::Set_SegCodBarra>},
      FieldStep{"ValueListEditor10", u"IndReentrega", 'N', 1, Put<CTe, &IXMLInfCTe::Set_IndReentrega>},
      AppendStep{Append<CTe, &IXMLInfCTe::Get_InfUnidTransp>},
      FieldStep{"ValueListEditor7", u"TpUnidTransp", 'N', 1, Put<UnidTransp<CTe>, &B::Set_TpUnidTransp>},
      FieldStep{"ValueListEditor7", u"IdUnidTransp", 'C', 20, Put<UnidTransp<CTe>, &B::Set_IdUnidTransp>},
      AppendStep{Append<UnidTransp<CTe>, &B::Get_LacUnidTransp>},
      FieldStep{"ValueListEditor16", u"NLacre", 'C', 20, Put<LacUnidTransp<CTe>, &IXMLLacUnidTransp::Set_NLacre>},
      AppendStep{Append<UnidTransp<CTe>, &B::Get_InfUnidCarga>},
      FieldStep{"ValueListEditor18", u"TpUnidCarga", 'N', 1, Put<UnidCarga<CTe>, &U::Set_TpUnidCarga>},
      FieldStep{"ValueListEditor18", u"IdUnidCarga", 'C', 20, Put<UnidCarga<CTe>, &U::Set_IdUnidCarga>},
      FieldStep{"ValueListEditor18", u"QtdRat", 'C', 5, Put<UnidCarga<CTe>, &U::Set_QtdRat>},
      FieldStep{"ValueListEditor7", u"QtdRat", 'C', 5, Put<UnidTransp<CTe>, &B::Set_QtdRat>},
  };
  // Each branch's Peri steps follow that branch's unit steps and use its own grid: 28 for infCTe,
  // 29 for infNFe and 30 for infMDFeTransp.
  Add(s, PeriSteps<CTe, IXMLInfCTe>("ValueListEditor28"));

  // infNFe
  Add(s, {
      AppendStep{Append<MunDescarga, &IXMLInfMunDescarga::Get_InfNFe>},
      FieldStep{"ValueListEditor15", u"ChNFe", 'N', 44, Put<NFe, &IXMLInfNFe::Set_ChNFe>},
      FieldStep{"ValueListEditor15", u"SegCodBarra", 'N', 36, Put<NFe, &IXMLInfNFe::Set_SegCodBarra>},
      FieldStep{"ValueListEditor15", u"IndReentrega", 'N', 36, Put<NFe, &IXMLInfNFe::Set_IndReentrega>},
      AppendStep{Append<NFe, &IXMLInfNFe::Get_InfUnidTransp>},
      FieldStep{"ValueListEditor13", u"TpUnidTransp", 'N', 1, Put<UnidTransp<NFe>, &B::Set_TpUnidTransp>},
      FieldStep{"ValueListEditor13", u"IdUnidTransp", 'C', 20, Put<UnidTransp<NFe>, &B::Set_IdUnidTransp>},
      AppendStep{Append<UnidTransp<NFe>, &B::Get_LacUnidTransp>},
      FieldStep{"ValueListEditor20", u"NLacre", 'C', 20, Put<LacUnidTransp<NFe>, &IXMLLacUnidTransp::Set_NLacre>},
      AppendStep{Append<UnidTransp<NFe>, &B::Get_InfUnidCarga>},
      FieldStep{"ValueListEditor21", u"TpUnidCarga", 'N', 1, Put<UnidCarga<NFe>, &U::Set_TpUnidCarga>},
      FieldStep{"ValueListEditor21", u"IdUnidCarga", 'C', 20, Put<UnidCarga<NFe>, &U::Set_IdUnidCarga>},
      AppendStep{Append<UnidCarga<NFe>, &U::Get_LacUnidCarga>},
      FieldStep{"ValueListEditor22", u"NLacre", 'C', 20, Put<LacUnidCarga<NFe>, &IXMLLacUnidCarga::Set_NLacre>},
      FieldStep{"ValueListEditor21", u"QtdRat", 'N', 5, Put<UnidCarga<NFe>, &U::Set_QtdRat>},
      FieldStep{"ValueListEditor13", u"QtdRat", 'N', 5, Put<UnidTransp<NFe>, &B::Set_QtdRat>},
  });
  // Runs after the whole infNFe block, so the Peri item goes into the infNFe item appended at the
  // head of that block.
  Add(s, PeriSteps<NFe, IXMLInfNFe>("ValueListEditor29"));

  // infMDFeTransp
  Add(s, {
      AppendStep{Append<MunDescarga, &IXMLInfMunDescarga::Get_InfMDFeTransp>},
      FieldStep{"ValueListEditor17", u"ChMDFe", 'N', 44, Put<MDFeTransp, &IXMLInfMDFeTransp::Set_ChMDFe>},
      FieldStep{"ValueListEditor17", u"IndReentrega", 'N', 1, Put<MDFeTransp, &IXMLInfMDFeTransp::Set_IndReentrega>},
      AppendStep{Append<MDFeTransp, &IXMLInfMDFeTransp::Get_InfUnidTransp>},
      FieldStep{"ValueListEditor23", u"TpUnidTransp", 'N', 1, Put<UnidTransp<MDFeTransp>, &B::Set_TpUnidTransp>},
      FieldStep{"ValueListEditor23", u"IdUnidTransp", 'C', 20, Put<UnidTransp<MDFeTransp>, &B::Set_IdUnidTransp>},
      AppendStep{Append<UnidTransp<MDFeTransp>, &B::Get_LacUnidTransp>},
      FieldStep{"ValueListEditor24", u"NLacre", 'C', 20, Put<LacUnidTransp<MDFeTransp>, &IXMLLacUnidTransp::Set_NLacre>},
      AppendStep{Append<UnidTransp<MDFeTransp>, &B::Get_InfUnidCarga>},
      FieldStep{"ValueListEditor25", u"TpUnidCarga", 'N', 1, Put<UnidCarga<MDFeTransp>, &U::Set_TpUnidCarga>},
      FieldStep{"ValueListEditor25", u"IdUnidCarga", 'C', 20, Put<UnidCarga<MDFeTransp>, &U::Set_IdUnidCarga>},
      AppendStep{Append<UnidCarga<MDFeTransp>, &U::Get_LacUnidCarga>},
      FieldStep{"ValueListEditor26", u"NLacre", 'C', 20, Put<LacUnidCarga<MDFeTransp>, &IXMLLacUnidCarga::Set_NLacre>},
      FieldStep{"ValueListEditor25", u"QtdRat", 'N', 5, Put<UnidCarga<MDFeTransp>, &U::Set_QtdRat>},
      FieldStep{"ValueListEditor23", u"QtdRat", 'N', 5, Put<UnidTransp<MDFeTransp>, &B::Set_QtdRat>},
  });
  // The last branch; its Peri steps close the document-branch part of the table.
  Add(s, PeriSteps<MDFeTransp, IXMLInfMDFeTransp>("ValueListEditor30"));

  // Insurance, the main product, the load and unload places, the totals, the seals, authorized
  // readers, additional info and the technical contact follow. seg, lacres and autXML each get an
  // appended item, while the other elements here are written directly.
  Add(s, {
      AppendStep{Append<InfMDFe, &IXMLInfMDFe::Get_Seg>},
      FieldStep{"ValueListEditor31", u"RespSeg", 'N', 1, Put<InfResp, &IXMLInfResp::Set_RespSeg>},
      FieldStep{"ValueListEditor31", u"CNPJ", 'N', 14, Put<InfResp, &IXMLInfResp::Set_CNPJ>},
      FieldStep{"ValueListEditor31", u"CPF", 'N', 11, Put<InfResp, &IXMLInfResp::Set_CPF>},
      FieldStep{"ValueListEditor32", u"XSeg", 'C', 30, Put<InfSeg, &IXMLInfSeg::Set_XSeg>},
      FieldStep{"ValueListEditor32", u"CNPJ", 'N', 14, Put<InfSeg, &IXMLInfSeg::Set_CNPJ>},
      FieldStep{"ValueListEditor33", u"NApol", 'C', 20, Put<Seg, &IXMLSeg::Set_NApol>},
      FieldStep{"ValueListEditor33", u"NAver", 'C', 40, Put<Seg, &IXMLSeg::Set_NAver>},
      FieldStep{"ValueListEditor36", u"TpCarga", 'N', 2, Put<ProdPred, &IXMLProdPred::Set_TpCarga>},
      FieldStep{"ValueListEditor36", u"XProd", 'C', 120, Put<ProdPred, &IXMLProdPred::Set_XProd>},
      FieldStep{"ValueListEditor36", u"CEAN", 'C', 14, Put<ProdPred, &IXMLProdPred::Set_CEAN>},
      FieldStep{"ValueListEditor36", u"NCM", 'C', 8, Put<ProdPred, &IXMLProdPred::Set_NCM>},
      FieldStep{"ValueListEditor37", u"CEP", 'N', 8, Put<LocalCarrega, &IXMLInfLocalCarrega::Set_CEP>},
      FieldStep{"ValueListEditor37", u"Latitude", 'N', 10, Put<LocalCarrega, &IXMLInfLocalCarrega::Set_Latitude>},
      FieldStep{"ValueListEditor37", u"Longitude", 'N', 11, Put<LocalCarrega, &IXMLInfLocalCarrega::Set_Longitude>},
      FieldStep{"ValueListEditor38", u"CEP", 'N', 8, Put<LocalDescarrega, &IXMLInfLocalDescarrega::Set_CEP>},
      FieldStep{"ValueListEditor38", u"Latitude", 'N', 10,
                Put<LocalDescarrega, &IXMLInfLocalDescarrega::Set_Latitude>},
      FieldStep{"ValueListEditor38", u"Longitude", 'N', 11,
                Put<LocalDescarrega, &IXMLInfLocalDescarrega::Set_Longitude>},
      FieldStep{"ValueListEditor11", u"QCTe", 'N', 4, Put<Tot, &IXMLTot::Set_QCTe>},
      FieldStep{"ValueListEditor11", u"QNFe", 'N', 4, Put<Tot, &IXMLTot::Set_QNFe>},
      FieldStep{"ValueListEditor11", u"QMDFe", 'N', 4, Put<Tot, &IXMLTot::Set_QMDFe>},
      FieldStep{"ValueListEditor11", u"VCarga", 'N', 15, Put<Tot, &IXMLTot::Set_VCarga>},
      FieldStep{"ValueListEditor11", u"CUnid", 'N', 2, Put<Tot, &IXMLTot::Set_CUnid>},
      FieldStep{"ValueListEditor11", u"QCarga", 'N', 30, Put<Tot, &IXMLTot::Set_QCarga>},
      AppendStep{Append<InfMDFe, &IXMLInfMDFe::Get_Lacres>},
      FieldStep{"ValueListEditor12", u"NLacre", 'C', 60, Put<Lacres, &IXMLLacres::Set_NLacre>},
      AppendStep{Append<InfMDFe, &IXMLInfMDFe::Get_AutXML>},
      FieldStep{"ValueListEditor14", u"CNPJ", 'N', 14, Put<AutXML, &IXMLAutXML::Set_CNPJ>},
      FieldStep{"ValueListEditor14", u"CPF", 'N', 11, Put<AutXML, &IXMLAutXML::Set_CPF>},
      FieldStep{"ValueListEditor27", u"InfAdFisco", 'C', 2000, Put<InfAdic, &IXMLInfAdic::Set_InfAdFisco>},
      FieldStep{"ValueListEditor27", u"InfCpl", 'C', 5000, Put<InfAdic, &IXMLInfAdic::Set_InfCpl>},
      FieldStep{"ValueListEditor34", u"CNPJ", 'N', 14, Put<RespTec, &IXMLTRespTec::Set_CNPJ>},
      FieldStep{"ValueListEditor34", u"xContato", 'C', 60, Put<RespTec, &IXMLTRespTec::Set_XContato>},
      FieldStep{"ValueListEditor34", u"email", 'C', 60, Put<RespTec, &IXMLTRespTec::Set_Email>},
      FieldStep{"ValueListEditor34", u"fone", 'N', 12, Put<RespTec, &IXMLTRespTec::Set_Fone>},
      FieldStep{"ValueListEditor34", u"idCSRT", 'N', 3, Put<RespTec, &IXMLTRespTec::Set_IdCSRT>},
      FieldStep{"ValueListEditor34", u"hashCSRT", 'C', 28, Put<RespTec, &IXMLTRespTec::Set_HashCSRT>},
  });
  // Returned by value; StepTable keeps the only copy the builder uses.
  return s;
}

const std::vector<Step>& StepTable() {
  // Built once on first use and reused by every build; a function-local static is set up only
  // once, even when first calls happen at the same time.
  static const std::vector<Step> table = Steps();
  return table;
}

}  // namespace

// Parses the cell with the platform's date-time parser and formats the moment as
// yyyy-mm-ddThh:nn:ss with the suffix appended and the moment left unshifted; for example,
// 10:30:00 on 2014-01-22 becomes 2014-01-22T10:30:00-03:00.
std::u16string StoredDateTime(const std::u16string& cell) {
  const sv::TDateTime moment = platform::StrToDateTime(sv::U16ToUtf8(cell));
  // The offset is Brasília's, whatever the machine's zone.
  return sv::Utf8ToU16(platform::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", moment) + "-03:00");
}

// buildRoadModal may be empty; the road-modal step then does nothing, and the rest of the table
// still runs.
MDFeRoot BuildMDFeFromGrids(EditorForm& form, const std::function<void()>& buildRoadModal) {
  MDFeRoot doc = NewMDFeDocument();
  // The encoding is set on the owner document before any step writes a value.
  doc->OwnerDocument()->SetEncoding(u"UTF-8");
  for (const Step& step : StepTable()) {
    if (const auto* field = std::get_if<FieldStep>(&step)) {
      ValueListGrid& grid = form.GridByName(field->grid);
      // A cell that fails its check is simply not written, so its element keeps whatever the new
      // document gives it rather than a shortened or partial value.
      if (model::fncValidaCampo(grid, field->key, field->kind, field->atMost)) field->write(doc, grid.Value(field->key));
    } else if (const auto* date = std::get_if<DateTimeStep>(&step)) {
      const std::u16string cell = form.GridByName(date->grid).Value(date->key);
      // An empty date cell leaves the element unset rather than passing an empty string to the
      // parser.
      if (!cell.empty()) date->write(doc, StoredDateTime(cell));
    } else if (const auto* append = std::get_if<AppendStep>(&step)) {
      append->append(doc);
    } else if (buildRoadModal) {
      buildRoadModal();
    }
  }
  // The QR-code URL of the document, from the Id and TpAmb cells as checked above.
  const std::u16string id = form.GridByName(V2).Value(u"Id");
  const std::u16string tpAmb = form.GridByName(V3).Value(u"TpAmb");
  const std::u16string url = model::fncURLQRCode(id, tpAmb);
  // The same URL goes both into the qrCodMDFe row of ValueListEditor35 and into infMDFeSupl of the
  // document, and this happens after all steps have run.
  form.GridByName("ValueListEditor35").SetValue(u"qrCodMDFe", url);
  doc->Get_InfMDFeSupl()->Set_QrCodMDFe(url);
  return doc;
}

}  // namespace mdfe::editor::orquelin
