/*
 * Builds the MDF-e access key from its eight text fields. fncGeraChave_v100 runs the entries of
 * kChecks in table order and returns the error text of the first one that fails. When all of them
 * pass, it concatenates the fields unchanged and, on request, appends fncDVMDFe's digit. Any
 * std::exception from a check or from the digit becomes kUnexpected plus its message, so the
 * caller gets text back instead.
 */
#include "signing/accesskey/access_key.h"

#include <exception>

#include "signing/accesskey/check_digit.h"
#include "signing/accesskey/key_validators.h"

namespace mdfe::signing {

namespace {

struct KeyFields {
  std::string_view cUF, AAMM, CNPJ, mod, serie, nMDF, tpEmis, cMDF;
};

// Skips UTF-8 continuation bytes (10xxxxxx), so "é" counts as one character although it is two
// bytes, and every length limit is in characters.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool Fits(std::string_view field, std::size_t places) { return CharacterCount(field) <= places; }

// Each check with the text that reports it, in the order they run. A number
// that does not fit its place in the key is rejected like any other bad value.
struct FieldCheck {
  bool (*passes)(const KeyFields&);
  std::string_view error;
};

// Array order, not the error number, decides which error wins: a bad nMDF (-2) is reported even
// when the UF (-5) is also wrong.
constexpr FieldCheck kChecks[] = {
    {[](const KeyFields& f) { return fncValidaNumero(f.nMDF) && Fits(f.nMDF, 9); },
     "-2  ERRO: Número do Documento Fiscal Inválido!"},
    {[](const KeyFields& f) { return fncValidaNumero(f.cMDF) && Fits(f.cMDF, 8); },
     "-3  ERRO: Código Numérico que compõe a Chave de Acesso Inválido!"},
    {[](const KeyFields& f) { return CharacterCount(f.mod) == 2; },
     "-4  ERRO: Modelo Inválido!"},
    {[](const KeyFields& f) { return fncValidaUF(f.cUF); },
     "-5  ERRO: UF Inválida!"},
    {[](const KeyFields& f) { return fncValidaCNPJ(f.CNPJ); },
     "-6  ERRO: CNPJ Inválido!"},
    {[](const KeyFields& f) { return fncValidaModelo(f.mod); },
     "-7  ERRO: Modelo de Documento Fiscal Inválido!"},
    {[](const KeyFields& f) {
       const std::size_t n = CharacterCount(f.serie);
       return n >= 1 && n <= 3 && fncValidaNumero(f.serie);
     },
     "-8  ERRO: Série de Documento Fiscal Inválido!"},
    {[](const KeyFields& f) { return fncValidaAAMM(f.AAMM); },
     "-9  ERRO: Data de Documento Fiscal Inválida!"},
    {[](const KeyFields& f) { return fncValidaNumero(f.tpEmis) && Fits(f.tpEmis, 1); },
     "-10 ERRO: Forma de emissão da MDF-e!"},
};

constexpr std::string_view kUnexpected =
    "-1 ERRO: Erro durante o processo de geração da chave de acesso. Verifique: ";

}  // namespace

std::string fncGeraChave_v100(std::string_view cUF, std::string_view AAMM, std::string_view CNPJ,
                              std::string_view mod, std::string_view serie, std::string_view nMDF,
                              std::string_view tpEmis, std::string_view cMDF, bool DV) {
  const KeyFields fields{cUF, AAMM, CNPJ, mod, serie, nMDF, tpEmis, cMDF};
  try {
    for (const FieldCheck& check : kChecks)
      if (!check.passes(fields)) return std::string(check.error);

    std::string key;
    // Room for the 43 characters of fields at their full widths plus the check digit.
    key.reserve(45);
    for (const std::string_view part : {cUF, AAMM, CNPJ, mod, serie, nMDF, tpEmis, cMDF})
      key.append(part);
    // fncDVMDFe throws on any non-digit, such as the punctuation of a CNPJ that passed its check.
    // The catch below turns this into the -1 text.
    if (DV) key += fncDVMDFe(key);
    return key;
  } catch (const std::exception& e) {
    return std::string(kUnexpected) + e.what();
  }
}

}  // namespace mdfe::signing
