// The two access-key functions of the signing library, as the editor calls
// them: through Selvarin's C header, bound when the program starts. A call
// whose status is not SELVARIN_OK raises, as a failed library call does in
// any host.
#pragma once

#include <stdexcept>
#include <string>

namespace mdfe::editor::orquelin {

class ESelvarinCallError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// fncGeraChave_v100 with the eight key fields (UTF-8) and the check-digit flag:
// the key, or the library's error text.
std::string CallGeraChave(const std::string& cUF, const std::string& AAMM, const std::string& CNPJ,
                          const std::string& mod, const std::string& serie, const std::string& nMDF,
                          const std::string& tpEmis, const std::string& cMDF, bool DV);

// fncDVMDFe: the check digit of `key`.
std::string CallDVMDFe(const std::string& key);

}  // namespace mdfe::editor::orquelin
