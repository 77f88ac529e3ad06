// The 44-digit access key of an MDF-e.
#pragma once

#include <string>
#include <string_view>

namespace mdfe::signing {

// Checks the eight key fields (UTF-8) and returns their concatenation
// cUF + AAMM + CNPJ + mod + serie + nMDF + tpEmis + cMDF, followed by its
// check digit when DV is true. Nothing is padded: the caller passes nMDF as 9,
// cMDF as 8, serie as 3 and tpEmis as 1 digits and the CNPJ as 14.
//
// A field that fails its check gives, instead of the key, the error text of the
// first failing check, in this order: nMDF (-2), cMDF (-3), length of mod (-4),
// cUF (-5), CNPJ (-6), mod (-7), serie (-8), AAMM (-9), tpEmis (-10). Any other
// failure gives "-1 ERRO: ..." with its message. Never throws but for lack of
// memory.
std::string fncGeraChave_v100(std::string_view cUF, std::string_view AAMM, std::string_view CNPJ,
                              std::string_view mod, std::string_view serie, std::string_view nMDF,
                              std::string_view tpEmis, std::string_view cMDF, bool DV);

}  // namespace mdfe::signing
