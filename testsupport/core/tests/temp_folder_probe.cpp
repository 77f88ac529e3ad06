// Makes a temporary folder, prints its path and then ends in the way its
// argument names, so that a test can see the folder go on that way out.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "testsupport/core/files.h"
#include "testsupport/core/temp_folder.h"

namespace {

const mdfe::testcore::TempFolder& StaticFolder() {
  static const mdfe::testcore::TempFolder folder("mdfe-probe-static-");
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string way = argv[1];
  const mdfe::testcore::TempFolder folder("mdfe-probe-");
  const auto& shown = way == "static" ? StaticFolder() : folder;
  std::filesystem::create_directories(shown / "a" / "b");
  mdfe::testcore::WriteFile(shown / "a" / "b" / "file", "content");
  mdfe::testcore::WriteFile(shown / "top", "content");
  std::printf("%s\n", shown.Path().c_str());
  std::fflush(stdout);

  if (way == "return" || way == "static") return 0;
  if (way == "exit") std::exit(0);
  if (way == "abort") std::abort();
  if (way == "throw") throw std::runtime_error("not caught");
  if (way == "sigterm") ::raise(SIGTERM);
  if (way == "sigint") ::raise(SIGINT);
  if (way == "sighup") ::raise(SIGHUP);
  if (way == "fork-exit") {
    // A child that leaves through exit() runs the exit hooks it inherited.
    const pid_t child = ::fork();
    if (child == 0) std::exit(0);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    std::printf("%s\n", std::filesystem::exists(folder / "top") ? "kept" : "gone");
    return 0;
  }
  return 3;
}
