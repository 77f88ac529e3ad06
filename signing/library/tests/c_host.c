/* A C host of libSelvarin for the tests: reads a document file into a
 * string list line by line, calls one signing export and reports.
 *
 *   selvarin-c-host text <input> <output> [idx]
 *       fncAssinarXML (or fncAssinarXMLidx with idx); the result string goes
 *       to <output>, the list's lines after the call to <output>.lines (one
 *       per line, LF), the status to standard output.
 *   selvarin-c-host path <file> [idx]
 *       fncAssinarXMLPath (or fncAssinarXMLPathidx); prints status and result.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "selvarin.h"

static char* ReadAll(const char* path, size_t* size) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  size_t capacity = 4096, used = 0;
  char* data = malloc(capacity);
  size_t n;
  while (data && (n = fread(data + used, 1, capacity - used, f)) > 0) {
    used += n;
    if (used == capacity) {
      char* bigger = realloc(data, capacity *= 2);
      if (!bigger) free(data);
      data = bigger;
    }
  }
  fclose(f);
  *size = used;
  return data;
}

/* Splits at CR LF, LF or CR, as a string list loads text. */
static mdfe_string_list* LinesOf(char* text, size_t size) {
  mdfe_string_list* list = mdfe_string_list_create();
  size_t start = 0, i = 0;
  while (list && i < size) {
    if (text[i] == '\r' || text[i] == '\n') {
      const int crlf = text[i] == '\r' && i + 1 < size && text[i + 1] == '\n';
      text[i] = '\0';
      mdfe_string_list_add(list, text + start);
      i += crlf ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (list && start < size) {
    text[size] = '\0';
    mdfe_string_list_add(list, text + start);
  }
  return list;
}

static int SignText(const char* input, const char* output, const char* idx) {
  size_t size = 0;
  char* text = ReadAll(input, &size);
  if (!text) return 2;
  char* terminated = realloc(text, size + 1);
  if (!terminated) return 2;
  mdfe_string_list* list = LinesOf(terminated, size);
  mdfe_string* result = mdfe_string_create(NULL);
  const uint32_t status = idx ? fncAssinarXMLidx(list, (int32_t)atoi(idx), result) : fncAssinarXML(list, result);
  printf("status=%08X\n", (unsigned)status);

  FILE* out = fopen(output, "wb");
  if (out) {
    fwrite(mdfe_string_text(result), 1, mdfe_string_length(result), out);
    fclose(out);
  }
  char linesPath[4096];
  snprintf(linesPath, sizeof linesPath, "%s.lines", output);
  FILE* lines = fopen(linesPath, "wb");
  if (lines) {
    for (int32_t i = 0; i < mdfe_string_list_count(list); ++i) fprintf(lines, "%s\n", mdfe_string_list_get(list, i));
    fclose(lines);
  }
  mdfe_string_free(result);
  mdfe_string_list_free(list);
  free(terminated);
  return 0;
}

static int SignPath(const char* file, const char* idx) {
  int32_t result = 12345;
  const uint32_t status = idx ? fncAssinarXMLPathidx(file, (int32_t)atoi(idx), &result) : fncAssinarXMLPath(file, &result);
  printf("status=%08X result=%d\n", (unsigned)status, (int)result);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 4 && strcmp(argv[1], "text") == 0) return SignText(argv[2], argv[3], argc > 4 ? argv[4] : NULL);
  if (argc >= 3 && strcmp(argv[1], "path") == 0) return SignPath(argv[2], argc > 3 ? argv[3] : NULL);
  fprintf(stderr, "usage: %s text <input> <output> [idx] | path <file> [idx]\n", argv[0]);
  return 2;
}
