// The modulo-11 check digit of the MDF-e access key.
#pragma once

#include <string>
#include <string_view>

namespace mdfe::signing {

// The check digit of a digit string (the first 43 digits of a key), as one
// decimal digit character; "0" for empty text. A character that is no decimal
// digit raises sv::EConvertError ("'<character>' não é um valor inteiro
// válido": fncGeraChave_v100 shows it after its "Verifique: ").
std::string fncDVMDFe(std::string_view key);

}  // namespace mdfe::signing
