// Dulmerak's real window, offscreen: the shared window suites.
#include "documents/dulmerak/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::dulmerak {
namespace {

using namespace editor::testsupport;

// Unlike the headless description, this one gives no routines, schema or expected cells: the
// window suites get only the program's name and directory.
ProgramDescription DulmerakProgram() { return DescribeSingleDocumentProgram<TForm1>("dulmerak", "documents/dulmerak"); }

// Each suite runs once, on this single description.
INSTANTIATE_TEST_SUITE_P(Dulmerak, ProgramWindowTest, ::testing::Values(DulmerakProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Dulmerak, WindowFitTest, ::testing::Values(DulmerakProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::dulmerak
