/*
 * Binds the key-function table to libSelvarin's exports and signs a document through
 * fncAssinarXML. Sign copies each line into a library string list and lets the library write into
 * a library string, then copies that text out. The unique_ptr deleters free both on every exit, a
 * throw included.
 */
#include "editor/selvarin/selvarin_link.h"

#include <memory>
#include <new>

#include "selvarin.h"

namespace mdfe::editor {

KeyFunctions SelvarinKeyFunctions() {
  KeyFunctions f;
  f.fncGeraChave_v100 = &::fncGeraChave_v100;
  f.fncDVMDFe = &::fncDVMDFe;
  return f;
}

std::string SelvarinSigner::Sign(const std::vector<std::string>& lines) {
  const std::unique_ptr<mdfe_string_list, decltype(&mdfe_string_list_free)> list(mdfe_string_list_create(),
                                                                                &mdfe_string_list_free);
  const std::unique_ptr<mdfe_string, decltype(&mdfe_string_free)> result(mdfe_string_create(""), &mdfe_string_free);
  // A null list or string from the library is taken as out of memory, as is a negative return when
  // a line is added.
  if (!list || !result) throw std::bad_alloc();
  for (const std::string& line : lines)
    if (mdfe_string_list_add(list.get(), line.c_str()) < 0) throw std::bad_alloc();
  CheckSelvarinStatus(fncAssinarXML(list.get(), result.get()), "fncAssinarXML");
  // Because the copy takes its length from the library, any embedded zero bytes are kept.
  return std::string(mdfe_string_text(result.get()), mdfe_string_length(result.get()));
}

}  // namespace mdfe::editor
