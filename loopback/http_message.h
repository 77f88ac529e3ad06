// The head of an HTTP/1.1 request as the loopback servers read it: the
// request line and the header fields, in the order they came.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdfe::loopback {

struct HeaderField {
  std::string name;
  std::string value;
};

struct RequestHead {
  std::string method, target, version;
  std::vector<HeaderField> headers;

  // The first field of that name (any letter case); "" when there is none.
  std::string Header(std::string_view name) const;
  bool Has(std::string_view name) const;
};

// Headers end at the first empty line; more than this is refused.
inline constexpr std::size_t kMaxHeadSize = 64 * 1024;

// Parses the bytes before the empty line. None when the request line is not
// "METHOD TARGET HTTP/x.y" or a field line has no colon.
std::optional<RequestHead> ParseRequestHead(std::string_view head);

// The decoded "user:password" of a "Basic" credential; "" for anything else.
std::string DecodeBasicCredentials(std::string_view headerValue);

}  // namespace mdfe::loopback
