#include "platform/report/report_error.h"

#include <cerrno>

namespace mdfe::platform::report {

std::string FileCause(const FileError& error) {
  // A few answers of the file system say more than the problem they fall
  // under (a read-only file system is a folder no file can be made in); the
  // system's own text is the C locale's English, never shown.
  if (error.Problem() != FileProblem::LinkRefused) {
    switch (error.code().value()) {
      case EROFS: return "o sistema de arquivos é somente leitura";
      case EIO: return "erro de entrada e saída do disco";
      case ENAMETOOLONG: return "o nome é longo demais";
      case ELOOP: return "links simbólicos demais no caminho";
      default: break;
    }
  }
  switch (error.Problem()) {
    case FileProblem::ReadFailed:
    case FileProblem::WriteFailed: return "erro do sistema número " + std::to_string(error.code().value());
    default: return std::string(CauseInPortuguese(error.Problem()));
  }
}

}  // namespace mdfe::platform::report
