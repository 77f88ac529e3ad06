// Sabrelum's real window, offscreen.
#include "events/sabrelum/tform1.h"

#include <array>

#include "events/testing/event_window_tests.h"

namespace mdfe::editor::sabrelum {

struct SabrelumWindow {
  using Form = TForm1;
  static constexpr const char* kTitle = "Evento de Inclusão de Condutor MDFe";
  static constexpr const char* kSuffix = "-EvIncCondutorMDFE.xml";
  static constexpr std::array<const char*, 4> kButtons = {"Button10", "Button11", "Button12", "Button14"};
};

}  // namespace mdfe::editor::sabrelum

namespace mdfe::editor::events::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Sabrelum, EventWindowTest, sabrelum::SabrelumWindow);
}
