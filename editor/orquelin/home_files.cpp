#include "editor/orquelin/home_files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace mdfe::editor::orquelin {

namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  throw std::runtime_error("the user has no home folder");
}

}  // namespace

std::filesystem::path RoadModalFile() { return HomeFolder() / "ModalRodoviario.xml"; }

}  // namespace mdfe::editor::orquelin
