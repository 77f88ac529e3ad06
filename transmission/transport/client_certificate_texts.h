// What the user is told when a call goes out without a client certificate.
#pragma once

#include <string_view>

namespace mdfe::transmission {

// The picker was cancelled or the store has no row to pick.
inline constexpr std::string_view kNoCertificateSelected =
    "ATENÇÃO: Nenhum certificado selecionado. O procedimento foi cancelado.";
// The row picked cannot serve as the client certificate (no private key, or
// a default-certificate row that does not exist).
inline constexpr std::string_view kClientCertificateNotSet =
    "ATENÇÃO: Erro durante a transmissão. O procedimento foi cancelado.";

}  // namespace mdfe::transmission
