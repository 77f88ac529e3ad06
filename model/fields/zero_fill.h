// Left zero padding of the numbers that make up the access key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mdfe::model {

// The text with "0" put in front until it is width characters long; a longer
// text comes back unchanged, never cut. Width 0 gives empty text.
std::u16string fncZerosEsquerda(std::u16string_view text, std::size_t width);

}  // namespace mdfe::model
