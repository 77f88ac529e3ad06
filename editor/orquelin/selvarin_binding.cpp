// The access-key exports of libSelvarin, taken by name at link time: the
// program does not start when the library or one of the names is missing.
#include "editor/orquelin/selvarin_calls.h"

#include "selvarin.h"

namespace mdfe::editor::orquelin {

KeyFunctions SelvarinKeyFunctions() {
  KeyFunctions f;
  f.fncGeraChave_v100 = &::fncGeraChave_v100;
  f.fncDVMDFe = &::fncDVMDFe;
  return f;
}

}  // namespace mdfe::editor::orquelin
