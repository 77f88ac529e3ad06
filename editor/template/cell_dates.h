// The date and date-time cells of a field table: what a cell holds becomes
// the text a document stores.
#pragma once

#include <string>
#include <string_view>

namespace mdfe::editor {

// "yyyy-mm-ddThh:nn:ss" and an offset the schema's date-time type takes.
// A pt-BR date and time ("12/04/2016 18:00:00", "5/1/2017 7:05") and a stored
// form without an offset are Brasília's time: "-03:00". A stored form keeps
// its instant and its offset when that is a whole hour from -11:00 to +12:00;
// "Z" is written "+00:00". Anything else, another offset included, raises
// sv::EConvertError "'<cell>' não é uma data e hora válida", the text the
// log line of a failed "1. Novo" shows.
std::u16string DateTimeForDocument(std::u16string_view cell);

// "yyyy-mm-dd" of a pt-BR date ("27/02/2013", a time after it dropped) or of
// a stored date ("2013-02-27"); raises sv::EConvertError "'<cell>' não é uma
// data válida" otherwise.
std::u16string DateForDocument(std::u16string_view cell);

}  // namespace mdfe::editor
