// "DefCertificado.res" in the folder of the host program: the row of the
// certificate list that later signings take without asking. One line, the
// 0-based row index in decimal followed by CR LF; readers take the first line
// of at most 4 KiB, after the UTF-8 byte-order mark a Windows editor may have
// put in front. The index names a position in the store's listing, not a
// certificate.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mdfe::platform {

inline constexpr std::string_view kDefaultCertificateFileName = "DefCertificado.res";

class DefaultCertificateFile {
public:
  static std::filesystem::path Path();
  // A regular file of that name exists (a folder of that name does not count).
  static bool Exists();
  // The row its first line names; none when it cannot be read, is larger
  // than 4 KiB, is empty or holds no whole number (blanks around the number
  // are allowed). `why`, when given, gets the Portuguese sentence that tells
  // the user which of these it was.
  static std::optional<int> ReadRow(std::string* why = nullptr);
  // Replaces the file by `row` + CR LF; a link of that name is refused.
  // Raises platform::FileError.
  static void Write(int row);
};

}  // namespace mdfe::platform
