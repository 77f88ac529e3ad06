/*
 * Runs a test body in a forked child and reports how it ended, with optional limits. The child can
 * switch to an unprivileged identity, limit its address space and set an alarm. Two pipes connect
 * the processes: one becomes the child's standard error, and the other carries the string that the
 * body returns. The parent drains both pipes, then reaps the child with wait4 to get its resource
 * usage. ScopedUnprivilegedIdentity changes only the effective user and group, so the destructor
 * can take root back.
 */
#include "testsupport/core/child.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace mdfe::testcore {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Detects AddressSanitizer at compile time through either GCC's macro or clang's __has_feature;
// the address-space limit is skipped under it because the sanitizer reserves a large address
// space.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Loops over partial writes and retries on EINTR; a write of zero bytes counts as a failure so the
// loop cannot spin.
bool WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void ReadToEnd(int fd, std::string& out) {
  char buffer[4096];
  // Stops at end of file; an error other than EINTR ends the read and keeps whatever was already
  // read.
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

// What this process holds in memory now (/proc/self/statm), in bytes.
std::size_t ResidentNow() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::string text;
  ReadToEnd(fd, text);
  ::close(fd);
  unsigned long pages = 0, resident = 0;
  if (std::sscanf(text.c_str(), "%lu %lu", &pages, &resident) != 2) return 0;
  // The second field of statm counts resident pages, so 2500 pages at a page size of 4096 give
  // 10,240,000 bytes; the result is 0 when the file cannot be read or parsed.
  return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

uid_t UnprivilegedUser() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }
gid_t UnprivilegedGroup() { return ::geteuid() == 0 ? 65534 : ::getegid(); }

ChildResult RunInChild(const std::function<std::string()>& body, const ChildOptions& options) {
  int errors[2], result[2];
  // When the second pipe fails, both ends of the first are closed before throwing.
  if (::pipe(errors) != 0) throw std::runtime_error("no pipe");
  if (::pipe(result) != 0) {
    ::close(errors[0]);
    ::close(errors[1]);
    throw std::runtime_error("no pipe");
  }
  // Taken just before the fork, because the child starts with the parent's memory as it is at that
  // moment.
  const std::size_t residentAtFork = ResidentNow();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no fork");
  if (child == 0) {
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[0]);
    ::close(errors[1]);
    ::close(result[0]);
    // Groups are changed while still root, because after setuid the process may no longer change
    // them; exit code 126 marks a failed switch.
    if (options.unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(UnprivilegedGroup()) != 0 || ::setuid(UnprivilegedUser()) != 0))
      ::_exit(126);
    if (options.memoryAllowed != 0 && !kAddressSanitizer) {
      // The soft and hard limits are equal, so the child cannot raise its own bound.
      const rlimit limit{options.memoryAllowed, options.memoryAllowed};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (options.secondsAllowed != 0) {
      ::signal(SIGALRM, SIG_DFL);
      ::alarm(options.secondsAllowed);
    }
    const std::string value = body();
    // Exit code 125 means the parent could not receive the result.
    if (!WriteAll(result[1], value)) ::_exit(125);
    ::_exit(0);
  }
  ::close(errors[1]);
  ::close(result[1]);
  // Standard error first: the result comes only once the body is done, and
  // a child blocked on a full standard error would never get there.
  ChildResult out;
  // The parent closed its write ends above, so each read reaches end of file once the child exits.
  ReadToEnd(errors[0], out.errors);
  ReadToEnd(result[0], out.result);
  ::close(errors[0]);
  ::close(result[0]);
  int status = 0;
  struct rusage usage {};
  // Retries on EINTR until the child is reaped.
  while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  out.residentAtFork = residentAtFork;
  // For example, a ru_maxrss of 51200 kilobytes becomes 52,428,800 bytes.
  out.peakResident = static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // kilobytes
  // Exit codes 125 and 126, or a signal, leave ended false.
  out.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
  return out;
}

ScopedUnprivilegedIdentity::ScopedUnprivilegedIdentity() {
  if (::geteuid() != 0) return;
  // The group is set first while the effective user is still root, since after seteuid the process
  // could no longer change it.
  if (::setegid(UnprivilegedGroup()) != 0) throw std::runtime_error("cannot take the unprivileged group");
  if (::seteuid(UnprivilegedUser()) != 0) {
    // Gives the root group back before throwing, so a failed constructor leaves the process as it
    // found it.
    static_cast<void>(::setegid(0));
    throw std::runtime_error("cannot take the unprivileged user");
  }
  switched_ = true;
}

ScopedUnprivilegedIdentity::~ScopedUnprivilegedIdentity() {
  // The saved user is still root: the effective one comes back first, then the group.
  if (switched_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) ::abort();
}

}  // namespace mdfe::testcore
