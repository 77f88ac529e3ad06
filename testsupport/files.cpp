/*
 * Reads whole files and replaces them, both in binary mode. WriteFile truncates the file, writes,
 * checks the stream only after closing it, then sets the mode with chmod, so the result does not
 * depend on the umask. The byte-vector form forwards to the string form.
 */
#include "testsupport/files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mdfe::testsupport {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The stream is read to its end; a file that failed to open yields an empty string and no
  // exception.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so the check below also catches a write that fails on
    // flush.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
  if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error("cannot set the mode of " + path.string());
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& octets, mode_t mode) {
  // The same bytes are viewed as chars, so they are passed on without a copy.
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size()), mode);
}

}  // namespace mdfe::testsupport
