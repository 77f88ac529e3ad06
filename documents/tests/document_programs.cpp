/*
 * Builds the table of the five document editors that the parameterized suites run over, plus the
 * helpers their cases share. Describe fills each entry's three factories from the form type and a
 * routines function: a plain form, a form whose New routine throws std::bad_alloc whenever a given
 * predicate answers true, and an accessor for the form's one field table. The log-line builders
 * prefix kNow, so they match only under a fixed clock at TestNow. DataFile needs MDFE_SOURCE_DIR
 * set, and ExpectGolden writes a differing text beside the test binary, which it finds through
 * /proc/self/exe.
 */
#include "documents/tests/document_programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "documents/bastiom/tform1.h"
#include "documents/dulmerak/tform1.h"
#include "documents/jastrovu/tform1.h"
#include "documents/nelquorn/tform1.h"
#include "documents/ulbrasko/tform1.h"
#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::documents::testing {

namespace fs = std::filesystem;

namespace {

// The program's form type, its routines and its texts.
template <class Form, class Routines>
DocumentProgram Describe(DocumentProgram p, Routines (*routines)()) {
  // Each call builds a fresh form through the form's default constructor.
  p.make = [] { return std::make_unique<Form>(); };
  // Each failing form starts from the program's real routines and replaces only newDocument. The
  // wrapper asks `fails` on every call, so a test can change the answer between clicks (false,
  // then true, as in AFailedNewKeepsThePreviousDocument).
  p.makeFailingNew = [routines](std::function<bool()> fails) {
    auto r = routines();
    r.newDocument = [real = r.newDocument, fails = std::move(fails)] {
      // The throw comes before the real routine runs, so a failing New builds nothing.
      if (fails()) throw std::bad_alloc();
      return real();
    };
    return std::make_unique<Form>(std::move(r));
  };
  // dynamic_cast to a reference throws std::bad_cast if the form was not made as this entry's
  // Form; each program exposes a single table.
  p.tables = [](const EditorForm& form) {
    return std::vector<const FieldTableView*>{&dynamic_cast<const Form&>(form).Table()};
  };
  return p;
}

// Roots of another modal unit, which each program's "Abrir" must refuse. Most programs get the
// road root; dulmerak, whose own unit is the road one, gets the air root.
constexpr const char* kRodoRoot = "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><codAgPorto>1</codAgPorto></rodo>";
constexpr const char* kAereoRoot = "<aereo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><nac>1</nac></aereo>";

}  // namespace

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const DocumentProgram& program, std::ostream* os) { *os << program.name; }

// A function-local static is built once, on the first call, with thread-safe initialization; the
// entries' order is the order in which the suites instantiate their cases.
const std::vector<DocumentProgram>& DocumentPrograms() {
  static const std::vector<DocumentProgram> programs = {
      Describe<bastiom::TForm1>({"bastiom", "Cancelamento de NFS-e", "-MdfeProc.xml", "procMDFe_v3.00.xsd", kRodoRoot},
                                bastiom::MdfeProcRoutines),
      Describe<dulmerak::TForm1>({"dulmerak", "Modal Rodoviario MDF-e", "-RodoMDFe.xml",
                                  "mdfeModalRodoviario_v3.00.xsd", kAereoRoot},
                                 dulmerak::RodoRoutines),
      Describe<jastrovu::TForm1>({"jastrovu", "Cancelamento de NFS-e", "-AquavMDFe.xml",
                                  "mdfeModalAquaviario_v3.00.xsd", kRodoRoot},
                                 jastrovu::AquavRoutines),
      Describe<nelquorn::TForm1>({"nelquorn", "Cancelamento de NFS-e", "-FerrovMDFe.xml",
                                  "mdfeModalFerroviario_v3.00.xsd", kRodoRoot},
                                 nelquorn::FerrovRoutines),
      Describe<ulbrasko::TForm1>({"ulbrasko", "Cancelamento de NFS-e", "-AereoMDFe.xml", "mdfeModalAereo_v3.00.xsd",
                                  kRodoRoot},
                                 ulbrasko::AereoRoutines),
  };
  return programs;
}

// This is a linear search, and an unknown name throws std::out_of_range, which fails the calling
// test.
const DocumentProgram& ProgramNamed(const std::string& name) {
  for (const DocumentProgram& program : DocumentPrograms())
    if (program.name == name) return program;
  throw std::out_of_range("no program " + name);
}

fs::path DataFile(const DocumentProgram& program, const std::string& file) {
  // For example, nelquorn and "foreign.xml" give
  // $MDFE_SOURCE_DIR/documents/tests/data/nelquorn/foreign.xml.
  return fs::path(std::getenv("MDFE_SOURCE_DIR")) / "documents/tests/data" / program.name / file;
}

// This is the same moment kNow spells out; a FixedClock set here makes the forms' log prefixes
// equal kNow.
sv::TDateTime TestNow() { return sv::TDateTime::Encode(2026, 12, 14, 15, 30, 45); }

// The title appears twice. For nelquorn the line starts "14/12/2026 15:30:45 - Cancelamento de
// NFS-e Gerado com Sucesso!".
std::string Built(const DocumentProgram& p) {
  return std::string(kNow) + " - " + p.title + " Gerado com Sucesso! Clique em \"Salvar\" para gerar o arquivo XML referente ao " +
         p.title + " criado";
}
std::string BuildFailed(const DocumentProgram& p) { return std::string(kNow) + " - Erro ao tentar gerar " + p.title + "!"; }
std::string Loaded(const DocumentProgram& p) {
  return std::string(kNow) + " - Arquivo de " + p.title + " carregado com sucesso!";
}
std::string LoadFailed(const DocumentProgram& p) {
  return std::string(kNow) + " - Erro ao tentar carregar arquivo de " + p.title +
         "! Selecione a opção \"Validar\" para mais informações";
}
std::string Saved(const fs::path& path) {
  return std::string(kNow) + " - Arquivo de Manifesto Eletrônico de Documento Fiscal (" + path.string() +
         ") salvo com sucesso!";
}
std::string SaveFailed() {
  return std::string(kNow) + " - Erro ao tentar Salvar o Manifesto Eletrônico de Documento Fiscal!";
}

// Grids are walked in Grids() order and rows in order, so two forms holding the same cells give
// identical text, which lets one form be compared with a reference form.
std::string GridsText(const EditorForm& form) {
  std::string text;
  for (const ValueListGrid& grid : form.Grids())
    for (const GridRow& row : grid.Rows())
      text += grid.Name() + " " + sv::U16ToUtf8(row.key) + "=" + sv::U16ToUtf8(row.value) + "\n";
  return text;
}

// The golden file is read from the source tree, not from the build, and a match returns at once.
void ExpectGolden(const std::string& actual, const DocumentProgram& program, const std::string& file) {
  const std::string golden = mdfe::testsupport::ReadFile(DataFile(program, file));
  if (actual == golden) return;
  // For example, a nelquorn mismatch of "default-grids.xml" is written as
  // actual-nelquorn-default-grids.xml next to the test executable.
  const fs::path written =
      fs::read_symlink("/proc/self/exe").parent_path() / (std::string("actual-") + program.name + "-" + file);
  mdfe::testsupport::WriteFile(written, actual);
  // ADD_FAILURE records a non-fatal failure, so the test goes on and later checks can still
  // report.
  ADD_FAILURE() << program.name << "/" << file << " differs; the actual text is in " << written;
}

}  // namespace mdfe::editor::documents::testing
