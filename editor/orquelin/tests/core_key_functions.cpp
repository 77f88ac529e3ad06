// Until libSelvarin is built: the library's access-key core behind the
// exports' signatures, with their status convention.
#include <exception>
#include <string>

#include "editor/orquelin/tests/test_key_functions.h"
#include "signing/accesskey/access_key.h"
#include "signing/accesskey/check_digit.h"

namespace mdfe::editor::orquelin::testing {

namespace {

// Every adapter returns this status when the core throws; a nonzero status makes the caller raise,
// and the form test expects it in the error box as 8000FFFF.
constexpr std::uint32_t kUnexpected = 0x8000FFFFu;

std::uint32_t GeraChave(const char* cUF, const char* AAMM, const char* CNPJ, const char* mod, const char* serie,
                        const char* nMDF, const char* tpEmis, const char* cMDF, std::uint8_t DV, const char** result) {
  // The string is thread_local so the pointer handed back in result stays valid after return,
  // until the next call of this adapter on the same thread; on failure result is left untouched.
  thread_local std::string text;
  try {
    text = signing::fncGeraChave_v100(cUF, AAMM, CNPJ, mod, serie, nMDF, tpEmis, cMDF, DV != 0);
  } catch (const std::exception&) {
    return kUnexpected;
  }
  *result = text.c_str();
  return 0;
}

std::uint32_t DVMDFe(const char* key, const char** result) {
  thread_local std::string text;
  try {
    text = signing::fncDVMDFe(key);
  } catch (const std::exception&) {
    return kUnexpected;
  }
  *result = text.c_str();
  return 0;
}

}  // namespace

TKeyFunctions KeyFunctionsForTests() {
  TKeyFunctions f;
  f.fncGeraChave_v100 = &GeraChave;
  f.fncDVMDFe = &DVMDFe;
  return f;
}

}  // namespace mdfe::editor::orquelin::testing
