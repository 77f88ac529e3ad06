// One-line notes on standard error for what the caller should know but no
// result carries: a proxy password that was not used, server certificates
// taken without their name and date checks, a trust-folder file passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mdfe::transmission {

// "<program>: Aviso: <text>", control characters made harmless.
void Note(std::string_view text);

// Collects the notes of one scope instead of writing them (tests).
class ScopedNotes {
public:
  ScopedNotes();
  ~ScopedNotes();
  ScopedNotes(const ScopedNotes&) = delete;
  ScopedNotes& operator=(const ScopedNotes&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }

private:
  std::vector<std::string> lines_;
  std::vector<std::string>* previous_;
};

}  // namespace mdfe::transmission
