// The sample road-modal document that "1. Novo" writes beside the MDF-e: a
// document of its own, not attached to the manifest.
#pragma once

#include <filesystem>
#include <memory>

#include "model/mdfeModalRodoviario_v300/mdfeModalRodoviario_v300.h"

namespace mdfe::editor::orquelin {

using RodoRoot = std::shared_ptr<mdfeModalRodoviario_v300::IXMLRodo>;

// A new road-modal document holding the fixed sample values, saved to `file`
// under the writer's rule; a link of that name is refused, never written
// through. Raises platform::FileError when the file cannot be written.
RodoRoot BuildSampleRoadModal(const std::filesystem::path& file);

}  // namespace mdfe::editor::orquelin
