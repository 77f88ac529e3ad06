/*
 * Builds the XML save dialog, starting in the home folder, or an empty path when HomeFolder
 * returns none.
 */
#include "events/common/event_dialogs.h"

#include "platform/hostfolder/host_folder.h"

namespace mdfe::editor::events {

FileDialogDef XmlSaveDialogAtHome() {
  const auto home = platform::HomeFolder();
  return {"Arquivos XML (*.xml)|*.xml", ".xml", home ? home->string() : std::string(), ""};
}

}  // namespace mdfe::editor::events
