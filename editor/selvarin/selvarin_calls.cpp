/*
 * Wraps the two access-key exports: each wrapper passes the C strings through, checks the status
 * and returns the result text as a std::string. CheckSelvarinStatus turns a non-zero status into
 * SelvarinCallError. Both wrappers go through Checked, which raises before it reads the result.
 */
#include "editor/selvarin/selvarin_calls.h"

#include <cstdio>

namespace mdfe::editor {

void CheckSelvarinStatus(std::uint32_t status, const char* function) {
  if (status == 0) return;
  char code[16];
  // The status is shown as eight uppercase hex digits: 0x8000FFFF gives "8000FFFF", and 1 gives
  // "00000001".
  std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(status));
  throw SelvarinCallError(std::string("Falha inesperada na chamada de ") + function + " da Selvarin (" + code + ")");
}

namespace {

// The library's text lives until our next call of the same function: copied at once.
std::string Checked(std::uint32_t status, const char* result, const char* function) {
  CheckSelvarinStatus(status, function);
  // A null result with status 0 gives an empty string.
  return result != nullptr ? std::string(result) : std::string();
}

}  // namespace

std::string CallGeraChave(const KeyFunctions& f, const std::string& cUF, const std::string& AAMM,
                          const std::string& CNPJ, const std::string& mod, const std::string& serie,
                          const std::string& nMDF, const std::string& tpEmis, const std::string& cMDF, bool DV) {
  const char* result = nullptr;
  const std::uint32_t status = f.fncGeraChave_v100(cUF.c_str(), AAMM.c_str(), CNPJ.c_str(), mod.c_str(), serie.c_str(),
                                                   nMDF.c_str(), tpEmis.c_str(), cMDF.c_str(), DV ? 1 : 0, &result);
  return Checked(status, result, "fncGeraChave_v100");
}

std::string CallDVMDFe(const KeyFunctions& f, const std::string& key) {
  const char* result = nullptr;
  const std::uint32_t status = f.fncDVMDFe(key.c_str(), &result);
  return Checked(status, result, "fncDVMDFe");
}

}  // namespace mdfe::editor
