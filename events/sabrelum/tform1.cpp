/*
 * Builds Sabrelum's form from its window definition and a field table. The table binds descEvento
 * at the document's root and the driver's name and CPF under a condutor child.
 */
#include "events/sabrelum/tform1.h"

#include "events/sabrelum/sabrelum_definition.h"

namespace mdfe::editor::sabrelum {

namespace {

using namespace evIncCondutorMDFe_v300;

// condutor is made only when xNome or CPF holds something.
FieldTable<IXMLEvIncCondutorMDFe> SabrelumTable() {
  constexpr auto Doc = Start<IXMLEvIncCondutorMDFe>;
  // The cells bound through this path create condutor only when xNome or CPF holds something after
  // conversion. Otherwise the child is left out entirely.
  constexpr auto Condutor = Doc / CHILD(Condutor);
  return FieldTable<IXMLEvIncCondutorMDFe>(
      {NewEvIncCondutorMDFeDocument, LoadEvIncCondutorMDFeDocument},
      {Cell("ValueListEditor1", u"descEvento", C(17, kText), Doc, FIELD(DescEvento)),
       Cell("ValueListEditor2", u"xNome", C(60, kText), Condutor, FIELD(XNome)),
       Cell("ValueListEditor2", u"CPF", N(11, kDigits), Condutor, FIELD(CPF))});
}

}  // namespace

// The definition and the table are built again for each form.
TForm1::TForm1() : SingleDocumentForm(SabrelumDefinition(), SabrelumTable()) {}

}  // namespace mdfe::editor::sabrelum
