// Checks of the fields that make up the MDF-e access key. Texts are UTF-8, as
// the library's callers pass them.
#pragma once

#include <array>
#include <string_view>

namespace mdfe::signing {

// IBGE codes of the 27 states.
inline constexpr std::array<std::string_view, 27> kUFCodes = {
    "11", "12", "13", "14", "15", "16", "17", "21", "22", "23", "24", "25", "26", "27",
    "28", "29", "31", "32", "33", "35", "41", "42", "43", "50", "51", "52", "53"};

// Fiscal document models.
inline constexpr std::array<std::string_view, 30> kModelCodes = {
    "24", "14", "15", "16", "13", "10", "11", "09", "08", "17", "25", "01", "06", "03", "21",
    "04", "22", "07", "02", "20", "18", "2B", "2C", "2D", "26", "27", "33", "55", "57", "58"};

// An optional sign and decimal digits, nothing else, within 32 bits.
bool fncValidaNumero(std::string_view text);
// One of kUFCodes, letters compared in upper case.
bool fncValidaUF(std::string_view text);
// A CNPJ whose two check digits are right. Only its digits count (punctuation
// is ignored); there must be one to fourteen of them, and fewer than fourteen
// are filled up with zeros on the right.
bool fncValidaCNPJ(std::string_view text);
// One of kModelCodes exactly (case matters: "2b" is no model).
bool fncValidaModelo(std::string_view text);
// Four characters YYMM naming an existing month of the years 1 to 99.
bool fncValidaAAMM(std::string_view text);

}  // namespace mdfe::signing
