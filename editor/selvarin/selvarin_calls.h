// The calls of the two programs that use the signing library (the MDF-e
// editor and the batch builder): the access key, its check digit, and the
// signing of a document given as its lines. The calls go through the
// exports' C signatures, so this part does not load the library; the
// program binds them to libSelvarin's exports (selvarin_link.h). A call
// whose status is not 0 raises, as a failed library call does in any host.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mdfe::editor {

// The two access-key exports (selvarin.h).
struct KeyFunctions {
  std::uint32_t (*fncGeraChave_v100)(const char* cUF, const char* AAMM, const char* CNPJ, const char* mod,
                                     const char* serie, const char* nMDF, const char* tpEmis, const char* cMDF,
                                     std::uint8_t DV, const char** result) = nullptr;
  std::uint32_t (*fncDVMDFe)(const char* key, const char** result) = nullptr;
};

// A call whose status was not 0: "Falha inesperada na chamada de <export> da Selvarin (<status>)".
class SelvarinCallError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Raises SelvarinCallError for a status other than 0.
void CheckSelvarinStatus(std::uint32_t status, const char* function);

// fncGeraChave_v100 with the eight key fields (UTF-8) and the check-digit flag:
// the key, or the library's error text.
std::string CallGeraChave(const KeyFunctions& f, const std::string& cUF, const std::string& AAMM,
                          const std::string& CNPJ, const std::string& mod, const std::string& serie,
                          const std::string& nMDF, const std::string& tpEmis, const std::string& cMDF, bool DV);

// fncDVMDFe: the check digit of `key`.
std::string CallDVMDFe(const KeyFunctions& f, const std::string& key);

// Signs one document, given as its text lines, as fncAssinarXML does: the
// answer is the signed document's text, or the library's text for a failure
// or a cancelled choice of certificate (it begins with "-"). The batch
// builder signs through this interface, so its tests can put a scripted
// signer in the library's place.
class DocumentSigner {
public:
  virtual ~DocumentSigner() = default;
  virtual std::string Sign(const std::vector<std::string>& lines) = 0;
};

}  // namespace mdfe::editor
