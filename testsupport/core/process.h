// Programs run as test peers: argv as it is (no shell), standard input given,
// standard output and standard error captured, the end told as it was.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace mdfe::testcore {

struct ProcessOptions {
  std::string input = {};  // written to standard input, which is then closed; /dev/null when empty
  std::optional<std::vector<std::string>> environment = {};  // the whole environment ("NAME=value"); ours when absent
  bool errorsToOutput = false;  // standard error into `output`, interleaved as the program wrote it
  std::chrono::milliseconds timeLimit = std::chrono::minutes(2);  // then the program and its children are killed
};

struct ProcessResult {
  std::string command = {};            // argv joined by blanks, for messages
  bool started = false;            // false: `startError` says why
  std::string startError = {};
  std::optional<int> exitStatus = {};  // set when the program exited
  int signal = 0;                  // the signal that ended it, when one did
  bool timedOut = false;           // killed for outliving the time limit
  std::string output = {}, errors = {};  // standard output and standard error

  bool Succeeded() const { return exitStatus == 0 && !timedOut; }
  // "exited with status 1", "killed by signal 11 (Segmentation fault)", ...
  std::string Ending() const;
  // The command, its ending and what it wrote to standard error.
  std::string Describe() const;
};

// Runs argv[0], looked up in PATH, as its own process group. Never throws for
// what the program does; throws std::invalid_argument for an empty argv and
// std::runtime_error when the pipes cannot be made or watched.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

}  // namespace mdfe::testcore
