// Every program with a "1. Novo", in one table. "Abrir" fills every cell
// that "1. Novo" writes from: opened in a fresh window, the document its
// every-cell grids build is built again, element for element. And a
// document without the optional lists and groups opens into cells from
// which "1. Novo" writes none of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "documents/bastiom/tform1.h"
#include "documents/dulmerak/tform1.h"
#include "documents/jastrovu/tform1.h"
#include "documents/nelquorn/tform1.h"
#include "documents/ulbrasko/tform1.h"
#include "editor/orquelin/tform1.h"
#include "editor/template/testsupport/every_cell.h"
#include "editor/template/testsupport/golden_file.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "editor/template/testsupport/temporary_home.h"
#include "editor/template/testsupport/test_time.h"
#include "events/gavolind/tform1.h"
#include "events/hirmsela/tform1.h"
#include "events/ospelvat/tform1.h"
#include "events/rivostag/tform1.h"
#include "events/sabrelum/tform1.h"
#include "events/tolventa/tform1.h"
#include "messages/fenstrau/tform1.h"
#include "messages/korvalem/tform1.h"
#include "messages/lisprand/tform1.h"
#include "messages/mubrecht/tform1.h"
#include "messages/pruvinel/tform1.h"
#include "messages/quatremb/tform1.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"
#include "xmlsig/testsupport/xml_test_helpers.h"

namespace mdfe::editor::programs {
namespace {

namespace fs = std::filesystem;
using sv::test::ElementOutline;

struct Program {
  const char* name;  // the case's name, and its folder under tests/data
  std::unique_ptr<EditorForm> (*make)();
  // The table of the document "1. Novo" builds.
  std::function<const FieldTableView&(const EditorForm&)> table;
  // Whether the folder holds without-optional.xml, a document without the
  // optional lists and groups of the table, and without-optional-new.xml,
  // what "1. Novo" writes after "Abrir" of it.
  bool optionalParts = false;
};

void PrintTo(const Program& program, std::ostream* os) { *os << program.name; }

template <class Form>
Program Of(const char* name, std::unique_ptr<EditorForm> (*make)(), bool optionalParts = false) {
  return {name, make,
          [](const EditorForm& form) -> const FieldTableView& { return dynamic_cast<const Form&>(form).Table(); },
          optionalParts};
}

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = {
      Of<orquelin::TForm1>("orquelin", orquelin::MakeOrquelinForm, true),
      Of<bastiom::TForm1>("bastiom", bastiom::MakeBastiomForm, true),
      Of<dulmerak::TForm1>("dulmerak", dulmerak::MakeDulmerakForm, true),
      Of<jastrovu::TForm1>("jastrovu", jastrovu::MakeJastrovuForm, true),
      Of<nelquorn::TForm1>("nelquorn", nelquorn::MakeNelquornForm),
      Of<ulbrasko::TForm1>("ulbrasko", ulbrasko::MakeUlbraskoForm),
      Of<fenstrau::TForm1>("fenstrau", fenstrau::MakeFenstrauForm),
      Of<korvalem::TForm1>("korvalem", korvalem::MakeKorvalemForm),
      Of<lisprand::TForm1>("lisprand", lisprand::MakeLisprandForm),
      Of<mubrecht::TForm1>("mubrecht", mubrecht::MakeMubrechtForm),
      Of<pruvinel::TForm1>("pruvinel", pruvinel::MakePruvinelForm),
      Of<quatremb::TForm1>("quatremb", quatremb::MakeQuatrembForm),
      Of<gavolind::TForm1>("gavolind", gavolind::MakeGavolindForm),
      Of<hirmsela::TForm1>("hirmsela", hirmsela::MakeHirmselaForm, true),
      Of<ospelvat::TForm1>("ospelvat", ospelvat::MakeOspelvatForm),
      Of<rivostag::TForm1>("rivostag", rivostag::MakeRivostagForm),
      Of<sabrelum::TForm1>("sabrelum", sabrelum::MakeSabrelumForm),
      Of<tolventa::TForm1>("tolventa", tolventa::MakeTolventaForm),
  };
  return programs;
}

std::vector<Program> ProgramsWithOptionalParts() {
  std::vector<Program> some;
  for (const Program& program : Programs())
    if (program.optionalParts) some.push_back(program);
  return some;
}

std::string Name(const ::testing::TestParamInfo<Program>& info) { return info.param.name; }

fs::path DataFile(const Program& program, const std::string& name) {
  return mdfe::testsupport::SourceFolder() / "programs/tests/data" / program.name / name;
}

class ProgramRoundTrip : public ::testing::TestWithParam<Program> {
protected:
  std::unique_ptr<EditorForm> FreshForm() {
    std::unique_ptr<EditorForm> form = GetParam().make();
    form->AttachPort(&port_);
    return form;
  }
  // "1. Novo", which must succeed, then "2. Salvar" into the home folder: the bytes written.
  std::string NewAndSave(EditorForm& form, const std::string& name) {
    form.Click("Button10");
    EXPECT_TRUE(form.LogLines().back().ends_with(" criado")) << form.LogLines().back();
    port_.AnswerSave(Home() / name);
    form.Click("Button11");
    return mdfe::testsupport::ReadFile(Home() / name);
  }
  // "Abrir", which must succeed.
  void Open(EditorForm& form, const fs::path& file) {
    port_.AnswerOpen(file);
    form.Click("Button12");
    EXPECT_EQ(form.LogLines().back().substr(form.LogLines().back().find(" - ")),
              " - Arquivo de " + form.TituloDocumento() + " carregado com sucesso!");
  }
  const fs::path& Home() const { return home_.Path(); }

private:
  editor::testsupport::TemporaryHome home_;
  editor::testsupport::TestClock clock_;
  editor::testsupport::ScriptedFormPort port_;
};

// The document is its own result: its checked cells hold what their checks
// left, its dates what their conversion wrote, its computed parts (the
// MDF-e's QR-code URL) what "1. Novo" computes, of each choice the first
// alternative only. A row that "Abrir" does not fill keeps the fresh
// window's default and changes the document built again.
TEST_P(ProgramRoundTrip, NewAfterOpenWritesTheDocumentOpened) {
  const std::unique_ptr<EditorForm> filled = FreshForm();
  FillEveryCell(*filled, editor::testsupport::CellValues::ShortWithMarkupByKind, {&GetParam().table(*filled)});
  const std::string built = NewAndSave(*filled, "every-cell.xml");

  const std::unique_ptr<EditorForm> fresh = FreshForm();
  Open(*fresh, Home() / "every-cell.xml");
  EXPECT_EQ(ElementOutline(NewAndSave(*fresh, "again.xml")), ElementOutline(built));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramRoundTrip, ::testing::ValuesIn(Programs()), Name);

class ProgramWithOptionalParts : public ProgramRoundTrip {};

// A document without the optional lists and groups of the program's table
// saves back without them: their cells open empty, and no item none of
// whose cells holds a value is written.
TEST_P(ProgramWithOptionalParts, NewAfterOpenOfADocumentWithoutThemWritesNone) {
  const Program& program = GetParam();
  const std::unique_ptr<EditorForm> form = FreshForm();
  Open(*form, DataFile(program, "without-optional.xml"));
  const std::string written = NewAndSave(*form, "written.xml");
  EXPECT_TRUE(editor::testsupport::MatchesGolden(written, DataFile(program, "without-optional-new.xml"), program.name));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramWithOptionalParts, ::testing::ValuesIn(ProgramsWithOptionalParts()), Name);

}  // namespace
}  // namespace mdfe::editor::programs
