// Code under test run in a forked child: as an ordinary user when the tests
// run as root (who may write anything, so permission rules would not show),
// and ended by the system when it outlives a bound.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace mdfe::testcore {

// Under root, the user a test runs the code under test as (nobody, 65534);
// otherwise the user itself.
uid_t UnprivilegedUser();
gid_t UnprivilegedGroup();

struct ChildOptions {
  bool unprivileged = false;      // as UnprivilegedUser(), all groups but its own dropped
  unsigned secondsAllowed = 0;    // when not 0, SIGALRM ends the child after that many seconds
  std::size_t memoryAllowed = 0;  // when not 0, the child's address space is bounded (not under AddressSanitizer)
};

struct ChildResult {
  bool ended = false;   // the child returned from `body` and exited
  int signal = 0;       // the signal that ended it, when one did (SIGALRM: it outlived its bound)
  std::string result;   // what `body` returned
  std::string errors;   // what it wrote to standard error
  // Bytes: what this process held in memory when it forked (the child's
  // start), and the child's peak resident memory (getrusage).
  std::size_t residentAtFork = 0;
  std::size_t peakResident = 0;
  // How much more the child held at its peak than it started with: a bound
  // that holds under the sanitizers too, where an address-space limit does not.
  std::size_t ResidentGrowth() const { return peakResident > residentAtFork ? peakResident - residentAtFork : 0; }
};

// Runs `body` in a forked child, standard error captured. The child shares
// this process's state as it was at the fork and touches nothing of it on
// its way out (it ends with _exit).
ChildResult RunInChild(const std::function<std::string()>& body, const ChildOptions& options = {});

inline ChildResult RunAsUnprivilegedUser(const std::function<std::string()>& body) {
  return RunInChild(body, {.unprivileged = true});
}

// For a process that cannot fork its work away (a window test, whose Qt
// threads a child would not have): while it lives, the effective user and
// group of every thread are UnprivilegedUser()'s, which the file rules then
// bind; afterwards they are root's again. Does nothing when not run as root.
class ScopedUnprivilegedIdentity {
public:
  ScopedUnprivilegedIdentity();  // throws std::runtime_error when the identity cannot be taken
  ~ScopedUnprivilegedIdentity();
  ScopedUnprivilegedIdentity(const ScopedUnprivilegedIdentity&) = delete;
  ScopedUnprivilegedIdentity& operator=(const ScopedUnprivilegedIdentity&) = delete;

private:
  bool switched_ = false;
};

}  // namespace mdfe::testcore
