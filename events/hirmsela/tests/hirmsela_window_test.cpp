// Hirmsela's real window, offscreen.
#include "events/hirmsela/tform1.h"

#include <array>

#include "events/testing/event_window_tests.h"

namespace mdfe::editor::hirmsela {

struct HirmselaWindow {
  using Form = TForm1;
  static constexpr const char* kTitle = "Pagamento Operação MDF-e";
  static constexpr const char* kSuffix = "-CancelarMDFeEnvio.xml";
  static constexpr std::array<const char*, 4> kButtons = {"Button10", "Button12", "Button11", "Button14"};
};

}  // namespace mdfe::editor::hirmsela

namespace mdfe::editor::events::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Hirmsela, EventWindowTest, hirmsela::HirmselaWindow);
}
