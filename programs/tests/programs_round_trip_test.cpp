// Every program with a "1. Novo", in one table. "Abrir" fills every cell
// that "1. Novo" writes from: opened in a fresh window, the document its
// every-cell grids build is built again, element for element. A document
// without the optional lists and groups opens into cells from which
// "1. Novo" writes none of them. And a document the published schema takes,
// without the optional elements its cells write as typed, stays one the
// schema takes: an empty cell writes no element the opened document did not
// hold.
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
#include "editor/template/testsupport/schema_errors.h"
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
  // The published schema of the document, when the folder holds
  // valid-without-optional-elements.xml: a document written elsewhere that
  // the schema takes, holding none of the optional elements the table
  // writes as typed. What xmllint says of what "1. Novo" writes after
  // "Abrir" of it (a part of each error, in order: only what no grid holds),
  // and the line "1. Novo" logs after its success line, after the date and
  // time ("" for none).
  const char* schema = nullptr;
  std::vector<std::string> refusalsAfterNew = {};
  std::string leftOutLine = "";
};

void PrintTo(const Program& program, std::ostream* os) { *os << program.name; }

template <class Form>
Program Of(const char* name, std::unique_ptr<EditorForm> (*make)(), bool optionalParts = false) {
  return {name, make,
          [](const EditorForm& form) -> const FieldTableView& { return dynamic_cast<const Form&>(form).Table(); },
          optionalParts};
}

Program WithValidDocument(Program program, const char* schema, std::vector<std::string> refusalsAfterNew = {},
                          std::string leftOutLine = "") {
  program.schema = schema;
  program.refusalsAfterNew = std::move(refusalsAfterNew);
  program.leftOutLine = std::move(leftOutLine);
  return program;
}

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = {
      Of<orquelin::TForm1>("orquelin", orquelin::MakeOrquelinForm, true),
      // No grid holds the modal part, the signature or the protocol.
      WithValidDocument(Of<bastiom::TForm1>("bastiom", bastiom::MakeBastiomForm, true), "procMDFe_v3.00.xsd",
                        {"infModal': Missing child element(s)",
                         "{http://www.w3.org/2000/09/xmldsig#}Signature )",
                         "Missing child element(s). Expected is ( {http://www.portalfiscal.inf.br/mdfe}protMDFe )"},
                        " - Do arquivo aberto, o documento gerado não traz: MDFe/infMDFe/infModal/rodo, "
                        "MDFe/Signature e protMDFe."),
      WithValidDocument(Of<dulmerak::TForm1>("dulmerak", dulmerak::MakeDulmerakForm, true),
                        "mdfeModalRodoviario_v3.00.xsd"),
      WithValidDocument(Of<jastrovu::TForm1>("jastrovu", jastrovu::MakeJastrovuForm, true),
                        "mdfeModalAquaviario_v3.00.xsd"),
      WithValidDocument(Of<nelquorn::TForm1>("nelquorn", nelquorn::MakeNelquornForm), "mdfeModalFerroviario_v3.00.xsd"),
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

std::vector<Program> ProgramsWithAValidDocument() {
  std::vector<Program> some;
  for (const Program& program : Programs())
    if (program.schema != nullptr) some.push_back(program);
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
  // "1. Novo", which must succeed, then "2. Salvar" into the home folder:
  // the bytes written. `notes`, when given, gets the lines "1. Novo" logged
  // after its success line, each after its date and time.
  std::string NewAndSave(EditorForm& form, const std::string& name, std::vector<std::string>* notes = nullptr) {
    const std::size_t before = form.LogLines().size();
    form.Click("Button10");
    EXPECT_GT(form.LogLines().size(), before);
    if (form.LogLines().size() <= before) return "";
    EXPECT_TRUE(form.LogLines()[before].ends_with(" criado")) << form.LogLines()[before];
    for (std::size_t i = before + 1; notes != nullptr && i < form.LogLines().size(); ++i)
      notes->push_back(form.LogLines()[i].substr(form.LogLines()[i].find(" - ")));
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

class ProgramWithAValidDocument : public ProgramRoundTrip {};

// Opened, then "1. Novo", "2. Salvar" and xmllint: the cells "Abrir" left
// empty write none of the optional elements the document did not hold, so
// the schema finds nothing new, and the log says what no grid holds.
TEST_P(ProgramWithAValidDocument, NewAfterOpenKeepsItValid) {
  const Program& program = GetParam();
  const fs::path file = DataFile(program, "valid-without-optional-elements.xml");
  ASSERT_EQ(editor::testsupport::SchemaErrors(mdfe::testsupport::ReadFile(file), program.schema),
            std::vector<std::string>{});
  const std::unique_ptr<EditorForm> form = FreshForm();
  Open(*form, file);
  std::vector<std::string> notes;
  const std::string written = NewAndSave(*form, "written.xml", &notes);
  EXPECT_EQ(notes, program.leftOutLine.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{program.leftOutLine});
  const std::vector<std::string> errors = editor::testsupport::SchemaErrors(written, program.schema);
  ASSERT_EQ(errors.size(), program.refusalsAfterNew.size()) << ::testing::PrintToString(errors) << written;
  for (std::size_t i = 0; i < errors.size(); ++i)
    EXPECT_NE(errors[i].find(program.refusalsAfterNew[i]), std::string::npos) << errors[i];
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramWithAValidDocument, ::testing::ValuesIn(ProgramsWithAValidDocument()), Name);

}  // namespace
}  // namespace mdfe::editor::programs
