// Accent removal for text fields.
#pragma once

#include <string>
#include <string_view>

namespace mdfe::model {

// The text with each of the 48 accented letters á é í ó ú à è ì ò ù â ê î ô û
// ä ë ï ö ü ã õ ñ ç (and their capitals) replaced by its plain letter; every
// other character stays, and so does the length.
std::u16string fncRemoveAcentos(std::u16string_view text);

}  // namespace mdfe::model
