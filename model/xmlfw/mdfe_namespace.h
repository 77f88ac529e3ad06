// The namespace of every element that the binding units create: the one the
// published MDF-e schemas fix for all their elements.
#pragma once

#include <string_view>

namespace mdfe::xmlfw {

inline constexpr std::u16string_view kMDFeNamespace = u"http://www.portalfiscal.inf.br/mdfe";

}  // namespace mdfe::xmlfw
