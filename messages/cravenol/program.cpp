// The batch builder's form as the program makes it: signing through libSelvarin.
#include "editor/selvarin/selvarin_link.h"
#include "messages/cravenol/tform1.h"

namespace mdfe::editor::cravenol {

std::unique_ptr<EditorForm> MakeCravenolForm() {
  static SelvarinSigner signer;  // holds nothing of its own: one serves every form
  return std::make_unique<TForm1>(signer);
}

}  // namespace mdfe::editor::cravenol
