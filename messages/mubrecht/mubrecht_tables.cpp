/*
 * Binds Mubrecht's grid cells to the consSitMDFe request and the retConsSitMDFe response.
 * RequestTable pairs the New and Load routines with four request cells, and gives each cell a
 * width and a kind. ResponseTable takes its routines from the caller, so tests can supply a New
 * routine. It shows the response header, the protocol's version and the first event's version as
 * they are typed. The nine InfProt cells are passed separately from the bound cells.
 */
#include "messages/mubrecht/mubrecht_tables.h"

namespace mdfe::editor::mubrecht {

// The widths match the cuts the cell tests expect: TpAmb '12345' becomes '1234', XServ keeps nine
// characters and ChMDFe keeps 44 digits.
FieldTable<Request> RequestTable() {
  using namespace consSitMDFe_v300;
  constexpr auto Cons = Start<Request>;
  return FieldTable<Request>({NewConsSitMDFeDocument, LoadConsSitMDFeDocument},
                             {
                                 Cell("ValueListEditor1", u"Versao", N(4, kDecimal), Cons, FIELD(Versao)),
                                 Cell("ValueListEditor1", u"TpAmb", N(4, kText), Cons, FIELD(TpAmb)),
                                 Cell("ValueListEditor1", u"XServ", C(9, kText), Cons, FIELD(XServ)),
                                 Cell("ValueListEditor1", u"ChMDFe", N(44, kDigits), Cons, FIELD(ChMDFe)),
                             });
}

namespace {

// The protocol's content is not bound here: the InfProt grid is shown only.
std::vector<CellName> InfProtCells() {
  std::vector<CellName> cells;
  for (const char16_t* key :
       {u"Id", u"TpAmb", u"VerAplic", u"ChMDFe", u"DhRecbto", u"NProt", u"DigVal", u"CStat", u"XMotivo"})
    cells.push_back({"ValueListEditor4", key});
  return cells;
}

}  // namespace

// The default routines leave New empty, so the form can only load a response. The tests pass a New
// routine here so the table can be checked.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  constexpr auto Ret = Start<Response>;
  // A response without events (or a rejected query) shows an empty event version.
  constexpr auto Event = Ret / FIRST_ITEM(ProcEventoMDFe);
  // The last argument lists the InfProt cell names apart from the bound cells, so no field stands
  // behind them.
  return FieldTable<Response>(std::move(routines),
                              {
                                  Cell("ValueListEditor2", u"Versao", AsTyped, Ret, FIELD(Versao)),
                                  Cell("ValueListEditor2", u"TpAmb", AsTyped, Ret, FIELD(TpAmb)),
                                  Cell("ValueListEditor2", u"VerAplic", AsTyped, Ret, FIELD(VerAplic)),
                                  Cell("ValueListEditor2", u"CStat", AsTyped, Ret, FIELD(CStat)),
                                  Cell("ValueListEditor2", u"XMotivo", AsTyped, Ret, FIELD(XMotivo)),
                                  Cell("ValueListEditor2", u"CUF", AsTyped, Ret, FIELD(CUF)),
                                  Cell("ValueListEditor3", u"Versao", AsTyped, Ret / CHILD(ProtMDFe), FIELD(Versao)),
                                  NewItem(Event),
                                  Cell("ValueListEditor5", u"Versao", AsTyped, Event, FIELD(Versao)),
                              },
                              InfProtCells());
}

}  // namespace mdfe::editor::mubrecht
