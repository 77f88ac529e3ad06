// The typed, length-limited check every grid value passes before it goes into
// a document.
#pragma once

#include <string_view>

#include "model/fields/value_grid.h"

namespace mdfe::model {

// What the published schema lets an element hold, which tells the check how
// to read a number typed with its Brazilian punctuation or its mask.
enum class SchemaClass {
  Digits,   // a code of digits only: CNPJ, CPF, CEP, fone, RNTRC, keys, counts
  Decimal,  // a number with a decimal point: amounts, weights, coordinates
  Text,     // anything else: names, codes with letters, enumerations
};

// Sanitizes the cell key of grid in place and answers whether it still holds
// something. The value is trimmed of blanks and control characters, then by
// kind:
//   'C', 'c'            text: accents removed, then only the text characters kept;
//   'N', 'n', 'D', 'd'  number: read as a decimal (below);
//   anything else       nothing more;
// then cut to maxLength characters (-1: no limit; 0 or another negative
// number leaves nothing) and trimmed again, so that neither a character the
// filter dropped nor the cut leaves a blank at either end. A key the grid
// lacks is added as an empty row.
//
// A decimal in its Brazilian form, one comma and no point after it, has
// thousands points and a decimal comma: the points go and the comma becomes
// the point ("1.500,00" gives "1500.00"). In any other text every comma is
// read as a point. Then only digits and points are kept, and a leading minus
// sign as long as a digit or point follows it.
bool fncValidaCampo(ValueGrid& grid, std::u16string_view key, char kind, int maxLength);

// The same check with the rule the element's schema class picks: Digits
// keeps digits only (the points, slash and hyphen of a mask go before the
// cut: "38.471.926/0001-38" gives "38471926000138"); Decimal reads the value
// as a decimal whatever the kind; Text applies the kind's rule.
bool fncValidaCampo(ValueGrid& grid, std::u16string_view key, char kind, SchemaClass schemaClass, int maxLength);

}  // namespace mdfe::model
