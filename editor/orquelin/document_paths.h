// Where the editor's steps read and write: the elements of the MDF-e that
// every document has, reached from the root, and a writer through a setter of
// the element a navigator reaches.
#pragma once

#include <string>

#include "editor/orquelin/build_steps.h"

namespace mdfe::editor::orquelin::paths {

inline auto InfMDFe(const MDFeRoot& d) { return d->Get_InfMDFe(); }
inline auto Ide(const MDFeRoot& d) { return InfMDFe(d)->Get_Ide(); }
inline auto Emit(const MDFeRoot& d) { return InfMDFe(d)->Get_Emit(); }
inline auto EnderEmit(const MDFeRoot& d) { return Emit(d)->Get_EnderEmit(); }
inline auto InfModal(const MDFeRoot& d) { return InfMDFe(d)->Get_InfModal(); }
inline auto ProdPred(const MDFeRoot& d) { return InfMDFe(d)->Get_ProdPred(); }
inline auto LocalCarrega(const MDFeRoot& d) { return ProdPred(d)->Get_InfLotacao()->Get_InfLocalCarrega(); }
inline auto LocalDescarrega(const MDFeRoot& d) { return ProdPred(d)->Get_InfLotacao()->Get_InfLocalDescarrega(); }
inline auto Tot(const MDFeRoot& d) { return InfMDFe(d)->Get_Tot(); }
inline auto InfAdic(const MDFeRoot& d) { return InfMDFe(d)->Get_InfAdic(); }

// Writes the value through the setter of the element `Parent` reaches from
// the root of a document of type Doc (an MDF-e or a road-modal part).
template <auto Parent, auto Setter, class Doc>
void Put(const Doc& d, const std::u16string& value) {
  ((*Parent(d)).*Setter)(value);
}

}  // namespace mdfe::editor::orquelin::paths
