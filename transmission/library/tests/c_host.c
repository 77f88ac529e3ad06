/* A C host of libPondaviz for the tests: one text export and one file
 * export of the service-status query, through pondaviz.h only.
 *
 *   pondaviz-c-host text <message file> <iUF> <iTipo>
 *       fncMDFeStatusServico; the result goes to standard output as it is.
 *   pondaviz-c-host file <message file> <reply file> <iUF> <iTipo>
 *       fncMDFeStatusServicoPath; prints "result=<code>".
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "pondaviz.h"

static char* ReadAll(const char* path) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  size_t capacity = 4096, used = 0, n;
  char* data = malloc(capacity + 1);
  while (data && (n = fread(data + used, 1, capacity - used, f)) > 0) {
    used += n;
    if (used == capacity) {
      char* bigger = realloc(data, (capacity *= 2) + 1);
      if (!bigger) free(data);
      data = bigger;
    }
  }
  fclose(f);
  if (data) data[used] = '\0';
  return data;
}

int main(int argc, char** argv) {
  if (argc == 5 && strcmp(argv[1], "text") == 0) {
    char* message = ReadAll(argv[2]);
    if (!message) return 2;
    const char* reply = fncMDFeStatusServico(message, atoi(argv[3]), atoi(argv[4]), "3.00", 0, 0);
    fputs(reply, stdout);
    free(message);
    return 0;
  }
  if (argc == 6 && strcmp(argv[1], "file") == 0) {
    printf("result=%d\n", (int)fncMDFeStatusServicoPath(argv[2], argv[3], atoi(argv[4]), atoi(argv[5]), "3.00", 0, 0));
    return 0;
  }
  fprintf(stderr, "usage: %s text <message> <iUF> <iTipo> | file <message> <reply> <iUF> <iTipo>\n", argv[0]);
  return 2;
}
