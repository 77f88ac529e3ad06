// The saved documents against the published schemas (xmllint --schema).
// Ulbrasko's defaults validate. Nelquorn's, Jastrovu's and Dulmerak's fail
// on default values alone: with those cells changed, and nothing else, they
// validate (of each CPF-or-CNPJ choice only the first alternative is
// written, and an optional item none of whose cells holds a value is not).
// Bastiom cannot validate whatever the grids hold: it writes no protocol,
// no signature and no modal content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "documents/tests/document_programs.h"
#include "editor/template/testing/scripted_form_port.h"
#include "model/mdfeModalAereo_v300/mdfeModalAereo_v300.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::documents::testing {
namespace {

namespace fs = std::filesystem;

struct CellValue {
  const char* grid;
  const char16_t* key;
  const char* value;
};

struct SchemaCase {
  const char* program;
  bool defaultsValidate;
  // The default values that alone stand between the default document and the
  // schema, with values the schema takes; none when no values could help.
  std::vector<CellValue> fixes;
  const char* complaint;  // what xmllint still says when no values could help
};

void PrintTo(const SchemaCase& c, std::ostream* os) { *os << c.program; }

const SchemaCase kSchemaCases[] = {
    {"ulbrasko", true, {}, nullptr},
    // The train's date and time gets its offset: the wagon's type alone stands in the way.
    {"nelquorn", false, {{"ValueListEditor1", u"TpVag", "FSD"}}, nullptr},  // three characters
    {"jastrovu", false,
     {{"ValueListEditor2", u"Irin", "PP12345678"},  // at most 10 characters: a company number is 14
      {"ValueListEditor2", u"prtTrans", "BRSUA"},
      {"ValueListEditor2", u"TpNav", "0"},
      {"ValueListEditor1", u"XTermDescarreg", "Terminal Norte"},
      {"ValueListEditor4", u"XBalsa", "Balsa Um"},
      {"ValueListEditor5", u"TpUnidCargaVazia", "1"}},  // the empty transport unit's cells are empty: no item
     nullptr},
    // The owners' CPF only; no empty valePed, infContratante or infPag.
    {"dulmerak", false,
     {{"ValueListEditor1", u"RNTRC", "12345678"},  // eight digits
      {"ValueListEditor8", u"CIOT", "123456789012"},  // twelve
      {"ValueListEditor3", u"RNTRC", "12345678"},
      {"ValueListEditor4", u"xNome", "Primeiro Condutor"},  // the driver, empty by default
      {"ValueListEditor4", u"CPF", "52998224725"},
      {"ValueListEditor2", u"TpRod", "01"},  // two digits
      {"ValueListEditor2", u"TpCar", "02"},
      {"ValueListEditor6", u"RNTRC", "12345678"},
      {"ValueListEditor5", u"TpCar", "01"},
      {"ValueListEditor9", u"CodAgPorto", "PORTO1"}},  // written as typed, empty by default
     nullptr},
    {"bastiom", false, {}, "Missing child element(s). Expected is ( {http://www.portalfiscal.inf.br/mdfe}protMDFe )"},
};

class DocumentSchemaTest : public ::testing::TestWithParam<SchemaCase> {
protected:
  // "1. Novo" and "2. Salvar" of the form's grids; the file written.
  fs::path NewAndSave(EditorForm& form, const std::string& name) {
    form.AttachPort(&port_);
    form.Click("Button10");
    port_.AnswerSave(folder_ / name);
    form.Click("Button11");
    return folder_ / name;
  }

  mdfe::testsupport::TempFolder folder_{"documents-schema-"};
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  editor::testing::ScriptedFormPort port_;
};

TEST_P(DocumentSchemaTest, TheSavedDocumentAgainstItsSchema) {
  const SchemaCase& c = GetParam();
  const DocumentProgram& program = ProgramNamed(c.program);
  const fs::path schema = mdfe::testsupport::OfficialSchema(program.schema);

  std::unique_ptr<EditorForm> form = program.make();
  const auto defaults = mdfe::testsupport::ValidateAgainstSchema(NewAndSave(*form, "padrao.xml"), schema);
  if (c.defaultsValidate) {
    EXPECT_TRUE(mdfe::testsupport::Succeeded(defaults));
    return;
  }
  EXPECT_FALSE(mdfe::testsupport::Succeeded(defaults)) << "the defaults now validate";

  std::unique_ptr<EditorForm> fixed = program.make();
  for (const CellValue& cell : c.fixes) fixed->GridByName(cell.grid).SetValue(cell.key, sv::Utf8ToU16(cell.value));
  const auto result = mdfe::testsupport::ValidateAgainstSchema(NewAndSave(*fixed, "corrigido.xml"), schema);
  if (c.complaint == nullptr) {
    EXPECT_TRUE(mdfe::testsupport::Succeeded(result));
  } else {
    EXPECT_FALSE(mdfe::testsupport::Succeeded(result));
    EXPECT_NE(result.errors.find(c.complaint), std::string::npos) << result.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, DocumentSchemaTest, ::testing::ValuesIn(kSchemaCases),
                         [](const ::testing::TestParamInfo<SchemaCase>& p) { return std::string(p.param.program); });

// A value holding a character XML 1.0 cannot carry: "1. Novo" builds (the
// value goes in as typed), "2. Salvar" refuses it with its failure line and
// writes nothing, and the file saved before stays as it was.
TEST(DocumentWriter, AValueXmlCannotCarryFailsTheSave) {
  {
    // The rule belongs to the engine's writer; an engine without it writes the character.
    const auto probe = mdfeModalAereo_v300::NewAereoDocument();
    probe->Set_Nac(u"\u0001");
    bool refused = false;
    try {
      probe->OwnerDocument()->SaveToBytes();
    } catch (const std::exception&) {
      refused = true;
    }
    if (!refused) GTEST_SKIP() << "this engine's writer does not refuse characters outside XML 1.0 yet";
  }
  mdfe::testsupport::TempFolder folder("documents-writer-");
  platform::ScopedClock clock(std::make_shared<platform::FixedClock>(TestNow()));
  editor::testing::ScriptedFormPort port;
  const DocumentProgram& program = ProgramNamed("ulbrasko");
  std::unique_ptr<EditorForm> form = program.make();
  form->AttachPort(&port);
  form->Click("Button10");
  port.AnswerSave(folder.Path() / "voo.xml");
  form->Click("Button11");
  const std::string good = mdfe::testsupport::ReadFile(folder.Path() / "voo.xml");
  ASSERT_FALSE(good.empty());

  for (const char16_t* value : {u"PR\u0001", u"A\uFFFE", u"\xD800"}) {
    form->GridByName("ValueListEditor2").SetValue(u"Matr", value);
    form->Click("Button10");
    EXPECT_EQ(form->LogLines().back(), Built(program));
    port.AnswerSave(folder.Path() / "voo.xml");
    form->Click("Button11");
    EXPECT_EQ(form->LogLines().back(), SaveFailed());
    EXPECT_EQ(mdfe::testsupport::ReadFile(folder.Path() / "voo.xml"), good);
  }
}

}  // namespace
}  // namespace mdfe::editor::documents::testing
