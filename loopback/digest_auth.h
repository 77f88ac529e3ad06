// HTTP Digest authentication (MD5, qop "auth") as the loopback proxy asks
// for it, so that the transmission tests can show that a proxy which does
// not take Basic is served too.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mdfe::loopback {

// The parameters of a "Digest a=b, c="d"" credential or challenge, by
// lower-case name; empty when the value is of another scheme.
std::map<std::string, std::string> DigestParameters(std::string_view headerValue);

// The challenge's header value: realm, nonce, qop "auth", algorithm MD5.
std::string DigestChallenge(std::string_view realm, std::string_view nonce);

// Whether `headerValue` answers that challenge for `method` with the user
// name and password given.
bool DigestAnswers(std::string_view headerValue, std::string_view method, std::string_view realm,
                   std::string_view nonce, std::string_view userName, std::string_view password);

}  // namespace mdfe::loopback
