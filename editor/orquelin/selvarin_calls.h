// The two access-key functions of the signing library as the editor calls
// them. The program binds them to Selvarin's exports when it starts (it does
// not start without the library); a call whose status is not 0 raises, as a
// failed library call does in any host.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace mdfe::editor::orquelin {

// The exports' C signatures (selvarin.h).
struct KeyFunctions {
  std::uint32_t (*fncGeraChave_v100)(const char* cUF, const char* AAMM, const char* CNPJ, const char* mod,
                                     const char* serie, const char* nMDF, const char* tpEmis, const char* cMDF,
                                     std::uint8_t DV, const char** result) = nullptr;
  std::uint32_t (*fncDVMDFe)(const char* key, const char** result) = nullptr;
};

// Selvarin's exports, bound at link time.
KeyFunctions SelvarinKeyFunctions();

class SelvarinCallError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// fncGeraChave_v100 with the eight key fields (UTF-8) and the check-digit flag:
// the key, or the library's error text.
std::string CallGeraChave(const KeyFunctions& f, const std::string& cUF, const std::string& AAMM,
                          const std::string& CNPJ, const std::string& mod, const std::string& serie,
                          const std::string& nMDF, const std::string& tpEmis, const std::string& cMDF, bool DV);

// fncDVMDFe: the check digit of `key`.
std::string CallDVMDFe(const KeyFunctions& f, const std::string& key);

}  // namespace mdfe::editor::orquelin
