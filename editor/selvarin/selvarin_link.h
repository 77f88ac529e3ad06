// The signing library's exports, taken by name at link time: a program that
// links this part does not start when libSelvarin or one of the names is
// missing. Only the MDF-e editor and the batch builder link it.
#pragma once

#include <string>
#include <vector>

#include "editor/selvarin/selvarin_calls.h"

namespace mdfe::editor {

// fncGeraChave_v100 and fncDVMDFe of libSelvarin.
KeyFunctions SelvarinKeyFunctions();

// fncAssinarXML of libSelvarin: the lines go over as a string list, the
// result comes back as the caller's string. A failed call status raises
// SelvarinCallError.
class SelvarinSigner final : public DocumentSigner {
public:
  std::string Sign(const std::vector<std::string>& lines) override;
};

}  // namespace mdfe::editor
