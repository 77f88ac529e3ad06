// Where the authorizer's public MDF-e portal answers: the host of the QR-code
// query page (and of the portal the programs name on their information page).
#pragma once

#include <string_view>

namespace mdfe::model {

inline constexpr std::u16string_view kPortalHost = u"dfe-portal.svrs.rs.gov.br";

}  // namespace mdfe::model
