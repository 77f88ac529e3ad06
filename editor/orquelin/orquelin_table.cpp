/*
 * Builds the ordered row list behind the MDF-e editor: each cell row ties one grid cell and its
 * check (kind and length) to a path into the IXMLTMDFe document, so "1. Novo" runs the rows top to
 * bottom writing checked values and "Abrir" runs the cell rows in that order reading them back.
 * Paths are composed at compile time from Doc with /, and Here-relative paths let one path serve
 * all three document branches. An item row must come before the cells that write into its item,
 * and the two OwnStep rows run code at their place in the order.
 */
#include "editor/orquelin/orquelin_table.h"

#include <utility>

#include "model/fields/qrcode_url.h"
#include "xmlsig/core/errors.h"

namespace mdfe::editor::orquelin {

namespace {

using namespace mdfe_v300;

// --- Where the rows read and write -----------------------------------------
// A repeated element is addressed as its first item: building, every list of
// the document gets at most one, appended by the NewItem row before its
// fields (or, for a list the schema lets go without items, by the
// OptionalItem row when one of its cells holds a value); reading, a list
// without items reads as empty, except infMunDescarga, whose first item must
// exist. Every cell is checked, and a group is written only when a cell is
// written into it, so the optional groups need no row of their own.

constexpr auto Doc = Start<IXMLTMDFe>;
// Each path extends the one above it, so a row's path fixes both the element it writes and which
// enclosing groups a written value brings into being.
constexpr auto InfMDFe = Doc / CHILD(InfMDFe);
constexpr auto Ide = InfMDFe / CHILD(Ide);
constexpr auto MunCarrega = Ide / FIRST_ITEM(InfMunCarrega);
constexpr auto Percurso = Ide / FIRST_ITEM(InfPercurso);
constexpr auto Emit = InfMDFe / CHILD(Emit);
constexpr auto EnderEmit = Emit / CHILD(EnderEmit);
constexpr auto InfModal = InfMDFe / CHILD(InfModal);
// Only reading differs from FIRST_ITEM: "Abrir" on a document whose infDoc has no infMunDescarga
// fails at the first row on this path, with the rows above already filled and those below, such as
// XMunDescarga, keeping what they held.
constexpr auto MunDescarga = InfMDFe / CHILD(InfDoc) / REQUIRED_FIRST_ITEM(InfMunDescarga);
constexpr auto Seg = InfMDFe / FIRST_ITEM(Seg);
constexpr auto InfResp = Seg / CHILD(InfResp);
constexpr auto InfSeg = Seg / CHILD(InfSeg);
constexpr auto ProdPred = InfMDFe / CHILD(ProdPred);
// Both locations share prodPred's infLotacao group, which is written when a cell of either
// location is.
constexpr auto LocalCarrega = ProdPred / CHILD(InfLotacao) / CHILD(InfLocalCarrega);
constexpr auto LocalDescarrega = ProdPred / CHILD(InfLotacao) / CHILD(InfLocalDescarrega);
constexpr auto Tot = InfMDFe / CHILD(Tot);
constexpr auto Lacres = InfMDFe / FIRST_ITEM(Lacres);
constexpr auto AutXML = InfMDFe / FIRST_ITEM(AutXML);
constexpr auto InfAdic = InfMDFe / CHILD(InfAdic);
constexpr auto RespTec = InfMDFe / CHILD(InfRespTec);
constexpr auto Supl = Doc / CHILD(InfMDFeSupl);

// The three document branches and the unit elements under each.
constexpr auto CTe = MunDescarga / FIRST_ITEM(InfCTe);
// Each branch is the first item of its list under the first infMunDescarga.
constexpr auto NFe = MunDescarga / FIRST_ITEM(InfNFe);
constexpr auto MDFeTransp = MunDescarga / FIRST_ITEM(InfMDFeTransp);
// Here-relative, so it is joined to a branch: CTe / UnidTransp is the first infUnidTransp of the
// first infCTe, NFe / UnidTransp the same under infNFe, and the seal and cargo-unit paths nest
// under it.
constexpr auto UnidTransp = Here / FIRST_ITEM(InfUnidTransp);
constexpr auto LacUnidTransp = UnidTransp / FIRST_ITEM(LacUnidTransp);
constexpr auto UnidCarga = UnidTransp / FIRST_ITEM(InfUnidCarga);
constexpr auto LacUnidCarga = UnidCarga / FIRST_ITEM(LacUnidCarga);
// Peri hangs straight off a branch, beside its units.
constexpr auto Peri = Here / FIRST_ITEM(Peri);

constexpr const char* V1 = "ValueListEditor1";
constexpr const char* V2 = "ValueListEditor2";
constexpr const char* V3 = "ValueListEditor3";
constexpr const char* V4 = "ValueListEditor4";
constexpr const char* V5 = "ValueListEditor5";
constexpr const char* V6 = "ValueListEditor6";
constexpr const char* V8 = "ValueListEditor8";
constexpr const char* V9 = "ValueListEditor9";
constexpr const char* V10 = "ValueListEditor10";
constexpr const char* V15 = "ValueListEditor15";
constexpr const char* V17 = "ValueListEditor17";
constexpr const char* V35 = "ValueListEditor35";

using Row = FieldRow<IXMLTMDFe>;

// The dangerous goods (peri) of a branch: the same rows under each.
template <class Branch>
std::vector<Row> PeriRows(const Branch& branch, const char* grid) {
  // OptionalItem leads so the peri item is appended, when any of the six cells holds a value,
  // before those cells write into it; each branch passes its own grid.
  const auto peri = branch / Peri;
  return {OptionalItem(peri),
          Cell(grid, u"NONU", C(4, kText), peri, FIELD(NONU)),
          Cell(grid, u"XNomeAE", C(150, kText), peri, FIELD(XNomeAE)),
          Cell(grid, u"XClaRisco", C(40, kText), peri, FIELD(XClaRisco)),
          Cell(grid, u"GrEmb", C(6, kText), peri, FIELD(GrEmb)),
          Cell(grid, u"QTotProd", C(20, kText), peri, FIELD(QTotProd)),
          Cell(grid, u"QVolTipo", C(60, kText), peri, FIELD(QVolTipo))};
}

// Where the cargo is loaded or unloaded: its postal code, or its latitude and
// longitude.
template <class Local>
Row LocalChoice(const char* grid, const Local& local) {
  // One alternative is written: the CEP cell, listed first, or latitude and longitude, which form
  // a single alternative and go in as a pair.
  return Choice({Cell(grid, u"CEP", N(8, kDigits), local, FIELD(CEP))},
                {Cell(grid, u"Latitude", N(10, kDecimal), local, FIELD(Latitude)),
                 Cell(grid, u"Longitude", N(11, kDecimal), local, FIELD(Longitude))});
}

// Moves the rows of more to the end, keeping their order, because a row's place in the list is its
// place among the steps.
void Append(std::vector<Row>& rows, std::vector<Row> more) {
  rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// Every step of "1. Novo", in order; "Abrir" reads every cell row back, in
// the same order. The kinds and limits differ between the three branches
// where the schema's types differ; identifiers and seal numbers, which the
// schema lets hold letters, are checked as text, and latitude and longitude
// keep their sign and their schema length.
FieldTable<IXMLTMDFe> OrquelinTable(EditorForm& form, std::function<void()> buildRoadModal) {
  // NewItem(MunCarrega) and NewItem(MunDescarga) always append their item, while each OptionalItem
  // appends one only when a cell under it holds a value. The road-modal step after VersaoModal
  // ignores the Doc it is given and only calls buildRoadModal, so a road-modal file that cannot be
  // written fails "1. Novo" there, as the form tests show. The two QtdRat rows at the end write
  // into the unit items appended by the item rows above them.
  std::vector<Row> rows = {
      Cell(V2, u"Versao", N(4, kDecimal), InfMDFe, FIELD(Versao)),
      Cell(V2, u"Id", C(48, kText), InfMDFe, FIELD(Id)),
      Cell(V3, u"CUF", N(2, kText), Ide, FIELD(CUF)),
      Cell(V3, u"TpAmb", N(1, kText), Ide, FIELD(TpAmb)),
      Cell(V3, u"TpEmit", N(1, kText), Ide, FIELD(TpEmit)),
      Cell(V3, u"TpTransp", N(1, kText), Ide, FIELD(TpTransp)),
      Cell(V3, u"Mod_", N(2, kText), Ide, FIELD(Mod)),
      Cell(V3, u"Serie", N(3, kDigits), Ide, FIELD(Serie)),
      Cell(V3, u"NMDF", N(9, kDigits), Ide, FIELD(NMDF)),
      Cell(V3, u"CMDF", N(8, kDigits), Ide, FIELD(CMDF)),
      Cell(V3, u"CDV", N(1, kDigits), Ide, FIELD(CDV)),
      Cell(V3, u"Modal", N(1, kText), Ide, FIELD(Modal)),
      DateTimeCell(V3, u"DhEmi", Ide, FIELD(DhEmi)),
      Cell(V3, u"TpEmis", N(1, kText), Ide, FIELD(TpEmis)),
      Cell(V3, u"ProcEmi", N(1, kText), Ide, FIELD(ProcEmi)),
      Cell(V3, u"VerProc", C(20, kText), Ide, FIELD(VerProc)),
      Cell(V3, u"UFIni", C(2, kText), Ide, FIELD(UFIni)),
      Cell(V3, u"UFFim", C(2, kText), Ide, FIELD(UFFim)),
      NewItem(MunCarrega),
      Cell(V1, u"CMunCarrega", N(7, kDigits), MunCarrega, FIELD(CMunCarrega)),
      Cell(V1, u"XMunCarrega", C(60, kText), MunCarrega, FIELD(XMunCarrega)),
      OptionalItem(Percurso),
      Cell(V5, u"UFPer", C(2, kText), Percurso, FIELD(UFPer)),
      DateTimeCell(V3, u"DhIniViagem", Ide, FIELD(DhIniViagem)),
      Cell(V3, u"IndCanalVerde", C(1, kText), Ide, FIELD(IndCanalVerde)),
      Cell(V4, u"CNPJ", N(14, kDigits), Emit, FIELD(CNPJ)),
      Cell(V4, u"IE", N(14, kDigits), Emit, FIELD(IE)),
      Cell(V4, u"XNome", C(60, kText), Emit, FIELD(XNome)),
      Cell(V4, u"XFant", C(60, kText), Emit, FIELD(XFant)),
      Cell(V6, u"XLgr", C(60, kText), EnderEmit, FIELD(XLgr)),
      Cell(V6, u"Nro", C(60, kText), EnderEmit, FIELD(Nro)),
      Cell(V6, u"XCpl", C(60, kText), EnderEmit, FIELD(XCpl)),
      Cell(V6, u"XBairro", C(60, kText), EnderEmit, FIELD(XBairro)),
      Cell(V6, u"CMun", N(7, kDigits), EnderEmit, FIELD(CMun)),
      Cell(V6, u"XMun", C(60, kText), EnderEmit, FIELD(XMun)),
      Cell(V6, u"CEP", N(8, kDigits), EnderEmit, FIELD(CEP)),
      Cell(V6, u"UF", C(2, kText), EnderEmit, FIELD(UF)),
      Cell(V6, u"Fone", N(12, kDigits), EnderEmit, FIELD(Fone)),
      Cell(V6, u"Email", C(60, kText), EnderEmit, FIELD(Email)),
      Cell(V8, u"VersaoModal", N(4, kDecimal), InfModal, FIELD(VersaoModal)),
      OwnStep(Doc, [buildRoadModal](const auto&) { buildRoadModal(); }),
      NewItem(MunDescarga),
      Cell(V9, u"CMunDescarga", N(7, kDigits), MunDescarga, FIELD(CMunDescarga)),
      Cell(V9, u"XMunDescarga", C(kText), MunDescarga, FIELD(XMunDescarga)),

      OptionalItem(CTe),
      Cell(V10, u"ChCTe", N(44, kDigits), CTe, FIELD(ChCTe)),
      Cell(V10, u"SegCodBarra", C(kDigits), CTe, FIELD(SegCodBarra)),
      Cell(V10, u"IndReentrega", N(1, kText), CTe, FIELD(IndReentrega)),
      OptionalItem(CTe / UnidTransp),
      Cell("ValueListEditor7", u"TpUnidTransp", N(1, kText), CTe / UnidTransp, FIELD(TpUnidTransp)),
      Cell("ValueListEditor7", u"IdUnidTransp", C(20, kText), CTe / UnidTransp, FIELD(IdUnidTransp)),
      OptionalItem(CTe / LacUnidTransp),
      Cell("ValueListEditor16", u"NLacre", C(20, kText), CTe / LacUnidTransp, FIELD(NLacre)),
      OptionalItem(CTe / UnidCarga),
      Cell("ValueListEditor18", u"TpUnidCarga", N(1, kText), CTe / UnidCarga, FIELD(TpUnidCarga)),
      Cell("ValueListEditor18", u"IdUnidCarga", C(20, kText), CTe / UnidCarga, FIELD(IdUnidCarga)),
      OptionalItem(CTe / LacUnidCarga),
      Cell("ValueListEditor19", u"NLacre", C(20, kText), CTe / LacUnidCarga, FIELD(NLacre)),
      Cell("ValueListEditor18", u"QtdRat", C(5, kDecimal), CTe / UnidCarga, FIELD(QtdRat)),
      Cell("ValueListEditor7", u"QtdRat", C(5, kDecimal), CTe / UnidTransp, FIELD(QtdRat)),
  };
  // The CT-e's dangerous goods, in grid 28, follow all of its unit rows; the other two branches
  // keep that order.
  Append(rows, PeriRows(CTe, "ValueListEditor28"));

  // The NF-e branch repeats the CT-e rows with its own grids, with every path starting from NFe.
  Append(rows, {
      OptionalItem(NFe),
      Cell(V15, u"ChNFe", N(44, kDigits), NFe, FIELD(ChNFe)),
      Cell(V15, u"SegCodBarra", N(36, kDigits), NFe, FIELD(SegCodBarra)),
      // The grid has no IndReentrega row: the check adds it, empty, and
      // "Abrir" adds it with what the document holds.
      AddsItsKey(Cell(V15, u"IndReentrega", N(36, kText), NFe, FIELD(IndReentrega))),
      OptionalItem(NFe / UnidTransp),
      Cell("ValueListEditor13", u"TpUnidTransp", N(1, kText), NFe / UnidTransp, FIELD(TpUnidTransp)),
      Cell("ValueListEditor13", u"IdUnidTransp", C(20, kText), NFe / UnidTransp, FIELD(IdUnidTransp)),
      OptionalItem(NFe / LacUnidTransp),
      Cell("ValueListEditor20", u"NLacre", C(20, kText), NFe / LacUnidTransp, FIELD(NLacre)),
      OptionalItem(NFe / UnidCarga),
      Cell("ValueListEditor21", u"TpUnidCarga", N(1, kText), NFe / UnidCarga, FIELD(TpUnidCarga)),
      Cell("ValueListEditor21", u"IdUnidCarga", C(20, kText), NFe / UnidCarga, FIELD(IdUnidCarga)),
      OptionalItem(NFe / LacUnidCarga),
      Cell("ValueListEditor22", u"NLacre", C(20, kText), NFe / LacUnidCarga, FIELD(NLacre)),
      Cell("ValueListEditor21", u"QtdRat", N(5, kDecimal), NFe / UnidCarga, FIELD(QtdRat)),
      Cell("ValueListEditor13", u"QtdRat", N(5, kDecimal), NFe / UnidTransp, FIELD(QtdRat)),
  });
  // The NF-e's dangerous goods, in grid 29.
  Append(rows, PeriRows(NFe, "ValueListEditor29"));

  // The transported MDF-e has no SegCodBarra row; otherwise it follows the NF-e branch with grids
  // 23 to 26.
  Append(rows, {
      OptionalItem(MDFeTransp),
      Cell(V17, u"ChMDFe", N(44, kDigits), MDFeTransp, FIELD(ChMDFe)),
      Cell(V17, u"IndReentrega", N(1, kText), MDFeTransp, FIELD(IndReentrega)),
      OptionalItem(MDFeTransp / UnidTransp),
      Cell("ValueListEditor23", u"TpUnidTransp", N(1, kText), MDFeTransp / UnidTransp, FIELD(TpUnidTransp)),
      Cell("ValueListEditor23", u"IdUnidTransp", C(20, kText), MDFeTransp / UnidTransp, FIELD(IdUnidTransp)),
      OptionalItem(MDFeTransp / LacUnidTransp),
      Cell("ValueListEditor24", u"NLacre", C(20, kText), MDFeTransp / LacUnidTransp, FIELD(NLacre)),
      OptionalItem(MDFeTransp / UnidCarga),
      Cell("ValueListEditor25", u"TpUnidCarga", N(1, kText), MDFeTransp / UnidCarga, FIELD(TpUnidCarga)),
      Cell("ValueListEditor25", u"IdUnidCarga", C(20, kText), MDFeTransp / UnidCarga, FIELD(IdUnidCarga)),
      OptionalItem(MDFeTransp / LacUnidCarga),
      Cell("ValueListEditor26", u"NLacre", C(20, kText), MDFeTransp / LacUnidCarga, FIELD(NLacre)),
      Cell("ValueListEditor25", u"QtdRat", N(5, kDecimal), MDFeTransp / UnidCarga, FIELD(QtdRat)),
      Cell("ValueListEditor23", u"QtdRat", N(5, kDecimal), MDFeTransp / UnidTransp, FIELD(QtdRat)),
  });
  // Grid 30 holds the last rows under infMunDescarga.
  Append(rows, PeriRows(MDFeTransp, "ValueListEditor30"));

  // These are the seg, prodPred, tot, lacres, autXML, infAdic and infRespTec rows, then the QR
  // code. InfResp and InfSeg are children of the seg item that OptionalItem(Seg) appends, and
  // NApol and NAver go on that item itself. Each CNPJ/CPF choice writes the first alternative
  // holding a value; a CPF typed beside a CNPJ stays in its cell and the log says it was not
  // written, as the form tests show.
  Append(rows, {
      OptionalItem(Seg),
      Cell("ValueListEditor31", u"RespSeg", N(1, kText), InfResp, FIELD(RespSeg)),
      Choice({Cell("ValueListEditor31", u"CNPJ", N(14, kDigits), InfResp, FIELD(CNPJ))},
             {Cell("ValueListEditor31", u"CPF", N(11, kDigits), InfResp, FIELD(CPF))}),
      Cell("ValueListEditor32", u"XSeg", C(30, kText), InfSeg, FIELD(XSeg)),
      Cell("ValueListEditor32", u"CNPJ", N(14, kDigits), InfSeg, FIELD(CNPJ)),
      Cell("ValueListEditor33", u"NApol", C(20, kText), Seg, FIELD(NApol)),
      Cell("ValueListEditor33", u"NAver", C(40, kText), Seg, FIELD(NAver)),
      Cell("ValueListEditor36", u"TpCarga", N(2, kText), ProdPred, FIELD(TpCarga)),
      Cell("ValueListEditor36", u"XProd", C(120, kText), ProdPred, FIELD(XProd)),
      Cell("ValueListEditor36", u"CEAN", C(14, kText), ProdPred, FIELD(CEAN)),
      Cell("ValueListEditor36", u"NCM", C(8, kDigits), ProdPred, FIELD(NCM)),
      LocalChoice("ValueListEditor37", LocalCarrega),
      LocalChoice("ValueListEditor38", LocalDescarrega),
      Cell("ValueListEditor11", u"QCTe", N(4, kDigits), Tot, FIELD(QCTe)),
      Cell("ValueListEditor11", u"QNFe", N(4, kDigits), Tot, FIELD(QNFe)),
      Cell("ValueListEditor11", u"QMDFe", N(4, kDigits), Tot, FIELD(QMDFe)),
      Cell("ValueListEditor11", u"VCarga", N(15, kDecimal), Tot, FIELD(VCarga)),
      Cell("ValueListEditor11", u"CUnid", N(2, kText), Tot, FIELD(CUnid)),
      Cell("ValueListEditor11", u"QCarga", N(30, kDecimal), Tot, FIELD(QCarga)),
      OptionalItem(Lacres),
      Cell("ValueListEditor12", u"NLacre", C(60, kText), Lacres, FIELD(NLacre)),
      OptionalItem(AutXML),
      Choice({Cell("ValueListEditor14", u"CNPJ", N(14, kDigits), AutXML, FIELD(CNPJ))},
             {Cell("ValueListEditor14", u"CPF", N(11, kDigits), AutXML, FIELD(CPF))}),
      Cell("ValueListEditor27", u"InfAdFisco", C(2000, kText), InfAdic, FIELD(InfAdFisco)),
      Cell("ValueListEditor27", u"InfCpl", C(5000, kText), InfAdic, FIELD(InfCpl)),
      Cell("ValueListEditor34", u"CNPJ", N(14, kDigits), RespTec, FIELD(CNPJ)),
      Cell("ValueListEditor34", u"xContato", C(60, kText), RespTec, FIELD(XContato)),
      Cell("ValueListEditor34", u"email", C(60, kText), RespTec, FIELD(Email)),
      Cell("ValueListEditor34", u"fone", N(12, kDigits), RespTec, FIELD(Fone)),
      Cell("ValueListEditor34", u"idCSRT", N(3, kDigits), RespTec, FIELD(IdCSRT)),
      Cell("ValueListEditor34", u"hashCSRT", C(28, kText), RespTec, FIELD(HashCSRT)),
      // The QR-code URL of the document, from the Id and TpAmb cells as
      // checked above: into its cell and into infMDFeSupl. "Abrir" shows the
      // URL the opened document holds, or none.
      OwnStep(
          Supl,
          [&form](const auto& supl) {
            std::u16string url;
            try {
              // Id and TpAmb are read as their rows, earlier in this list, left them after
              // checking; with the defaults the URL carries chMDFe as the 44 digits after "MDFe"
              // and tpAmb=2, as the form test expects.
              url = model::fncURLQRCode(form.GridByName(V2).Value(u"Id"), form.GridByName(V3).Value(u"TpAmb"));
            } catch (const sv::EConvertError& e) {
              // Every EConvertError is charged to TpAmb, for example a value "x": as a RefusedCell
              // of V3's TpAmb, the log names the cell before the conversion's own text, and "1.
              // Novo" fails with the previous document kept.
              throw RefusedCell(form, V3, u"TpAmb", NoIntegerReason(e));
            }
            // The cell is set before infMDFeSupl; the list passed after this lambda names the
            // three cells the step reads or writes, and the FilledByStep row below is qrCodMDFe's
            // row for "Abrir".
            form.GridByName(V35).SetValue(u"qrCodMDFe", url);
            supl->Set_QrCodMDFe(url);
          },
          {{V2, u"Id"}, {V3, u"TpAmb"}, {V35, u"qrCodMDFe"}}),
      FilledByStep(Cell(V35, u"qrCodMDFe", AsTyped, Supl, FIELD(QrCodMDFe))),
  });
  // The QR step keeps a reference to form, so form must outlive the returned table; rows moves in
  // whole, in the order built above.
  return FieldTable<IXMLTMDFe>({NewMDFeDocument, LoadMDFeDocument}, std::move(rows));
}

}  // namespace mdfe::editor::orquelin
