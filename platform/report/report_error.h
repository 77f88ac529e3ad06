// The one error class of the report layer: a layout that cannot be read, a
// report that is not in it, an image that cannot be read, a bar code that
// cannot be made, an output that cannot be written. The message says, in
// Portuguese, which file, report or parameter it was about and why: the
// printing program shows it to its user.
#pragma once

#include <string>

#include "platform/files/files.h"
#include "xmlsig/core/errors.h"

namespace mdfe::platform::report {

class ReportError : public sv::ESvError {
public:
  explicit ReportError(const std::string& message) : sv::ESvError(message) {}
};

// Why a file could not be read or written, as the report layer says it:
// the programs' one text of the cause (CauseInPortuguese: "disco cheio",
// "o sistema de arquivos é somente leitura", ...), or the system's error
// number where that text says only that the file could not be read or written.
std::string FileCause(const FileError& error);

}  // namespace mdfe::platform::report
