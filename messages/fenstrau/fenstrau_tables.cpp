/*
 * Builds the receipt query's two field tables, each a list of cells that ties one grid row to an
 * element reached by a path from the document root. The request table carries both the New and the
 * Load routine of consReciMDFe. The response table takes its routines from the caller, and the
 * header's default gives it only a loader. Every grid name and row key must match
 * FenstrauDefinition.
 */
#include "messages/fenstrau/fenstrau_tables.h"

namespace mdfe::editor::fenstrau {

FieldTable<Request> RequestTable() {
  using namespace consReciMDFe_v300;
  constexpr auto Cons = Start<Request>;
  // "1. Novo" writes the cells as they stand, unchecked; "Abrir" fills every
  // cell with the document's value.
  return FieldTable<Request>({NewConsReciMDFeDocument, LoadConsReciMDFeDocument},
                             {
                                 Cell("ValueListEditor77", u"Versao", AsTyped, Cons, FIELD(Versao)),
                                 Cell("ValueListEditor77", u"TpAmb", AsTyped, Cons, FIELD(TpAmb)),
                                 Cell("ValueListEditor77", u"NRec", AsTyped, Cons, FIELD(NRec)),
                             });
}

// The routines are moved into the table; the tests pass a New routine as well so that the property
// check can build a response.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  constexpr auto Ret = Start<Response>;
  // The paths nest: InfProt and InfFisco are children of protMDFe, so their cells reach an element
  // through Ret and then ProtMDFe. Versao is bound twice, on the root and on protMDFe, and only
  // the grid name (ValueListEditor1 or ValueListEditor2) tells the two rows apart.
  constexpr auto Prot = Ret / CHILD(ProtMDFe);
  constexpr auto InfProt = Prot / CHILD(InfProt);
  constexpr auto InfFisco = Prot / CHILD(InfFisco);
  // A rejected receipt has no protMDFe: its cells read as empty.
  return FieldTable<Response>(std::move(routines),
                              {
                                  Cell("ValueListEditor1", u"Versao", AsTyped, Ret, FIELD(Versao)),
                                  Cell("ValueListEditor1", u"TpAmb", AsTyped, Ret, FIELD(TpAmb)),
                                  Cell("ValueListEditor1", u"VerAplic", AsTyped, Ret, FIELD(VerAplic)),
                                  Cell("ValueListEditor1", u"NRec", AsTyped, Ret, FIELD(NRec)),
                                  Cell("ValueListEditor1", u"CStat", AsTyped, Ret, FIELD(CStat)),
                                  Cell("ValueListEditor1", u"XMotivo", AsTyped, Ret, FIELD(XMotivo)),
                                  Cell("ValueListEditor1", u"CUF", AsTyped, Ret, FIELD(CUF)),
                                  Cell("ValueListEditor2", u"Versao", AsTyped, Prot, FIELD(Versao)),
                                  Cell("ValueListEditor3", u"Id", AsTyped, InfProt, FIELD(Id)),
                                  Cell("ValueListEditor3", u"TpAmb", AsTyped, InfProt, FIELD(TpAmb)),
                                  Cell("ValueListEditor3", u"VerAplic", AsTyped, InfProt, FIELD(VerAplic)),
                                  Cell("ValueListEditor3", u"ChMDFe", AsTyped, InfProt, FIELD(ChMDFe)),
                                  Cell("ValueListEditor3", u"DhRecbto", AsTyped, InfProt, FIELD(DhRecbto)),
                                  Cell("ValueListEditor3", u"NProt", AsTyped, InfProt, FIELD(NProt)),
                                  Cell("ValueListEditor3", u"DigVal", AsTyped, InfProt, FIELD(DigVal)),
                                  Cell("ValueListEditor3", u"CStat", AsTyped, InfProt, FIELD(CStat)),
                                  Cell("ValueListEditor3", u"XMotivo", AsTyped, InfProt, FIELD(XMotivo)),
                                  Cell("ValueListEditor4", u"CMsg", AsTyped, InfFisco, FIELD(CMsg)),
                                  Cell("ValueListEditor4", u"XMsg", AsTyped, InfFisco, FIELD(XMsg)),
                              });
}

}  // namespace mdfe::editor::fenstrau
