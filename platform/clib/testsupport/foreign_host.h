// Tests that load one of our libraries into a program not built by us (the
// Python ctypes host) add this to that program's environment. In a build
// with the sanitizers, the library needs the AddressSanitizer runtime, which
// must be the first library of the process: it is preloaded. Leak checking
// is off there, since the interpreter leaves its own memory behind at exit;
// the hosts we build (the C host, the load/unload test) check for leaks.
// In other builds it is empty.
#pragma once

#include <string>
#include <vector>

namespace mdfe::platform::clib::testsupport {

std::vector<std::string> ForeignHostEnvironment();

}  // namespace mdfe::platform::clib::testsupport
