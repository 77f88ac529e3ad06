#include "events/ospelvat/tform1.h"

#include "events/ospelvat/ospelvat_definition.h"

namespace mdfe::editor::ospelvat {

namespace {

using namespace evInclusaoDFeMDFe_v300;

// "1. Novo" gives the document one infDoc, whatever the grids hold. "Abrir"
// reads the first infDoc of the file when there is one and adds none: a
// document without infDoc shows its three cells empty.
FieldTable<IXMLEvIncDFeMDFe> OspelvatTable() {
  constexpr auto Doc = Start<IXMLEvIncDFeMDFe>;
  constexpr auto InfDoc = Doc / FIRST_ITEM(InfDoc);
  constexpr const char* V77 = "ValueListEditor77";
  constexpr const char* V1 = "ValueListEditor1";
  return FieldTable<IXMLEvIncDFeMDFe>({NewEvIncDFeMDFeDocument, LoadEvIncDFeMDFeDocument},
                                      {Cell(V77, u"DescEvento", C(13, kText), Doc, FIELD(DescEvento)),
                                       Cell(V77, u"NProt", N(15, kDigits), Doc, FIELD(NProt)),
                                       Cell(V77, u"cMunCarrega", N(7, kDigits), Doc, FIELD(CMunCarrega)),
                                       Cell(V77, u"xMunCarrega", C(60, kText), Doc, FIELD(XMunCarrega)),
                                       NewItem(InfDoc),
                                       Cell(V1, u"cMunDescarga", N(7, kDigits), InfDoc, FIELD(CMunDescarga)),
                                       Cell(V1, u"xMunDescarga", C(60, kText), InfDoc, FIELD(XMunDescarga)),
                                       Cell(V1, u"chNFe", N(44, kDigits), InfDoc, FIELD(ChNFe))});
}

}  // namespace

TForm1::TForm1() : SingleDocumentForm(OspelvatDefinition(), OspelvatTable()) {}

}  // namespace mdfe::editor::ospelvat
