// What every event builder shows, headless, as one typed suite: each
// program's test instantiates it with a description of the program.
//
//   struct TolventaProgram {
//     using Form = tolventa::TForm1;
//     static constexpr const char* kFolder = "tolventa";     // events/tolventa/tests/data
//     static constexpr const char* kRoot = "evCancMDFe";     // the document's root element
//     static constexpr const char* kTitle = "Evento de Cancelamento de MDF-e";
//     static constexpr const char* kSuffix = "-CancelarMDFeEnvio.xml";
//     static constexpr bool kNotaFiscalTexts = true;         // the save lines' variant
//     static constexpr bool kXmlDialogAtHome = true;         // the save dialog's filter and folder
//     static std::vector<const FieldTableView*> Tables(const Form& f) { return {&f.Table()}; }
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Tolventa, EventProgramTest, TolventaProgram);
//
// The data folder holds the golden files: default-grids-<root>.xml (what the
// default grids build), every-cell-distinct-<root>.xml and
// every-cell-distinct-grids.txt (FillEveryCellDistinct built, then opened
// again), foreign-<root>.xml (a document written elsewhere) and
// foreign-grids.txt (the grids it opens into).
//
// Include this header in one source file of a test program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/template/field_table_check.h"
#include "editor/template/testing/scripted_form_port.h"
#include "events/testing/event_test_support.h"
#include "testsupport/files.h"

namespace mdfe::editor::events::testing {

template <class Program>
class EventProgramTest : public ::testing::Test {
protected:
  using Form = typename Program::Form;

  void SetUp() override { form_.AttachPort(&port_); }

  std::filesystem::path At(const std::string& name) const { return home_.Path() / name; }
  // The save button to a file of the temporary home; the bytes written.
  std::string Save(const std::string& name) {
    port_.AnswerSave(At(name));
    form_.Click("Button11");
    return mdfe::testsupport::ReadFile(At(name));
  }
  void Open(const std::filesystem::path& file) {
    port_.AnswerOpen(file);
    form_.Click("Button12");
  }
  std::string Root() const { return Program::kRoot; }
  const TitleLines lines_ = LinesOf(Program::kTitle);
  const std::string saveSuccess_ = Program::kNotaFiscalTexts ? " - Arquivo de Nota Fiscal Eletronica ("
                                                              : " - Arquivo de Manifesto Eletrônico de Documento Fiscal (";
  const std::string saveFailure_ = std::string(kNow) + (Program::kNotaFiscalTexts
                                                            ? " - Erro ao tentar Salvar Nota Fiscal Eletronica!"
                                                            : " - Erro ao tentar Salvar o Manifesto Eletrônico de Documento Fiscal!");

  TemporaryHome home_;
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  editor::testing::ScriptedFormPort port_;
  Form form_;
};

TYPED_TEST_SUITE_P(EventProgramTest);

TYPED_TEST_P(EventProgramTest, DefaultGridsBuildTheExpectedDocument) {
  this->form_.Click("Button10");
  ASSERT_EQ(this->form_.LogLines().back(), this->lines_.built);
  ASSERT_TRUE(this->form_.CurrentDocument());
  const std::string saved = this->Save("padrao.xml");
  EXPECT_TRUE(MatchesGolden(saved, TypeParam::kFolder, "default-grids-" + this->Root() + ".xml"));
  EXPECT_EQ(this->form_.LogLines().back(),
            std::string(kNow) + this->saveSuccess_ + this->At("padrao.xml").string() + ") salvo com sucesso!");
  EXPECT_EQ(this->form_.CurrentPage(), 0);
  EXPECT_EQ(this->form_.MemoText(), saved);
  EXPECT_EQ(this->form_.BrowserPath(), this->At("padrao.xml"));
}

TYPED_TEST_P(EventProgramTest, SaveProposesTheNameAndTheDialogOfTheProgram) {
  this->form_.Click("Button10");
  this->Save("salvo.xml");
  ASSERT_EQ(this->port_.SaveRequests().size(), 1u);
  const FileDialogRequest& request = this->port_.SaveRequests()[0];
  // Day, month, weekday, time: no year.
  EXPECT_EQ(request.proposedName, std::string("1412segunda-feira153045") + TypeParam::kSuffix);
  if (TypeParam::kXmlDialogAtHome) {
    EXPECT_EQ(request.options.filter, "Arquivos XML (*.xml)|*.xml");
    EXPECT_EQ(request.options.defaultExtension, ".xml");
    EXPECT_EQ(request.options.startFolder, this->home_.Path().string());
  } else {
    EXPECT_EQ(request.options.filter, "");
    EXPECT_EQ(request.options.defaultExtension, "");
    EXPECT_EQ(request.options.startFolder, "");
  }
}

TYPED_TEST_P(EventProgramTest, SaveWithoutADocumentAndACancelledSave) {
  EXPECT_EQ(this->Save("nada.xml"), "");
  EXPECT_EQ(this->form_.LogLines().back(), this->saveFailure_);
  EXPECT_FALSE(std::filesystem::exists(this->At("nada.xml")));
  this->form_.Click("Button10");
  this->form_.ShowPage(1);
  this->port_.AnswerSave(std::nullopt);
  this->form_.Click("Button11");
  EXPECT_EQ(this->form_.LogLines().size(), 2u);
  EXPECT_EQ(this->form_.CurrentPage(), 1);
}

TYPED_TEST_P(EventProgramTest, EveryCellDistinctBuildsAndOpensTheGoldenDocument) {
  FillEveryCellDistinct(this->form_, TypeParam::Tables(this->form_));
  this->form_.Click("Button10");
  ASSERT_EQ(this->form_.LogLines().back(), this->lines_.built);
  EXPECT_TRUE(MatchesGolden(this->Save("distinto.xml"), TypeParam::kFolder, "every-cell-distinct-" + this->Root() + ".xml"));
  this->form_.Click("Button14");  // every cell "0": what "Abrir" does not fill shows it
  EXPECT_EQ(this->form_.CurrentPage(), 1);
  this->Open(this->At("distinto.xml"));
  ASSERT_EQ(this->form_.LogLines().back(), this->lines_.loaded);
  EXPECT_TRUE(MatchesGolden(GridsText(this->form_), TypeParam::kFolder, "every-cell-distinct-grids.txt"));
}

// "Abrir" never changes the document it reads, and the grids it fills build
// the same document again.
TYPED_TEST_P(EventProgramTest, OpenOfTheSavedFileRefillsTheGridsAndChangesNothing) {
  this->form_.Click("Button10");
  const std::string saved = this->Save("aberto.xml");
  this->form_.Click("Button14");
  this->Open(this->At("aberto.xml"));
  EXPECT_EQ(this->form_.LogLines().back(), this->lines_.loaded);
  EXPECT_EQ(this->form_.NomeArquivo(), this->At("aberto.xml"));
  EXPECT_EQ(this->form_.BrowserPath(), this->At("aberto.xml"));
  EXPECT_EQ(this->form_.CurrentPage(), 0);
  EXPECT_EQ(this->Save("reaberto.xml"), saved);
  this->form_.Click("Button10");
  ASSERT_EQ(this->form_.LogLines().back(), this->lines_.built);
  EXPECT_EQ(this->Save("refeito.xml"), saved);
  // No row was added to a grid.
  const typename TypeParam::Form fresh;
  for (const ValueListGrid& grid : this->form_.Grids())
    EXPECT_EQ(grid.RowCount(), fresh.GridByName(grid.Name()).RowCount()) << grid.Name();
}

TYPED_TEST_P(EventProgramTest, OpenOfADocumentWrittenElsewhere) {
  const std::filesystem::path foreign = DataFolder(TypeParam::kFolder) / ("foreign-" + this->Root() + ".xml");
  this->form_.Click("Button14");
  this->Open(foreign);
  ASSERT_EQ(this->form_.LogLines().back(), this->lines_.loaded);
  EXPECT_TRUE(MatchesGolden(GridsText(this->form_), TypeParam::kFolder, "foreign-grids.txt"));
  // Saved again, it holds what it held: nothing added, nothing changed.
  EXPECT_EQ(ElementOutline(this->Save("estrangeiro.xml")), ElementOutline(mdfe::testsupport::ReadFile(foreign)));
}

TYPED_TEST_P(EventProgramTest, FilesThatDoNotOpenKeepThePreviousDocument) {
  this->form_.Click("Button10");
  const std::string current = this->Save("atual.xml");
  this->Open(this->At("atual.xml"));
  ASSERT_EQ(this->form_.LogLines().back(), this->lines_.loaded);
  const std::string grids = GridsText(this->form_);
  const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";
  struct Case {
    const char* name;
    std::string bytes;  // none: the file is missing
    bool exists = true;
  };
  const Case cases[] = {
      {"missing", "", false},
      {"empty", ""},
      {"malformed", "<" + this->Root() + " " + ns + "><descEvento>x</" + this->Root() + ">"},
      {"another root", "<eventoDesconhecido " + ns + " versao=\"3.00\"/>"},
      {"no namespace", "<" + this->Root() + "/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = this->At(std::string("falha-") + std::to_string(&c - cases) + ".xml");
    if (c.exists) mdfe::testsupport::WriteFile(file, c.bytes);
    const std::size_t before = this->form_.LogLines().size();
    const std::filesystem::path shown = this->form_.BrowserPath();
    this->Open(file);
    ASSERT_EQ(this->form_.LogLines().size(), before + 1);
    EXPECT_EQ(this->form_.LogLines().back(), this->lines_.loadFailed);
    EXPECT_EQ(this->form_.NomeArquivo(), this->At("atual.xml"));
    EXPECT_EQ(this->form_.BrowserPath(), shown);
    EXPECT_EQ(GridsText(this->form_), grids);
    EXPECT_EQ(this->Save("depois.xml"), current);
  }
  // A cancelled dialog does nothing at all.
  this->form_.ShowPage(1);
  const std::size_t before = this->form_.LogLines().size();
  this->port_.AnswerOpen(std::nullopt);
  this->form_.Click("Button12");
  EXPECT_EQ(this->form_.LogLines().size(), before);
  EXPECT_EQ(this->form_.CurrentPage(), 1);
  EXPECT_EQ(this->Save("depois.xml"), current);
}

TYPED_TEST_P(EventProgramTest, TablesPassThePropertyCheck) {
  EXPECT_EQ(FieldTableProblems(this->form_, TypeParam::Tables(this->form_)), std::vector<std::string>{});
}

REGISTER_TYPED_TEST_SUITE_P(EventProgramTest, DefaultGridsBuildTheExpectedDocument,
                            SaveProposesTheNameAndTheDialogOfTheProgram, SaveWithoutADocumentAndACancelledSave,
                            EveryCellDistinctBuildsAndOpensTheGoldenDocument,
                            OpenOfTheSavedFileRefillsTheGridsAndChangesNothing, OpenOfADocumentWrittenElsewhere,
                            FilesThatDoNotOpenKeepThePreviousDocument, TablesPassThePropertyCheck);

}  // namespace mdfe::editor::events::testing
