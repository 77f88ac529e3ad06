/* Strings and string lists that cross the boundary of the signing library.
 *
 * A host creates these values, passes them to the library's exports and
 * frees them itself; the library never frees what the host created.
 *
 *   mdfe_string       one text (UTF-8 bytes, no NUL inside)
 *   mdfe_string_list  an ordered list of text lines
 *
 * Ownership and lifetime:
 *   - every value made by a *_create function belongs to the caller and is
 *     released with the matching *_free function (NULL is accepted there);
 *   - a pointer returned by mdfe_string_text or mdfe_string_list_get points
 *     into the value: it stays valid until the value is changed (by an
 *     export that writes to it, or by mdfe_string_list_add) or freed, so
 *     copy it before the next such call;
 *   - a NULL text argument counts as empty text.
 *
 * Every function may be called from any thread, but one value must not be
 * used by two threads at the same time. No function raises or aborts: a
 * failure to allocate gives NULL (create) or -1 (add).
 */
#ifndef MDFE_STRINGS_H
#define MDFE_STRINGS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mdfe_string mdfe_string;
typedef struct mdfe_string_list mdfe_string_list;

/* A new string holding a copy of `text`. */
mdfe_string* mdfe_string_create(const char* text);
/* The string's text, NUL-terminated; "" for NULL. */
const char* mdfe_string_text(const mdfe_string* string);
/* Its length in bytes, without the terminating NUL; 0 for NULL. */
size_t mdfe_string_length(const mdfe_string* string);
void mdfe_string_free(mdfe_string* string);

/* A new, empty list. */
mdfe_string_list* mdfe_string_list_create(void);
/* Appends a copy of `line`; the index of the new line, or -1. */
int32_t mdfe_string_list_add(mdfe_string_list* list, const char* line);
/* The number of lines; 0 for NULL. */
int32_t mdfe_string_list_count(const mdfe_string_list* list);
/* Line `index` (0-based), NUL-terminated; NULL outside 0 .. count-1. */
const char* mdfe_string_list_get(const mdfe_string_list* list, int32_t index);
void mdfe_string_list_free(mdfe_string_list* list);

#ifdef __cplusplus
}
#endif

#endif
