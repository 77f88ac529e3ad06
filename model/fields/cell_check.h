// The typed, length-limited check every grid value passes before it goes into
// a document.
#pragma once

#include <string_view>

#include "model/fields/value_grid.h"

namespace mdfe::model {

// Sanitizes the cell key of grid in place and answers whether it still holds
// something. The value is trimmed of blanks and control characters, then by
// kind:
//   'C', 'c'            text: accents removed, then only the text characters kept;
//   'N', 'n', 'D', 'd'  number: only digits and "." kept, a decimal comma read
//                       as ".", a leading minus sign kept;
//   anything else       nothing more.
// Then it is cut to maxLength characters (-1: no limit; 0 or another negative
// number leaves nothing). A value left with blanks only becomes empty. A key
// the grid lacks is added as an empty row.
bool fncValidaCampo(ValueGrid& grid, std::u16string_view key, char kind, int maxLength);

}  // namespace mdfe::model
