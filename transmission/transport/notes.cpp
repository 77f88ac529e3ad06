/*
 * Sends each note either to standard error through a headless dialog port or, while a ScopedNotes
 * lives, into that scope's lines.
 */
#include "transmission/transport/notes.h"

#include "platform/dialogs/headless_dialogs.h"

namespace mdfe::transmission {

namespace {

// Where a ScopedNotes collects; none: standard error.
std::vector<std::string>* collected = nullptr;

}  // namespace

void Note(std::string_view text) {
  const platform::MessageRequest note{platform::MessageKind::Warning, std::string(text), ""};
  if (collected) {
    platform::HeadlessDialogPort([](std::string_view line) { collected->emplace_back(line); }).ShowMessage(note);
  } else {
    platform::HeadlessDialogPort().ShowMessage(note);
  }
}

// Scopes stack through one global pointer; each restores the previous target when destroyed, so
// they must end in reverse order.
ScopedNotes::ScopedNotes() : previous_(collected) { collected = &lines_; }

ScopedNotes::~ScopedNotes() { collected = previous_; }

}  // namespace mdfe::transmission
