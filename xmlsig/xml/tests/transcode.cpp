/*
 * Converts UTF-8 to an iconv-named encoding in one call, mapping an unconvertible character to an
 * empty result and any other failure to an exception.
 */
#include "xmlsig/xml/tests/transcode.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace sv::test {

std::optional<std::string> Transcode(const std::string& utf8, const char* encoding) {
  iconv_t cd = ::iconv_open(encoding, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv has no ") + encoding);
  // Room for four output bytes per input byte, plus a margin.
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  const std::size_t rc = ::iconv(cd, &in, &inLeft, &at, &outLeft);
  // errno is saved before iconv_close can change it.
  const int error = errno;
  ::iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) {
    if (error == EILSEQ) return std::nullopt;
    throw std::runtime_error("iconv failed");
  }
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace sv::test
