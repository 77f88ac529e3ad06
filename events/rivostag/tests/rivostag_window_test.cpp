// Rivostag's real window, offscreen.
#include "events/rivostag/tform1.h"

#include <array>

#include "events/testing/event_window_tests.h"

namespace mdfe::editor::rivostag {

struct RivostagWindow {
  using Form = TForm1;
  static constexpr const char* kTitle = "Evento de Encerramento de MDF-e";
  static constexpr const char* kSuffix = "-evEncMDFe.xml";
  static constexpr std::array<const char*, 4> kButtons = {"Button10", "Button11", "Button12", "Button14"};
};

}  // namespace mdfe::editor::rivostag

namespace mdfe::editor::events::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Rivostag, EventWindowTest, rivostag::RivostagWindow);
}
