/*
 * Builds the field table that ties each cell of the processed-document editor's grids to a field
 * of the mdfeProc's MDF-e part. Paths to the document's parts are constexpr chains from the
 * mdfeProc root. The rows are built from those paths in schema order, and each OptionalItem,
 * NewItem or OptionalGroup row comes before the cells of the part it opens. The CTe, NFe and
 * MDFeTransp branches reuse the same transport-unit and dangerous-goods row builders, which take
 * the grid names as parameters. The rows are gathered by appending, then passed with the caller's
 * routines to ProcTable.
 */
#include "documents/bastiom/bastiom_table.h"

#include <utility>

namespace mdfe::editor::bastiom {

namespace {

using namespace procMDFe_v300;

// Every list of the document gets at most the one item its NewItem or
// OptionalItem row appends; the rows after it write into the list's first
// item.
constexpr auto Proc = Start<IXMLMdfeProc>;
// Paths compose with "/", and each constant extends an earlier one, so changing InfMDFe moves
// every path below it.
constexpr auto InfMDFe = Proc / CHILD(MDFe) / CHILD(InfMDFe);
constexpr auto Ide = InfMDFe / CHILD(Ide);
// The table opens this list with NewItem, while Percurso on the next line is opened with
// OptionalItem.
constexpr auto MunCarrega = Ide / FIRST_ITEM(InfMunCarrega);
constexpr auto Percurso = Ide / FIRST_ITEM(InfPercurso);
constexpr auto Emit = InfMDFe / CHILD(Emit);
constexpr auto EnderEmit = Emit / CHILD(EnderEmit);
constexpr auto InfModal = InfMDFe / CHILD(InfModal);
// InfDoc has no constant of its own and is reached only here. CTe, NFe and MDFeTransp all hang
// from this first unloading municipality, so the three branches share one municipality item.
constexpr auto MunDescarga = InfMDFe / CHILD(InfDoc) / FIRST_ITEM(InfMunDescarga);
constexpr auto CTe = MunDescarga / FIRST_ITEM(InfCTe);
// Partial delivery exists only under the CTe branch; the NFe and MDFeTransp branches have no such
// path.
constexpr auto EntregaParcial = CTe / FIRST_ITEM(InfEntregaParcial);
constexpr auto NFe = MunDescarga / FIRST_ITEM(InfNFe);
constexpr auto MDFeTransp = MunDescarga / FIRST_ITEM(InfMDFeTransp);
// InfResp and InfSeg are single children of the first insurance item, so the table opens them with
// OptionalGroup rather than OptionalItem.
constexpr auto Seg = InfMDFe / FIRST_ITEM(Seg);
constexpr auto InfResp = Seg / CHILD(InfResp);
constexpr auto InfSeg = Seg / CHILD(InfSeg);
constexpr auto Tot = InfMDFe / CHILD(Tot);
constexpr auto Lacres = InfMDFe / FIRST_ITEM(Lacres);
constexpr auto AutXML = InfMDFe / CHILD(AutXML);  // one child in this unit
constexpr auto InfAdic = InfMDFe / CHILD(InfAdic);

// Under each of the three document branches.
constexpr auto UnidTransp = Here / FIRST_ITEM(InfUnidTransp);
// These paths start at Here rather than at the root, so they mean nothing until UnitRows or
// PeriRows prefixes them with a branch. The seal and the cargo unit hang from the first transport
// unit, and the cargo seal hangs from the first cargo unit.
constexpr auto LacUnidTransp = UnidTransp / FIRST_ITEM(LacUnidTransp);
constexpr auto UnidCarga = UnidTransp / FIRST_ITEM(InfUnidCarga);
constexpr auto LacUnidCarga = UnidCarga / FIRST_ITEM(LacUnidCarga);
constexpr auto Peri = Here / FIRST_ITEM(Peri);

using Row = FieldRow<IXMLMdfeProc>;

// A value as the grid holds it, an empty one included.
template <class Nav, class Acc>
Row Typed(const char* grid, const char16_t* key, const Nav& nav, const Acc& field) {
  // Every cell row of the table goes through this helper, so all of them use AsTyped.
  return Cell(grid, key, AsTyped, nav, field);
}

// The grids of one branch's transport unit, its seal, its cargo unit and
// the cargo unit's seal.
struct UnitGrids {
  // UnitGrids is filled positionally with brace lists, so each caller must keep the order
  // transport unit, its seal, cargo unit, cargo seal.
  const char* transp;
  const char* lacTransp;
  const char* carga;
  const char* lacCarga;
};

// The transport unit of a branch: each quantity after the items it holds,
// in the schema's element order.
template <class Branch>
std::vector<Row> UnitRows(const Branch& branch, const UnitGrids& g) {
  // The CTe branch, for example, uses grids 11 to 14: type and id go to 11, the transport seal to
  // 12, type and id of the cargo unit to 13, its seal to 14. QtdRat is then read from 13 and
  // finally from 11, so each quantity is written after the elements it follows in the schema.
  return {OptionalItem(branch / UnidTransp),
          Typed(g.transp, u"TpUnidTransp", branch / UnidTransp, FIELD(TpUnidTransp)),
          Typed(g.transp, u"IdUnidTransp", branch / UnidTransp, FIELD(IdUnidTransp)),
          OptionalItem(branch / LacUnidTransp),
          Typed(g.lacTransp, u"NLacre", branch / LacUnidTransp, FIELD(NLacre)),
          OptionalItem(branch / UnidCarga),
          Typed(g.carga, u"TpUnidCarga", branch / UnidCarga, FIELD(TpUnidCarga)),
          Typed(g.carga, u"IdUnidCarga", branch / UnidCarga, FIELD(IdUnidCarga)),
          OptionalItem(branch / LacUnidCarga),
          Typed(g.lacCarga, u"NLacre", branch / LacUnidCarga, FIELD(NLacre)),
          Typed(g.carga, u"QtdRat", branch / UnidCarga, FIELD(QtdRat)),
          Typed(g.transp, u"QtdRat", branch / UnidTransp, FIELD(QtdRat))};
}

// Builds the dangerous-goods rows of a branch: one OptionalItem row, then six cells that all read
// from the one grid given.
template <class Branch>
std::vector<Row> PeriRows(const Branch& branch, const char* grid) {
  // The path is computed once and reused for all seven rows.
  const auto peri = branch / Peri;
  return {OptionalItem(peri),
          Typed(grid, u"NONU", peri, FIELD(NONU)),
          Typed(grid, u"XNomeAE", peri, FIELD(XNomeAE)),
          Typed(grid, u"XClaRisco", peri, FIELD(XClaRisco)),
          Typed(grid, u"GrEmb", peri, FIELD(GrEmb)),
          Typed(grid, u"QTotProd", peri, FIELD(QTotProd)),
          Typed(grid, u"QVolTipo", peri, FIELD(QVolTipo))};
}

// Takes the new rows by value and moves each one onto the end of rows instead of copying it. The
// moved-from elements of more are destroyed when the function returns.
void Append(std::vector<Row>& rows, std::vector<Row> more) {
  rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// Every value goes in exactly as the grid holds it: not trimmed, filtered or
// cut, dates not converted, an empty value as an empty element or attribute,
// but for the items of the optional lists and groups, written only when one
// of their cells holds a value, and the alternatives of each CNPJ-or-CPF
// choice, of which only the first holding a value is written. Nothing writes
// protMDFe, infMDFeSupl, prodPred, infRespTec, Signature or nAver.
ProcTable BastiomTable(ProcTable::Routines routines) {
  // The ide grid feeds most of the rows below, so its name gets a short alias.
  constexpr const char* V3 = "ValueListEditor3";
  // The mdfeProc's own attributes read from grid 2, and infMDFe's from grid 1. DhIniViagem and the
  // two Ind flags come after the loading and route rows even though they share grid 3 with the
  // other ide fields, because the rows follow the schema's element order. The key "Mod_" differs
  // from its field Mod.
  std::vector<Row> rows = {
      Typed("ValueListEditor2", u"Versao", Proc, FIELD(Versao)),
      Typed("ValueListEditor2", u"IpTransmissor", Proc, FIELD(IpTransmissor)),
      Typed("ValueListEditor1", u"Versao", InfMDFe, FIELD(Versao)),
      Typed("ValueListEditor1", u"Id", InfMDFe, FIELD(Id)),
      Typed(V3, u"CUF", Ide, FIELD(CUF)),
      Typed(V3, u"TpAmb", Ide, FIELD(TpAmb)),
      Typed(V3, u"TpEmit", Ide, FIELD(TpEmit)),
      Typed(V3, u"TpTransp", Ide, FIELD(TpTransp)),
      Typed(V3, u"Mod_", Ide, FIELD(Mod)),
      Typed(V3, u"Serie", Ide, FIELD(Serie)),
      Typed(V3, u"NMDF", Ide, FIELD(NMDF)),
      Typed(V3, u"CMDF", Ide, FIELD(CMDF)),
      Typed(V3, u"CDV", Ide, FIELD(CDV)),
      Typed(V3, u"Modal", Ide, FIELD(Modal)),
      Typed(V3, u"DhEmi", Ide, FIELD(DhEmi)),
      Typed(V3, u"TpEmis", Ide, FIELD(TpEmis)),
      Typed(V3, u"ProcEmi", Ide, FIELD(ProcEmi)),
      Typed(V3, u"VerProc", Ide, FIELD(VerProc)),
      Typed(V3, u"UFIni", Ide, FIELD(UFIni)),
      Typed(V3, u"UFFim", Ide, FIELD(UFFim)),
      NewItem(MunCarrega),
      Typed("ValueListEditor4", u"CMunCarrega", MunCarrega, FIELD(CMunCarrega)),
      Typed("ValueListEditor4", u"XMunCarrega", MunCarrega, FIELD(XMunCarrega)),
      OptionalItem(Percurso),
      Typed("ValueListEditor5", u"UFPer", Percurso, FIELD(UFPer)),
      Typed(V3, u"DhIniViagem", Ide, FIELD(DhIniViagem)),
      Typed(V3, u"IndCanalVerde", Ide, FIELD(IndCanalVerde)),
      Typed(V3, u"IndCarregaPosterior", Ide, FIELD(IndCarregaPosterior)),
      Choice({Typed("ValueListEditor6", u"CNPJ", Emit, FIELD(CNPJ))},
             {Typed("ValueListEditor6", u"CPF", Emit, FIELD(CPF))}),
      Typed("ValueListEditor6", u"IE", Emit, FIELD(IE)),
      Typed("ValueListEditor6", u"XNome", Emit, FIELD(XNome)),
      Typed("ValueListEditor6", u"XFant", Emit, FIELD(XFant)),
      Typed("ValueListEditor7", u"XLgr", EnderEmit, FIELD(XLgr)),
      Typed("ValueListEditor7", u"Nro", EnderEmit, FIELD(Nro)),
      Typed("ValueListEditor7", u"XCpl", EnderEmit, FIELD(XCpl)),
      Typed("ValueListEditor7", u"XBairro", EnderEmit, FIELD(XBairro)),
      Typed("ValueListEditor7", u"CMun", EnderEmit, FIELD(CMun)),
      Typed("ValueListEditor7", u"XMun", EnderEmit, FIELD(XMun)),
      Typed("ValueListEditor7", u"CEP", EnderEmit, FIELD(CEP)),
      Typed("ValueListEditor7", u"UF", EnderEmit, FIELD(UF)),
      Typed("ValueListEditor7", u"Fone", EnderEmit, FIELD(Fone)),
      Typed("ValueListEditor7", u"Email", EnderEmit, FIELD(Email)),
      Typed("ValueListEditor8", u"VersaoModal", InfModal, FIELD(VersaoModal)),
      NewItem(MunDescarga),
      Typed("ValueListEditor9", u"CMunDescarga", MunDescarga, FIELD(CMunDescarga)),
      Typed("ValueListEditor9", u"XMunDescarga", MunDescarga, FIELD(XMunDescarga)),
      OptionalItem(CTe),
      Typed("ValueListEditor10", u"ChCTe", CTe, FIELD(ChCTe)),
      Typed("ValueListEditor10", u"SegCodBarra", CTe, FIELD(SegCodBarra)),
      Typed("ValueListEditor10", u"IndReentrega", CTe, FIELD(IndReentrega)),
  };
  // The CTe's transport units read from grids 11 to 14; the branch's own fields come first, in the
  // list above.
  Append(rows, UnitRows(CTe, {"ValueListEditor11", "ValueListEditor12", "ValueListEditor13", "ValueListEditor14"}));
  // The CTe's dangerous-goods rows read from grid 15.
  Append(rows, PeriRows(CTe, "ValueListEditor15"));
  // Partial delivery reads from grid 35 yet sits here, after the CTe's dangerous goods: the rows
  // follow the schema, not the grid numbering. The NFe branch then opens with its own
  // OptionalItem.
  Append(rows, {
      OptionalItem(EntregaParcial),
      Typed("ValueListEditor35", u"QtdTotal", EntregaParcial, FIELD(QtdTotal)),
      Typed("ValueListEditor35", u"QtdParcial", EntregaParcial, FIELD(QtdParcial)),
      OptionalItem(NFe),
      Typed("ValueListEditor16", u"ChNFe", NFe, FIELD(ChNFe)),
      Typed("ValueListEditor16", u"SegCodBarra", NFe, FIELD(SegCodBarra)),
      Typed("ValueListEditor16", u"IndReentrega", NFe, FIELD(IndReentrega)),
  });
  // The NFe branch uses grids 17 to 20 for its units and grid 21 for dangerous goods.
  Append(rows, UnitRows(NFe, {"ValueListEditor17", "ValueListEditor18", "ValueListEditor19", "ValueListEditor20"}));
  Append(rows, PeriRows(NFe, "ValueListEditor21"));
  // The transported-MDF-e branch has no SegCodBarra row, unlike the CTe and NFe branches.
  Append(rows, {
      OptionalItem(MDFeTransp),
      Typed("ValueListEditor22", u"ChMDFe", MDFeTransp, FIELD(ChMDFe)),
      Typed("ValueListEditor22", u"IndReentrega", MDFeTransp, FIELD(IndReentrega)),
  });
  // This branch's units use grids 23 to 26, and its dangerous goods use grid 27.
  Append(rows, UnitRows(MDFeTransp, {"ValueListEditor23", "ValueListEditor24", "ValueListEditor25", "ValueListEditor26"}));
  Append(rows, PeriRows(MDFeTransp, "ValueListEditor27"));
  // NApol belongs to the insurance item and follows InfSeg's rows in schema order. Tot has no
  // optional row before it, so its six cells are written even when they are empty. AutXML and
  // InfAdic are single children, so they are opened with OptionalGroup.
  Append(rows, {
      OptionalItem(Seg),
      Typed("ValueListEditor28", u"RespSeg", InfResp, FIELD(RespSeg)),
      Choice({Typed("ValueListEditor28", u"CNPJ", InfResp, FIELD(CNPJ))},
             {Typed("ValueListEditor28", u"CPF", InfResp, FIELD(CPF))}),
      OptionalGroup(InfSeg),
      Typed("ValueListEditor29", u"XSeg", InfSeg, FIELD(XSeg)),
      Typed("ValueListEditor29", u"CNPJ", InfSeg, FIELD(CNPJ)),
      Typed("ValueListEditor30", u"NApol", Seg, FIELD(NApol)),
      Typed("ValueListEditor31", u"QCTe", Tot, FIELD(QCTe)),
      Typed("ValueListEditor31", u"QNFe", Tot, FIELD(QNFe)),
      Typed("ValueListEditor31", u"QMDFe", Tot, FIELD(QMDFe)),
      Typed("ValueListEditor31", u"VCarga", Tot, FIELD(VCarga)),
      Typed("ValueListEditor31", u"CUnid", Tot, FIELD(CUnid)),
      Typed("ValueListEditor31", u"QCarga", Tot, FIELD(QCarga)),
      OptionalItem(Lacres),
      Typed("ValueListEditor32", u"NLacre", Lacres, FIELD(NLacre)),
      OptionalGroup(AutXML),
      Choice({Typed("ValueListEditor33", u"CNPJ", AutXML, FIELD(CNPJ))},
             {Typed("ValueListEditor33", u"CPF", AutXML, FIELD(CPF))}),
      OptionalGroup(InfAdic),
      Typed("ValueListEditor34", u"InfAdFisco", InfAdic, FIELD(InfAdFisco)),
      Typed("ValueListEditor34", u"InfCpl", InfAdic, FIELD(InfCpl)),
  });
  // The caller's routines and the finished rows are both moved into the table.
  return ProcTable(std::move(routines), std::move(rows));
}

}  // namespace mdfe::editor::bastiom
