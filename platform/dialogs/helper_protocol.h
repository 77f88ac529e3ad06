// What the dialog port and the mdfe-dialog helper program say to each other.
//
// Both directions are a sequence of length-prefixed fields ("<decimal
// length>:<bytes>,"), so any text, line breaks and NUL included, travels as it
// is. The request goes to the helper's standard input, which the port then
// closes; the answer comes back on its standard output.
//
//   request:  "mdfe-dialog/2" "message" <kind> <caption> <text>
//             "mdfe-dialog/2" "chooser" <caption> <page> <ok> <cancel> <check> <hint>
//                             <column count> (<caption> <width> <widest>)* <row count> (<cell count> <cell>*)*
//   answer:   "mdfe-dialog/2" ("ok" | "cancel") <row> ("0" | "1")
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/dialogs/dialog_port.h"

namespace mdfe::platform::helper_protocol {

inline constexpr std::string_view kVersion = "mdfe-dialog/2";
// The helper reads no more than this from its standard input.
inline constexpr std::size_t kMaxRequestBytes = 64u << 20;

using Request = std::variant<MessageRequest, ChooserRequest>;

std::string EncodeRequest(const Request& request);
std::optional<Request> DecodeRequest(std::string_view bytes);

std::string EncodeAnswer(const ChooserAnswer& answer);
std::optional<ChooserAnswer> DecodeAnswer(std::string_view bytes);

}  // namespace mdfe::platform::helper_protocol
