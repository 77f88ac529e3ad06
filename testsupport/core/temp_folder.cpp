#include "testsupport/core/temp_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace mdfe::testcore {

namespace {

// The live folders, in a fixed table that a signal handler can read without
// taking a lock or allocating. A slot goes free -> busy (being written) ->
// live, and back to free when its folder is removed.
constexpr int kSlots = 256;
constexpr std::size_t kPathBytes = 512;
enum : int { kFree = 0, kBusy = 1, kLive = 2 };
struct Slot {
  std::atomic<int> state{kFree};
  pid_t owner = 0;
  char path[kPathBytes] = {};
};
Slot g_slots[kSlots];

constexpr int kFatalSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction g_previous[NSIG];

// --- Removal with async-signal-safe calls only -----------------------------

void RemoveEntry(int dirFd, const char* name, int depth);

// Deletes what the open folder holds; a pass that finds nothing ends it.
void EmptyFolder(int fd, int depth) {
  alignas(8) char buffer[2048];
  for (int pass = 0; pass < 64; ++pass) {
    if (::lseek(fd, 0, SEEK_SET) < 0) return;
    bool found = false;
    for (;;) {
      const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
      if (n <= 0) break;
      // struct linux_dirent64: inode (8), offset (8), record length (2), type (1), name.
      for (long at = 0; at < n;) {
        std::uint16_t length;
        ::memcpy(&length, buffer + at + 16, sizeof length);
        const char* name = buffer + at + 19;
        at += length;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        found = true;
        RemoveEntry(fd, name, depth + 1);
      }
    }
    if (!found) return;
  }
}

void RemoveEntry(int dirFd, const char* name, int depth) {
  if (::unlinkat(dirFd, name, 0) == 0 || errno != EISDIR || depth > 64) return;
  const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  EmptyFolder(fd, depth);
  ::close(fd);
  ::unlinkat(dirFd, name, AT_REMOVEDIR);
}

// Every live folder this process made (not a forked parent's).
void RemoveLiveFolders() {
  const pid_t self = ::getpid();
  for (Slot& slot : g_slots) {
    if (slot.state.load(std::memory_order_acquire) != kLive || slot.owner != self) continue;
    RemoveEntry(AT_FDCWD, slot.path, 0);
  }
}

void OnFatalSignal(int signal) {
  const int saved = errno;
  RemoveLiveFolders();
  // The earlier disposition (the default: end the process) takes the signal
  // again once this handler returns; a fault raised by an instruction would
  // also come back when the instruction runs again.
  ::sigaction(signal, &g_previous[signal], nullptr);
  ::raise(signal);
  errno = saved;
}

// Installed once, over default dispositions only: a signal that the program,
// GoogleTest or a sanitizer handles or ignores stays theirs.
void InstallHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal : kFatalSignals) {
      struct sigaction old {};
      if (::sigaction(signal, nullptr, &old) != 0) continue;
      if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) continue;
      struct sigaction ours {};
      ours.sa_handler = OnFatalSignal;
      sigfillset(&ours.sa_mask);
      g_previous[signal] = old;
      ::sigaction(signal, &ours, nullptr);
    }
    std::atexit(RemoveLiveFolders);
  });
}

int Register(const std::filesystem::path& path, pid_t owner) {
  const std::string& text = path.native();
  if (text.size() >= kPathBytes) return -1;  // still removed by the destructor
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!g_slots[i].state.compare_exchange_strong(expected, kBusy, std::memory_order_acq_rel)) continue;
    g_slots[i].owner = owner;
    ::memcpy(g_slots[i].path, text.c_str(), text.size() + 1);
    g_slots[i].state.store(kLive, std::memory_order_release);
    return i;
  }
  return -1;
}

}  // namespace

TempFolder::TempFolder(std::string_view prefix, const std::filesystem::path& parent) : owner_(::getpid()), slot_(-1) {
  const std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path() : parent;
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a folder like " + pattern + ": " + ::strerror(errno));
  path_ = std::filesystem::absolute(pattern);
  InstallHandlers();
  slot_ = Register(path_, owner_);
}

TempFolder::~TempFolder() {
  if (::getpid() != owner_) return;  // a forked child leaves the folder to its parent
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  if (slot_ >= 0) g_slots[slot_].state.store(kFree, std::memory_order_release);
}

}  // namespace mdfe::testcore
