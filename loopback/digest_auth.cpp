/*
 * Builds the proxy's Digest challenge and checks the answers to it. DigestParameters splits a
 * credential into values by lower-case name. DigestAnswers first compares username, realm, nonce
 * and qop. It then recomputes the response as MD5(HA1:nonce:nc:cnonce:auth:HA2), where HA1 =
 * MD5(user:realm:password) and HA2 = MD5(method:uri).
 */
#include "loopback/digest_auth.h"

#include <openssl/evp.h>

namespace mdfe::loopback {

namespace {

// Trims only spaces and tabs.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Lower-cases ASCII letters only. Other bytes pass unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower;
}

std::string Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // On failure the result is "", which DigestAnswers treats as no match.
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return "";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // A 16-byte MD5 digest gives 32 lower-case hex characters.
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 15]);
  }
  return hex;
}

}  // namespace

std::map<std::string, std::string> DigestParameters(std::string_view headerValue) {
  std::map<std::string, std::string> parameters;
  headerValue = Trim(headerValue);
  // The scheme match ignores letter case but needs the space, so a bare "Digest" gives an empty
  // map.
  if (Lower(headerValue.substr(0, 7)) != "digest ") return parameters;
  std::string_view rest = headerValue.substr(7);
  while (!rest.empty()) {
    rest = Trim(rest);
    const auto equals = rest.find('=');
    if (equals == std::string_view::npos) break;
    const std::string name = Lower(Trim(rest.substr(0, equals)));
    rest.remove_prefix(equals + 1);
    rest = Trim(rest);
    std::string value;
    // Inside quotes a backslash keeps the next character, so "a\"b" gives a"b. An unclosed quote
    // takes the rest of the text.
    if (rest.starts_with('"')) {
      std::size_t i = 1;
      for (; i < rest.size() && rest[i] != '"'; ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        value.push_back(rest[i]);
      }
      // `min` covers a missing closing quote, where `i` is already past the end.
      rest.remove_prefix(std::min(rest.size(), i + 1));
    } else {
      const auto end = rest.find(',');
      value = std::string(Trim(rest.substr(0, end)));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    // A name given twice keeps its last value.
    parameters[name] = value;
    rest = Trim(rest);
    if (rest.starts_with(',')) rest.remove_prefix(1);
  }
  return parameters;
}

std::string DigestChallenge(std::string_view realm, std::string_view nonce) {
  return "Digest realm=\"" + std::string(realm) + "\", qop=\"auth\", nonce=\"" + std::string(nonce) +
         "\", algorithm=MD5";
}

bool DigestAnswers(std::string_view headerValue, std::string_view method, std::string_view realm,
                   std::string_view nonce, std::string_view userName, std::string_view password) {
  const auto p = DigestParameters(headerValue);
  const auto get = [&](const char* name) {
    const auto found = p.find(name);
    return found == p.end() ? std::string() : found->second;
  };
  // A missing parameter counts as empty text.
  if (get("username") != userName || get("realm") != realm || get("nonce") != nonce || get("qop") != "auth")
    return false;
  const std::string ha1 = Md5Hex(std::string(userName) + ":" + std::string(realm) + ":" + std::string(password));
  const std::string ha2 = Md5Hex(std::string(method) + ":" + get("uri"));
  const std::string expected =
      Md5Hex(ha1 + ":" + std::string(nonce) + ":" + get("nc") + ":" + get("cnonce") + ":auth:" + ha2);
  // The client's response is lower-cased first, so upper-case hex matches too.
  return !expected.empty() && Lower(get("response")) == expected;
}

}  // namespace mdfe::loopback
