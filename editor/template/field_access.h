// Field accessors of a field-table row: the getter and setter of one text,
// integer or attribute item, named as the bindings name them.
//
//   FIELD(CUF)      Get_CUF / Set_CUF
//
// The macro makes a template, not a pointer to a member of one interface, so
// a row serves every binding unit that has an item of that name. An integer
// item (the bindings' INT members, such as tMed or indDFe) shows as its
// decimal text and is written from the cell's text through the plain
// text-to-integer conversion, which raises on text that is no number.
#pragma once

#include <string>
#include <type_traits>

#include "model/fields/integer_text.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor {

template <class Get, class Set>
struct Accessor {
  Get get;  // (element) -> text of the item
  Set set;  // (element, text)
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class Get, class Set>
Accessor(Get, Set) -> Accessor<Get, Set>;

inline std::u16string CellText(std::u16string value) { return value; }
inline std::u16string CellText(int value) { return sv::Utf8ToU16(std::to_string(value)); }

template <class Value>
Value FromCellText(const std::u16string& text) {
  if constexpr (std::is_same_v<Value, int>) {
    return model::StrToInt(text);
  } else {
    return text;
  }
}

}  // namespace mdfe::editor

#define FIELD(Name)                                                                                \
  ::mdfe::editor::Accessor {                                                                       \
    [](const auto& e) { return ::mdfe::editor::CellText(e->Get_##Name()); },                       \
        [](const auto& e, const std::u16string& text) {                                            \
          e->Set_##Name(::mdfe::editor::FromCellText<decltype(e->Get_##Name())>(text));            \
        }                                                                                          \
  }
