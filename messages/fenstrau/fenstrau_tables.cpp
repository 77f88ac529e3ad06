#include "messages/fenstrau/fenstrau_tables.h"

namespace mdfe::editor::fenstrau {

FieldTable<Request> RequestTable() {
  using namespace consReciMDFe_v300;
  constexpr auto Cons = Start<Request>;
  // "1. Novo" writes the cells as they stand, unchecked; "Abrir" fills every
  // cell with the document's value.
  return FieldTable<Request>({NewConsReciMDFeDocument, LoadConsReciMDFeDocument},
                             {
                                 Cell("ValueListEditor77", u"Versao", AsTyped, Cons, FIELD(Versao), Reads),
                                 Cell("ValueListEditor77", u"TpAmb", AsTyped, Cons, FIELD(TpAmb), Reads),
                                 Cell("ValueListEditor77", u"NRec", AsTyped, Cons, FIELD(NRec), Reads),
                             });
}

FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  constexpr auto Ret = Start<Response>;
  constexpr auto Prot = Ret / CHILD(ProtMDFe);
  constexpr auto InfProt = Prot / CHILD(InfProt);
  constexpr auto InfFisco = Prot / CHILD(InfFisco);
  // A rejected receipt has no protMDFe: its cells read as empty.
  return FieldTable<Response>(std::move(routines),
                              {
                                  Cell("ValueListEditor1", u"Versao", AsTyped, Ret, FIELD(Versao), Reads),
                                  Cell("ValueListEditor1", u"TpAmb", AsTyped, Ret, FIELD(TpAmb), Reads),
                                  Cell("ValueListEditor1", u"VerAplic", AsTyped, Ret, FIELD(VerAplic), Reads),
                                  Cell("ValueListEditor1", u"NRec", AsTyped, Ret, FIELD(NRec), Reads),
                                  Cell("ValueListEditor1", u"CStat", AsTyped, Ret, FIELD(CStat), Reads),
                                  Cell("ValueListEditor1", u"XMotivo", AsTyped, Ret, FIELD(XMotivo), Reads),
                                  Cell("ValueListEditor1", u"CUF", AsTyped, Ret, FIELD(CUF), Reads),
                                  Cell("ValueListEditor2", u"Versao", AsTyped, Prot, FIELD(Versao), Reads),
                                  Cell("ValueListEditor3", u"Id", AsTyped, InfProt, FIELD(Id), Reads),
                                  Cell("ValueListEditor3", u"TpAmb", AsTyped, InfProt, FIELD(TpAmb), Reads),
                                  Cell("ValueListEditor3", u"VerAplic", AsTyped, InfProt, FIELD(VerAplic), Reads),
                                  Cell("ValueListEditor3", u"ChMDFe", AsTyped, InfProt, FIELD(ChMDFe), Reads),
                                  Cell("ValueListEditor3", u"DhRecbto", AsTyped, InfProt, FIELD(DhRecbto), Reads),
                                  Cell("ValueListEditor3", u"NProt", AsTyped, InfProt, FIELD(NProt), Reads),
                                  Cell("ValueListEditor3", u"DigVal", AsTyped, InfProt, FIELD(DigVal), Reads),
                                  Cell("ValueListEditor3", u"CStat", AsTyped, InfProt, FIELD(CStat), Reads),
                                  Cell("ValueListEditor3", u"XMotivo", AsTyped, InfProt, FIELD(XMotivo), Reads),
                                  Cell("ValueListEditor4", u"CMsg", AsTyped, InfFisco, FIELD(CMsg), Reads),
                                  Cell("ValueListEditor4", u"XMsg", AsTyped, InfFisco, FIELD(XMsg), Reads),
                              });
}

}  // namespace mdfe::editor::fenstrau
