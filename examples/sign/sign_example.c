/* Signing example: what a carrier's program does with libSelvarin.
 *
 *   mdfe-assinar-exemplo <documento.xml> <assinado.xml>
 *
 * 1. builds the access key of the sample MDF-e from its fields
 *    (fncGeraChave_v100, then fncDVMDFe for the check digit);
 * 2. reads the document line by line into a string list and writes the key
 *    into the Id attribute of infMDFe and the check digit into cDV;
 * 3. signs it with the first certificate of the user's store
 *    (fncAssinarXMLidx, row 0, no dialog) and writes the signed document.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "selvarin.h"

enum { kMaxLine = 65536 };

/* The key fields of the sample, padded as the key wants them. */
static const char* const kUF = "35", *const kAAMM = "2512", *const kCNPJ = "11222333000181", *const kMod = "58",
                  *const kSerie = "001", *const kNumero = "000000123", *const kTpEmis = "1",
                  *const kCodigo = "12345678";

/* Copies a library text at once: it is valid only until the next call. */
static int Copy(char* target, size_t size, const char* text) {
  if (!text || strlen(text) >= size) return 0;
  strcpy(target, text);
  return 1;
}

/* Replaces the value of attribute `name` on the line (same length only). */
static void SetAttribute(char* line, const char* name, const char* value) {
  char pattern[64];
  snprintf(pattern, sizeof pattern, " %s=\"", name);
  char* at = strstr(line, pattern);
  if (!at) return;
  at += strlen(pattern);
  const char* end = strchr(at, '"');
  if (end && (size_t)(end - at) == strlen(value)) memcpy(at, value, strlen(value));
}

/* Replaces the text of <tag>...</tag> on the line (same length only). */
static void SetElement(char* line, const char* tag, const char* value) {
  char open[64];
  snprintf(open, sizeof open, "<%s>", tag);
  char* at = strstr(line, open);
  if (!at) return;
  at += strlen(open);
  const char* end = strchr(at, '<');
  if (end && (size_t)(end - at) == strlen(value)) memcpy(at, value, strlen(value));
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "uso: %s <documento.xml> <assinado.xml>\n", argv[0]);
    return 2;
  }

  /* 1. The access key. */
  char key[64], digit[4], id[72];
  const char* text = NULL;
  if (fncGeraChave_v100(kUF, kAAMM, kCNPJ, kMod, kSerie, kNumero, kTpEmis, kCodigo, 0, &text) != SELVARIN_OK ||
      !Copy(key, sizeof key, text) || key[0] == '-') {
    fprintf(stderr, "Chave de acesso recusada: %s\n", text ? text : "(sem resultado)");
    return 1;
  }
  if (fncDVMDFe(key, &text) != SELVARIN_OK || !Copy(digit, sizeof digit, text)) {
    fprintf(stderr, "Falha ao calcular o d\xC3\xADgito verificador.\n");
    return 1;
  }
  snprintf(id, sizeof id, "MDFe%s%s", key, digit);
  printf("Chave de acesso: %s%s (d\xC3\xADgito verificador %s)\n", key, digit, digit);

  /* 2. The document as a string list, with the key in place. */
  FILE* in = fopen(argv[1], "rb");
  if (!in) {
    fprintf(stderr, "N\xC3\xA3o foi poss\xC3\xADvel abrir %s\n", argv[1]);
    return 1;
  }
  mdfe_string_list* xml = mdfe_string_list_create();
  mdfe_string* result = mdfe_string_create(NULL);
  if (!xml || !result) return 1;
  static char line[kMaxLine];
  while (fgets(line, sizeof line, in)) {
    line[strcspn(line, "\r\n")] = '\0';
    if (strstr(line, "<infMDFe ")) SetAttribute(line, "Id", id);
    SetElement(line, "cDV", digit);
    mdfe_string_list_add(xml, line);
  }
  fclose(in);

  /* 3. Sign with row 0 of the store and write the result. */
  const uint32_t status = fncAssinarXMLidx(xml, 0, result);
  const char* signedText = mdfe_string_text(result);
  int exitCode = 0;
  if (status != SELVARIN_OK || signedText[0] == '-') {
    fprintf(stderr, "A assinatura falhou: %s\n", status == SELVARIN_OK ? signedText : "status inesperado");
    exitCode = 1;
  } else {
    FILE* out = fopen(argv[2], "wb");
    if (!out || fwrite(signedText, 1, mdfe_string_length(result), out) != mdfe_string_length(result) ||
        fclose(out) != 0) {
      fprintf(stderr, "N\xC3\xA3o foi poss\xC3\xADvel gravar %s\n", argv[2]);
      exitCode = 1;
    } else {
      printf("Documento assinado (%d linhas): %s\n", (int)mdfe_string_list_count(xml), argv[2]);
    }
  }
  mdfe_string_free(result);
  mdfe_string_list_free(xml);
  return exitCode;
}
