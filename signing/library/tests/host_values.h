// The string and string-list values a host makes through the library's C API.
#pragma once

#include <string>
#include <vector>

#include "selvarin.h"

namespace mdfe::signing::testsupport {

// A string list a host made.
class HostList {
public:
  explicit HostList(const std::vector<std::string>& lines) : list_(mdfe_string_list_create()) {
    for (const std::string& line : lines) mdfe_string_list_add(list_, line.c_str());
  }
  ~HostList() { mdfe_string_list_free(list_); }
  HostList(const HostList&) = delete;
  HostList& operator=(const HostList&) = delete;
  mdfe_string_list* Get() const { return list_; }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < mdfe_string_list_count(list_); ++i) lines.emplace_back(mdfe_string_list_get(list_, i));
    return lines;
  }

private:
  mdfe_string_list* list_;
};

// Holds a stale text, as a host reusing its result string does.
class HostString {
public:
  HostString() : string_(mdfe_string_create("stale text from an earlier call")) {}
  ~HostString() { mdfe_string_free(string_); }
  HostString(const HostString&) = delete;
  HostString& operator=(const HostString&) = delete;
  mdfe_string* Get() const { return string_; }
  std::string Text() const { return std::string(mdfe_string_text(string_), mdfe_string_length(string_)); }

private:
  mdfe_string* string_;
};

}  // namespace mdfe::signing::testsupport
