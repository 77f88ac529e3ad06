// A signing the road refuses for a reason the user is told: the document is
// signed already with the certificate chosen and unchanged since, the Id of
// the element to sign is held by more than one attribute named Id (or
// xml:id), the file may not be read or written by the caller or could not be
// written, another program saved it during the call. The export's result
// stays its fixed text or code; the reason goes where the call's other
// messages go (a message box when the call shows the picker, one line on
// standard error otherwise).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace mdfe::signing {

class SigningRefusal : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kAlreadySignedText =
    "O documento já está assinado com este certificado e não foi alterado desde a assinatura; ele não foi assinado "
    "de novo.";

inline std::string RepeatedIdText(std::string_view id) {
  return "O documento não foi assinado: o Id \"" + std::string(id) +
         "\" do elemento a assinar está em mais de um atributo Id (ou xml:id), e cada verificador pode tomar um "
         "elemento diferente.";
}

}  // namespace mdfe::signing
