#include "platform/report/report_error.h"

#include <cerrno>

namespace mdfe::platform::report {

std::string FileCause(const FileError& error) {
  // strerror speaks the C locale's English; the printing program speaks Portuguese.
  switch (error.code().value()) {
    case ENOENT: return "o arquivo ou a pasta não existe";
    case ENOTDIR: return "um nome do caminho não é uma pasta";
    case EACCES:
    case EPERM: return "sem permissão";
    case EROFS: return "o sistema de arquivos é somente leitura";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "disco cheio";
    case EISDIR: return "é uma pasta, não um arquivo comum";
    case ENXIO:
    case EINVAL: return "não é um arquivo comum";
    case EIO: return "erro de entrada e saída do disco";
    case ENAMETOOLONG: return "o nome é longo demais";
    case ELOOP: return "links simbólicos demais no caminho";
    default: return "erro do sistema número " + std::to_string(error.code().value());
  }
}

}  // namespace mdfe::platform::report
