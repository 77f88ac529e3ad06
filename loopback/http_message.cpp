/*
 * Parses request heads into a request line and ordered header fields. It also decodes Basic
 * credentials. Header and Has look fields up by name in any letter case. DecodeBasicCredentials
 * strips a "Basic " prefix and decodes the base64 that follows.
 */
#include "loopback/http_message.h"

namespace mdfe::loopback {

namespace {

// Folds only ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Takes the standard base64 alphabet only. '-', '_' and every other character give -1.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string RequestHead::Header(std::string_view name) const {
  for (const HeaderField& field : headers)
    if (SameIgnoringCase(field.name, name)) return field.value;
  return "";
}

bool RequestHead::Has(std::string_view name) const {
  for (const HeaderField& field : headers)
    if (SameIgnoringCase(field.name, name)) return true;
  return false;
}

std::optional<RequestHead> ParseRequestHead(std::string_view head) {
  RequestHead parsed;
  std::size_t lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const auto first = requestLine.find(' ');
  // With no first space, `second` stays npos and the line is refused.
  const auto second = first == std::string_view::npos ? first : requestLine.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  parsed.method = std::string(requestLine.substr(0, first));
  parsed.target = std::string(requestLine.substr(first + 1, second - first - 1));
  parsed.version = std::string(requestLine.substr(second + 1));
  if (parsed.method.empty() || parsed.target.empty() || !parsed.version.starts_with("HTTP/")) return std::nullopt;

  while (lineEnd != std::string_view::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
    // Empty lines are skipped. Field names are kept as sent and values are trimmed.
    if (line.empty()) continue;
    const auto colon = line.find(':');
    // A line without a name before its colon refuses the whole head.
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    parsed.headers.push_back({std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1)))});
  }
  return parsed;
}

std::string DecodeBasicCredentials(std::string_view headerValue) {
  headerValue = Trim(headerValue);
  // The scheme must be "Basic " in any letter case, with the space.
  if (headerValue.size() < 6 || !SameIgnoringCase(headerValue.substr(0, 6), "basic ")) return "";
  std::string decoded;
  unsigned bits = 0;
  int count = 0;
  for (const char c : Trim(headerValue.substr(6))) {
    // Decoding stops at the first '='. Padding and anything after it are ignored.
    if (c == '=') break;
    const int v = Base64Value(c);
    if (v < 0) return "";
    // Six bits are added per character and a byte is taken once eight are held. For example,
    // "YTpi" (24, 19, 41, 34) gives the three bytes "a:b".
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      // The mask drops the older bits still held in `bits`. Leftover bits fewer than eight are
      // never emitted.
      decoded.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return decoded;
}

}  // namespace mdfe::loopback
