// Nelquorn's real window, offscreen: the shared window suites.
#include "documents/nelquorn/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::nelquorn {
namespace {

using namespace editor::testsupport;

// Describes the rail editor as a single-document program whose form is TForm1, named "nelquorn",
// with "documents/nelquorn" as its folder.
ProgramDescription NelquornProgram() { return DescribeSingleDocumentProgram<TForm1>("nelquorn", "documents/nelquorn"); }

// Runs the shared window suites once on this description, with CaseName naming each case.
INSTANTIATE_TEST_SUITE_P(Nelquorn, ProgramWindowTest, ::testing::Values(NelquornProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Nelquorn, WindowFitTest, ::testing::Values(NelquornProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::nelquorn
