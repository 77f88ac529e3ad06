/*
 * Gives the road-modal file's place in the home folder, raising std::runtime_error when no home
 * folder is found.
 */
#include "editor/orquelin/home_files.h"

#include <stdexcept>

#include "platform/hostfolder/host_folder.h"

namespace mdfe::editor::orquelin {

std::filesystem::path RoadModalFile() {
  const auto home = platform::HomeFolder();
  if (!home) throw std::runtime_error("the user has no home folder");
  return *home / "ModalRodoviario.xml";
}

}  // namespace mdfe::editor::orquelin
