// Files the editor keeps where its user finds them again.
#pragma once

#include <filesystem>

namespace mdfe::editor::orquelin {

// "ModalRodoviario.xml" in the user's home folder ($HOME when it is an
// absolute path, else the home folder of the user's account entry).
std::filesystem::path RoadModalFile();

}  // namespace mdfe::editor::orquelin
