/*
 * Implements the C interface of mdfe_strings.h over the structs of shared_string_values.h: a
 * string and a list of lines that the library allocates and the host releases with the matching
 * free function. No exception leaves these functions; a failed allocation gives null, or -1 when
 * adding. Null text counts as empty, and a null handle reads as empty.
 */
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/strings/shared_string_values.h"

namespace {

// A null pointer from the host stands for empty text, for strings and lines alike.
const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

extern "C" {

mdfe_string* mdfe_string_create(const char* text) {
  try {
    auto value = std::make_unique<mdfe_string>();
    value->text = OrEmpty(text);
    return value.release();  // handed to the host, which frees it with mdfe_string_free
  } catch (...) {
    return nullptr;
  }
}

// Valid until the string is freed; a null handle gives an empty literal instead.
const char* mdfe_string_text(const mdfe_string* string) { return string ? string->text.c_str() : ""; }

size_t mdfe_string_length(const mdfe_string* string) { return string ? string->text.size() : 0; }

void mdfe_string_free(mdfe_string* string) {
  // A null handle makes this a no-op, since the unique_ptr deletes nothing.
  const std::unique_ptr<mdfe_string> owned(string);  // released here
}

mdfe_string_list* mdfe_string_list_create(void) {
  try {
    return std::make_unique<mdfe_string_list>().release();  // freed by mdfe_string_list_free
  } catch (...) {
    return nullptr;
  }
}

int32_t mdfe_string_list_add(mdfe_string_list* list, const char* line) {
  // Refuses once the list holds INT32_MAX lines, so every index returned and every count fit in
  // int32_t.
  if (!list || list->lines.size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) return -1;
  try {
    list->lines.emplace_back(OrEmpty(line));
    return static_cast<int32_t>(list->lines.size() - 1);
  } catch (...) {
    return -1;
  }
}

int32_t mdfe_string_list_count(const mdfe_string_list* list) {
  return list ? static_cast<int32_t>(list->lines.size()) : 0;
}

const char* mdfe_string_list_get(const mdfe_string_list* list, int32_t index) {
  // A negative or out-of-range index gives null rather than an empty line, so a host can tell a
  // missing line from an empty one.
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->lines.size()) return nullptr;
  return list->lines[static_cast<std::size_t>(index)].c_str();
}

void mdfe_string_list_free(mdfe_string_list* list) {
  const std::unique_ptr<mdfe_string_list> owned(list);  // released here
}

}  // extern "C"
