/*
 * Builds Rivostag's form from its window definition and a field table. The table maps the five
 * cells of ValueListEditor2 onto fields at the root of an evEncMDFe document, each through a
 * conversion that shapes the cell's text before it is written.
 */
#include "events/rivostag/tform1.h"

#include "events/rivostag/rivostag_definition.h"

namespace mdfe::editor::rivostag {

namespace {

using namespace evEncMDFe_v300;

// DtEnc is a date cell: "27/02/2013" and "2013-02-27" are both written
// "2013-02-27"; anything else fails "1. Novo".
FieldTable<IXMLEvEncMDFe> RivostagTable() {
  // Every cell binds at the root itself, so the saved outline holds only depth-1 lines such as "1
  // nProt=...".
  constexpr auto Doc = Start<IXMLEvEncMDFe>;
  constexpr const char* V2 = "ValueListEditor2";
  // The tests show the conversions. C(12, kText) drops accents and cuts to 12. N(15, kDigits)
  // keeps only digits. N(2, kText) on CUF still drops letters, so "SP 35" becomes "35".
  return FieldTable<IXMLEvEncMDFe>({NewEvEncMDFeDocument, LoadEvEncMDFeDocument},
                                   {Cell(V2, u"DescEvento", C(12, kText), Doc, FIELD(DescEvento)),
                                    Cell(V2, u"NProt", N(15, kDigits), Doc, FIELD(NProt)),
                                    DateCell(V2, u"DtEnc", Doc, FIELD(DtEnc)),
                                    Cell(V2, u"CUF", N(2, kText), Doc, FIELD(CUF)),
                                    Cell(V2, u"CMun", N(7, kDigits), Doc, FIELD(CMun))});
}

}  // namespace

TForm1::TForm1() : SingleDocumentForm(RivostagDefinition(), RivostagTable()) {}

}  // namespace mdfe::editor::rivostag
