/* Transmission example: what a carrier's program does with libPondaviz.
 *
 *   mdfe-transmitir-exemplo <assinado.xml> <proxy host:porta>
 *
 * 1. builds a one-document enviMDFe batch from the signed MDF-e with plain
 *    string operations: the declaration, the enviMDFe start tag (namespace,
 *    then versao), idLote, the document from "<MDFe" on with every line
 *    ended by CR LF, and the end tag; it is written as
 *    "<idLote from its fourth character>-env-lote.xml" beside this program;
 * 2. writes the two settings files beside this program: "DefCertificado.res"
 *    (the first certificate of the store, so that no picker is shown) and
 *    "proxy_config.res" (the proxy given, no user name, no password);
 * 3. sends the batch to the reception service of the homologation
 *    environment for São Paulo (fncMDFeRecepcaoPath, iUF 35, iTipo 2) and
 *    prints the reply file: the retEnviMDFe element the service answered.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "pondaviz.h"

static const char* const kIdLote = "123456789012345";

static char* ReadAll(const char* path, size_t* size) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  size_t capacity = 65536, used = 0, n;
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
  *size = used;
  return data;
}

/* The folder of this program, with a trailing slash. */
static int HostFolder(char* folder, size_t size) {
  const ssize_t n = readlink("/proc/self/exe", folder, size - 1);
  if (n <= 0) return 0;
  folder[n] = '\0';
  char* slash = strrchr(folder, '/');
  if (!slash) return 0;
  slash[1] = '\0';
  return 1;
}

static int WriteText(const char* path, const char* text) {
  FILE* f = fopen(path, "wb");
  if (!f) return 0;
  const int ok = fputs(text, f) >= 0;
  return fclose(f) == 0 && ok;
}

/* The document from its first "<MDFe" on, every line ended by CR LF. */
static int WriteDocument(FILE* batch, const char* text) {
  const char* at = strstr(text, "<MDFe");
  if (!at) at = text;
  while (*at) {
    const size_t length = strcspn(at, "\r\n");
    if (fwrite(at, 1, length, batch) != length || fputs("\r\n", batch) < 0) return 0;
    at += length;
    if (at[0] == '\r' && at[1] == '\n') at += 2;
    else if (*at) ++at;
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "uso: %s <assinado.xml> <proxy host:porta>\n", argv[0]);
    return 2;
  }
  char folder[4096], batchPath[4200], replyPath[4200], settingsPath[4200], proxyLines[512];
  if (!HostFolder(folder, sizeof folder)) return 1;

  /* 1. The batch. */
  size_t size = 0;
  char* signedText = ReadAll(argv[1], &size);
  if (!signedText) {
    fprintf(stderr, "Não foi possível ler %s\n", argv[1]);
    return 1;
  }
  snprintf(batchPath, sizeof batchPath, "%s%s-env-lote.xml", folder, kIdLote + 3);
  FILE* batch = fopen(batchPath, "wb");
  int ok = batch != NULL;
  if (ok) {
    fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", batch);
    fputs("<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">", batch);
    fprintf(batch, "<idLote>%s</idLote>", kIdLote);
    ok = WriteDocument(batch, signedText);
    ok = fputs("</enviMDFe>", batch) >= 0 && ok;
    ok = fclose(batch) == 0 && ok;
  }
  free(signedText);
  if (!ok) {
    fprintf(stderr, "Não foi possível gravar o lote %s\n", batchPath);
    return 1;
  }
  printf("Lote de envio: %s\n", batchPath);

  /* 2. The settings files. */
  snprintf(settingsPath, sizeof settingsPath, "%sDefCertificado.res", folder);
  snprintf(proxyLines, sizeof proxyLines, "%s\r\n\r\n\r\n", argv[2]);
  if (!WriteText(settingsPath, "0\r\n")) return 1;
  snprintf(settingsPath, sizeof settingsPath, "%sproxy_config.res", folder);
  if (!WriteText(settingsPath, proxyLines)) return 1;

  /* 3. Send it and show the reply. */
  snprintf(replyPath, sizeof replyPath, "%s%s-ret-lote.xml", folder, kIdLote + 3);
  const int32_t result = fncMDFeRecepcaoPath(batchPath, replyPath, 35, 2, "3.00", 0, 0);
  size_t replySize = 0;
  char* reply = ReadAll(replyPath, &replySize);
  printf("fncMDFeRecepcaoPath: %d\n", (int)result);
  if (reply) printf("%s", reply);
  free(reply);
  if (result != PONDAVIZ_FILE_WRITTEN) return 1;
  printf("Resposta gravada em %s\n", replyPath);
  return 0;
}
