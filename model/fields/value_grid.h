// The name=value grid as the field helpers see it.
//
// A grid is an ordered list of rows, each a key and a text value; keys are
// matched without regard to letter case, so "cUF" finds the row CUF. The
// editors' grid model implements this; MemoryValueGrid is a plain one.
#pragma once

#include <string>
#include <string_view>

namespace mdfe::model {

class ValueGrid {
public:
  virtual ~ValueGrid() = default;

  // The value of the row with this key; empty text when there is no such row.
  virtual std::u16string Value(std::u16string_view key) const = 0;
  // Sets the value of the row with this key, appending a row when there is none.
  virtual void SetValue(std::u16string_view key, std::u16string_view value) = 0;
};

}  // namespace mdfe::model
