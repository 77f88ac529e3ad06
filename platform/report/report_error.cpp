#include "platform/report/report_error.h"

namespace mdfe::platform::report {

std::string FileCause(const FileError& error) {
  const std::string_view cause = CauseInPortuguese(error);
  // Where the programs' table has no more to say than that the file could
  // not be read or written, the report names the system's error number (its
  // own text is the C locale's English, never shown).
  const bool plainFailure = error.Problem() == FileProblem::ReadFailed || error.Problem() == FileProblem::WriteFailed;
  if (plainFailure && cause == CauseInPortuguese(error.Problem()))
    return "erro do sistema número " + std::to_string(error.code().value());
  return std::string(cause);
}

}  // namespace mdfe::platform::report
