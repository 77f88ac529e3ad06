#include "events/tolventa/tform1.h"

#include "events/tolventa/tolventa_definition.h"

namespace mdfe::editor::tolventa {

namespace {

using namespace evCancMDFe_v300;

// The protocol number is typed as text, but the schema takes its fifteen
// digits only: its class keeps those.
FieldTable<IXMLEvCancMDFe> TolventaTable() {
  constexpr auto Doc = Start<IXMLEvCancMDFe>;
  constexpr const char* V77 = "ValueListEditor77";
  return FieldTable<IXMLEvCancMDFe>({NewEvCancMDFeDocument, LoadEvCancMDFeDocument},
                                    {Cell(V77, u"DescEvento", C(12, kText), Doc, FIELD(DescEvento)),
                                     Cell(V77, u"NProt", C(15, kDigits), Doc, FIELD(NProt)),
                                     Cell(V77, u"XJust", C(255, kText), Doc, FIELD(XJust))});
}

}  // namespace

TForm1::TForm1() : SingleDocumentForm(TolventaDefinition(), TolventaTable()) {}

}  // namespace mdfe::editor::tolventa
