/*
 * Builds the extra environment entries for a foreign host: an AddressSanitizer preload with leak
 * checks off, or none.
 */
#include "platform/clib/testsupport/foreign_host.h"

namespace mdfe::platform::clib::testsupport {

std::vector<std::string> ForeignHostEnvironment() {
#ifdef MDFE_ASAN_RUNTIME
  return {"LD_PRELOAD=" MDFE_ASAN_RUNTIME, "ASAN_OPTIONS=detect_leaks=0"};
#else
  return {};
#endif
}

}  // namespace mdfe::platform::clib::testsupport
