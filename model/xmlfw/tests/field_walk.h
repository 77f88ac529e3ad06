// One walk over a document's fields that either writes each value (Build),
// expects it (Check) or only reads it (Read), so a builder and its checker
// never drift apart.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "xmlsig/core/text.h"

namespace mdfe::test {

// Text with the item's number, counted from 1, at the end ("Lacre 1", "Lacre 12").
inline std::u16string Nth(std::u16string_view text, int index) {
  return std::u16string(text) + sv::AsciiToU16(std::to_string(index + 1));
}

class FieldWalk {
public:
  enum class Mode { Build, Check, Read };
  explicit FieldWalk(Mode mode) : mode_(mode) {}

  bool Building() const { return mode_ == Mode::Build; }
  bool Checking() const { return mode_ == Mode::Check; }

  // How many items of a list the walk visits: `count` when building (and,
  // when checking, the list must hold exactly that many), else what is there.
  template <class List>
  int Items(const std::shared_ptr<List>& list, int count) const {
    if (Building()) return count;
    if (Checking()) {
      EXPECT_EQ(list->Count(), count) << "items of " << sv::U16ToUtf8(list->NodeName());
    }
    return list->Count();
  }
  template <class List>
  auto Item(const std::shared_ptr<List>& list, int index) const {
    return Building() ? list->Add() : list->Get_Item(index);
  }

private:
  Mode mode_;
};

}  // namespace mdfe::test

// A text field of `node`: written, expected or read, by the walk's mode.
#define WALK_FIELD(walk, node, Name, value)                                       \
  do {                                                                            \
    if ((walk).Building()) {                                                      \
      (node)->Set_##Name(value);                                                  \
    } else if ((walk).Checking()) {                                               \
      EXPECT_EQ(sv::U16ToUtf8((node)->Get_##Name()), sv::U16ToUtf8(value)) << #node "." #Name; \
    } else {                                                                      \
      (void)(node)->Get_##Name();                                                 \
    }                                                                             \
  } while (false)
