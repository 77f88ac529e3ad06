// Ospelvat's real window, offscreen.
#include "events/ospelvat/tform1.h"

#include <array>

#include "events/testing/event_window_tests.h"

namespace mdfe::editor::ospelvat {

struct OspelvatWindow {
  using Form = TForm1;
  static constexpr const char* kTitle = "Inclusão de DFe de MDF-e";
  static constexpr const char* kSuffix = "-CancelarMDFeEnvio.xml";
  static constexpr std::array<const char*, 4> kButtons = {"Button10", "Button11", "Button12", "Button14"};
};

}  // namespace mdfe::editor::ospelvat

namespace mdfe::editor::events::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Ospelvat, EventWindowTest, ospelvat::OspelvatWindow);
}
