/*
 * Measures work in a freshly forked child so its heap holds nothing freed by earlier runs. The
 * child runs `prepare`, resets the kernel's resident peak, reads VmRSS, times `work`, reads VmHWM,
 * and writes the raw ColdRun struct into a pipe. The parent reads the struct and reaps the child.
 * It throws if the read came up short or the child exited with anything but 0. BestCold repeats
 * cold runs and keeps the fastest one, peak included.
 */
#include "process_probe.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace bench {

namespace {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
long StatusKiB(const char* field) {
  // Returns -1 when the status file cannot be opened or no line names the field; strtol skips the
  // blanks after the colon and stops at the " kB" unit.
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long value = -1;
  const std::size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    // Requiring ':' right after the name keeps a field from matching a longer field that starts
    // with the same letters.
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      value = std::strtol(line + length + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return value;
}

// Sets the peak resident size back to the current one.
bool ResetPeak() {
  // On Linux, writing "5" to clear_refs sets VmHWM back to the current resident size; false when
  // the file cannot be opened or the write falls short.
  const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
  if (fd < 0) return false;
  const bool ok = ::write(fd, "5", 1) == 1;
  ::close(fd);
  return ok;
}

}  // namespace

ColdRun RunCold(const std::function<void()>& work) { return RunCold([] {}, work); }

ColdRun RunCold(const std::function<void()>& prepare, const std::function<void()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  // Flushing all stdio buffers before the fork keeps pending output from being written twice, once
  // by each process.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(fds[0]);
    ColdRun run;
    prepare();
    const bool peak = ResetPeak();
    const long before = StatusKiB("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    work();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long high = StatusKiB("VmHWM");
    // The peak fields stay -1 unless the reset worked and both reads succeeded; e.g. before 10240
    // KiB and high 30720 KiB give growth 20.0 MiB and peak 30.0 MiB.
    if (peak && before >= 0 && high >= 0) {
      run.peakGrowthMiB = static_cast<double>(high - before) / 1024.0;
      run.peakMiB = static_cast<double>(high) / 1024.0;
    }
    // The struct goes as raw bytes, which both sides read alike since they run the same program
    // image; the exit code tells the parent whether all of it went.
    const bool sent = ::write(fds[1], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    ::_exit(sent ? 0 : 1);  // the work's memory goes with the process, unfreed
  }
  ::close(fds[1]);
  ColdRun run;
  const bool received = ::read(fds[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("cold run failed");
  return run;
}

ColdRun BestCold(int runs, const std::function<void()>& work) {
  ColdRun best;
  // The 1e30 start makes the first run always win; with `runs` of 0 or less the result keeps
  // seconds 1e30 and both peaks at -1.
  best.seconds = 1e30;
  for (int i = 0; i < runs; ++i) {
    const ColdRun run = RunCold(work);
    if (run.seconds < best.seconds) best = run;
  }
  return best;
}

}  // namespace bench
