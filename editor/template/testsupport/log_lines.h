// The template's log lines of "1. Novo" and "Abrir" for a title text T, at
// TestNow() (test_time.h).
#pragma once

#include <string>

namespace mdfe::editor::testsupport {

struct TitleLines {
  std::string built, buildFailed, loaded, loadFailed;
};
TitleLines LinesOf(const std::string& title);

}  // namespace mdfe::editor::testsupport
