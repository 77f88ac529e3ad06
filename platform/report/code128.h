// Code 128 bar codes through libzint.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mdfe::platform::report {

// One dark bar, as fractions of the symbol's width (quiet zones not included).
struct Bar {
  double x = 0, width = 0;
};

struct Code128Symbol {
  int modules = 0;  // the symbol's width in narrowest-bar units
  std::vector<Bar> bars;
};

// The bars that encode `data` (UTF-8; Code 128 carries Latin-1 text). Raises
// ReportError saying why when the data cannot be encoded (empty, too long,
// characters outside Latin-1); a long text is quoted by its start only.
Code128Symbol EncodeCode128(std::string_view data);

}  // namespace mdfe::platform::report
