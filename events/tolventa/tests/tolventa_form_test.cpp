// Tolventa headless: what every event builder does, the checks of its cells,
// and its default document against the published schema.
#include "events/tolventa/tform1.h"

#include <gtest/gtest.h>

#include <string>

#include "events/testing/event_program_tests.h"

namespace mdfe::editor::tolventa {

using namespace events::testing;

constexpr const char* kTitle = "Evento de Cancelamento de MDF-e";

struct TolventaProgram {
  using Form = TForm1;
  static constexpr const char* kFolder = "tolventa";
  static constexpr const char* kRoot = "evCancMDFe";
  static constexpr const char* kTitle = tolventa::kTitle;
  static constexpr const char* kSuffix = "-CancelarMDFeEnvio.xml";
  static constexpr bool kNotaFiscalTexts = true;
  static constexpr bool kXmlDialogAtHome = true;
  static std::vector<const FieldTableView*> Tables(const Form& form) { return {&form.Table()}; }
};

}  // namespace mdfe::editor::tolventa

namespace mdfe::editor::events::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Tolventa, EventProgramTest, tolventa::TolventaProgram);
}

namespace mdfe::editor::tolventa {
namespace {

class TolventaCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  TForm1 form_;
};

TEST_P(TolventaCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam(), kTitle); }

const std::string k300(300, 'j');

INSTANTIATE_TEST_SUITE_P(
    Cells, TolventaCells,
    ::testing::Values(
        EditedCell{"DescEventoCutTo12", "ValueListEditor77", u"DescEvento", "Cancelamento do MDF-e", "Cancelamento",
                   "1 descEvento=Cancelamento", ""},
        // Text, not a number: the protocol keeps its letters.
        EditedCell{"NProtKeepsLetters", "ValueListEditor77", u"NProt", " 1234ABC-90:12345678 ", "1234ABC-9012345",
                   "1 nProt=1234ABC-9012345", ""},
        EditedCell{"XJustLosesAccentsAndColon", "ValueListEditor77", u"XJust", "  Justificação: erro de digitação ",
                   "Justificacao erro de digitacao", "1 xJust=Justificacao erro de digitacao", ""},
        EditedCell{"XJustKeepsThePlainLetterOfEveryAccent", "ValueListEditor77", u"XJust", "Niño è Über ñ",
                   "Nino e Uber n", "1 xJust=Nino e Uber n", ""},
        EditedCell{"XJustCutTo255", "ValueListEditor77", u"XJust", k300, std::string(255, 'j'),
                   "1 xJust=" + std::string(255, 'j'), ""},
        EditedCell{"EmptyXJustWritesNoElement", "ValueListEditor77", u"XJust", "   ", "", "", "1 xJust="}),
    NameOf);

TEST(TolventaSchema, TheDefaultDocumentIsValid) {
  TemporaryHome home;
  TForm1 form;
  form.Click("Button10");
  ASSERT_TRUE(form.CurrentDocument());
  EXPECT_EQ(SchemaErrors(form.CurrentDocument()->OwnerDocument()->SaveToBytes(), "evCancMDFe_v3.00.xsd"),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace mdfe::editor::tolventa
