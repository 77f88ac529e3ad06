// "DefCertificado.res" in the folder of the host program: the row of the
// certificate list that later signings take without asking. One line, the
// 0-based row index in decimal followed by CR LF; readers take the first line.
// The index names a position in the store's listing, not a certificate.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace mdfe::platform {

inline constexpr std::string_view kDefaultCertificateFileName = "DefCertificado.res";

class DefaultCertificateFile {
public:
  static std::filesystem::path Path();
  // A regular file of that name exists (a folder of that name does not count).
  static bool Exists();
  // The row its first line names; none when it cannot be read, is empty or
  // holds no whole number (blanks around the number are allowed).
  static std::optional<int> ReadRow();
  // Replaces the file by `row` + CR LF; a link of that name is refused.
  // Raises platform::FileError.
  static void Write(int row);
};

}  // namespace mdfe::platform
