/* One signing of a file in place through libSelvarin, as a host program
 * that signs one document and ends: the whole-process side of
 * bench_selvarin_scaling.
 *
 *   selvarin-sign-file <file> <idx>
 *
 * Exit status 0 when the file was signed. */
#include <stdio.h>
#include <stdlib.h>

#include "selvarin.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: selvarin-sign-file <file> <idx>\n");
    return 2;
  }
  int32_t result = -9;
  const uint32_t status = fncAssinarXMLPathidx(argv[1], atoi(argv[2]), &result);
  if (status != SELVARIN_OK || result != SELVARIN_FILE_SIGNED) {
    fprintf(stderr, "selvarin-sign-file: status %08X, result %d\n", (unsigned)status, (int)result);
    return 1;
  }
  return 0;
}
