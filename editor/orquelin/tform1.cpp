/*
 * Builds the MDF-e main form over OrquelinDefinition, registers three button handlers by name, and
 * computes the access key. The constructor stores the key functions and a field table whose
 * callback sets DocRodo_ from BuildSampleRoadModal. Button7Click reads the key fields from
 * ValueListEditor3 and ValueListEditor4 and asks the library for the key, then for its check
 * digit. It writes both back into the Id and CDV cells.
 */
#include "editor/orquelin/tform1.h"

#include "editor/orquelin/home_files.h"
#include "editor/orquelin/orquelin_definition.h"
#include "model/fields/zero_fill.h"
#include "platform/locale/ptbr_profile.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::orquelin {

TForm1::TForm1(KeyFunctions keyFunctions)
    : DocumentForm(OrquelinDefinition()),
      keys_(keyFunctions),
      table_(OrquelinTable(*this, [this] { DocRodo_ = BuildSampleRoadModal(RoadModalFile()); })) {
  RegisterHandler("Button10Click", [this] { Button10Click(); });
  RegisterHandler("Button12Click", [this] { Button12Click(); });
  RegisterHandler("Button7Click", [this] { Button7Click(); });
}

void TForm1::Button7Click() {
  // cell reads a grid's value as UTF-8; filled first passes a ValueListEditor3 value through
  // fncZerosEsquerda with the given width.
  auto cell = [this](const char* grid, const char16_t* key) { return sv::U16ToUtf8(GridByName(grid).Value(key)); };
  auto filled = [this](const char16_t* key, std::size_t width) {
    return sv::U16ToUtf8(model::fncZerosEsquerda(GridByName("ValueListEditor3").Value(key), width));
  };
  // The date comes first: a cell that is no date and time stops here.
  const std::string aamm = platform::FormatDateTime("yymm", platform::StrToDateTime(cell("ValueListEditor3", u"DhEmi")));
  const std::string cMDF = filled(u"CMDF", 8);
  const std::string tpEmis = filled(u"TpEmis", 1);
  const std::string nMDF = filled(u"NMDF", 9);
  const std::string serie = filled(u"Serie", 3);
  const std::string mod = cell("ValueListEditor3", u"Mod_");
  const std::string cnpj = cell("ValueListEditor4", u"CNPJ");
  const std::string cUF = cell("ValueListEditor3", u"cUF");

  // The key must be in kKeyEdit before the next line, which reads it back from there to get its
  // check digit; false goes as the check-digit flag.
  SetEditText(kKeyEdit, CallGeraChave(keys_, cUF, aamm, cnpj, mod, serie, nMDF, tpEmis, cMDF, false));
  SetEditText(kDigitEdit, CallDVMDFe(keys_, EditText(kKeyEdit)));
  // The Id is "MDFe" followed by the key and then its digit; CDV gets the digit alone.
  GridByName("ValueListEditor2").SetValue(u"Id", sv::Utf8ToU16("MDFe" + EditText(kKeyEdit) + EditText(kDigitEdit)));
  GridByName("ValueListEditor3").SetValue(u"CDV", sv::Utf8ToU16(EditText(kDigitEdit)));
}

}  // namespace mdfe::editor::orquelin
