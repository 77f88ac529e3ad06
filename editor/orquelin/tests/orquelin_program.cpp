#include "editor/orquelin/tests/orquelin_program.h"

#include <memory>
#include <vector>

#include "editor/orquelin/tform1.h"
#include "editor/selvarin/selvarin_link.h"

namespace mdfe::editor::orquelin {

using editor::testsupport::ProgramDescription;

ProgramDescription OrquelinProgram() {
  ProgramDescription p;
  p.name = "orquelin";
  p.make = [] { return std::make_unique<TForm1>(SelvarinKeyFunctions()); };
  p.data = editor::testsupport::ProgramData("editor/orquelin");
  p.tables = [](const EditorForm& form) {
    return std::vector<const FieldTableView*>{&dynamic_cast<const TForm1&>(form).Table()};
  };
  // Some limits (infCpl, infAdFisco) are thousands of characters long.
  p.everyCell = editor::testsupport::CellValues::VeryLongByKind;
  // Unsigned, and with the road-modal part a file of its own, the manifest
  // cannot validate whatever its cells hold.
  p.schema = "mdfe_v3.00.xsd";
  p.defaultsRefusals = {
      "infModal': Missing child element(s). Expected is one of ( {*}*, * )",
      "MDFe': Missing child element(s). Expected is ( {http://www.w3.org/2000/09/xmldsig#}Signature )"};
  return p;
}

}  // namespace mdfe::editor::orquelin
