// The calls of the access-key exports as the programs make them: arguments in
// order, the text copied, a failed status raised with the export's name.
#include "editor/selvarin/selvarin_calls.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/error_of.h"

namespace mdfe::editor {
namespace {

// This is a global because the fake is a plain function pointer and cannot capture; each FakeKey
// call overwrites it.
std::string seen;  // what the fake export was given

std::uint32_t FakeKey(const char* cUF, const char* AAMM, const char* CNPJ, const char* mod, const char* serie,
                      const char* nMDF, const char* tpEmis, const char* cMDF, std::uint8_t DV, const char** result) {
  seen = std::string(cUF) + "|" + AAMM + "|" + CNPJ + "|" + mod + "|" + serie + "|" + nMDF + "|" + tpEmis + "|" + cMDF +
         "|" + std::to_string(DV);
  *result = "2916041122233300190058000123456789112345678";
  return 0;
}

std::uint32_t FailingDigit(const char*, const char** result) {
  *result = "never read";
  // A non-zero status: the wrapper must raise before it reads the result.
  return 0x8000FFFFu;
}

// Status 0 with a null result, which CallDVMDFe must turn into an empty string.
std::uint32_t NoText(const char*, const char** result) {
  *result = nullptr;
  return 0;
}

TEST(SelvarinCalls, KeyArgumentsGoInOrderAndTheTextIsCopied) {
  KeyFunctions f;
  f.fncGeraChave_v100 = FakeKey;
  EXPECT_EQ(CallGeraChave(f, "29", "1604", "11222333001900", "58", "000", "123456789", "1", "12345678", false),
            "2916041122233300190058000123456789112345678");
  // The fields are joined by '|' in argument order, and false arrives as 0.
  EXPECT_EQ(seen, "29|1604|11222333001900|58|000|123456789|1|12345678|0");
  CallGeraChave(f, "", "", "", "", "", "", "", "", true);
  // Empty fields still arrive as empty strings, and true arrives as 1.
  EXPECT_EQ(seen, "||||||||1");
}

TEST(SelvarinCalls, AFailedStatusRaisesWithTheExportsName) {
  KeyFunctions f;
  f.fncDVMDFe = FailingDigit;
  EXPECT_EQ(testsupport::ErrorOf<SelvarinCallError>([&] { CallDVMDFe(f, "12a"); }),
            "Falha inesperada na chamada de fncDVMDFe da Selvarin (8000FFFF)");
  f.fncDVMDFe = NoText;
  EXPECT_EQ(CallDVMDFe(f, "1"), "");
  // In the message the status is padded to eight hex digits.
  EXPECT_EQ(testsupport::ErrorOf<SelvarinCallError>([] { CheckSelvarinStatus(1, "fncAssinarXML"); }),
            "Falha inesperada na chamada de fncAssinarXML da Selvarin (00000001)");
}

}  // namespace
}  // namespace mdfe::editor
