// The library can be loaded, used, unloaded and loaded again in one process:
// what it sets up at load time is released at unload time and built again.
// Every export is called on this thread, which outlives the library: none of
// them keeps it mapped after dlclose, so its unload hook (which wipes the
// kept keys and frees the texts the key exports handed out) runs then.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/certpicker/testsupport/test_store.h"
#include "selvarin.h"
#include "testsupport/signed_documents.h"

namespace mdfe::signing {
namespace {

using namespace testsupport;
using namespace mdfe::testsupport;
using namespace platform::testsupport;

bool Mapped(const char* name) { return ReadFile("/proc/self/maps").find(name) != std::string::npos; }

template <typename F>
F Export(void* library, const char* name) {
  auto function = reinterpret_cast<F>(::dlsym(library, name));
  EXPECT_NE(function, nullptr) << name;
  return function;
}

TEST(LoadUnload, SignsAfterEveryLoadAndGoesAtEveryUnload) {
  TestStore store;
  store.PutStandardRows();
  ASSERT_FALSE(Mapped("libSelvarin.so"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    void* library = ::dlopen(SELVARIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    const auto sign = Export<decltype(&fncAssinarXMLPathidx)>(library, "fncAssinarXMLPathidx");
    const auto key = Export<decltype(&fncGeraChave_v100)>(library, "fncGeraChave_v100");
    const auto digit = Export<decltype(&fncDVMDFe)>(library, "fncDVMDFe");
    ASSERT_TRUE(sign && key && digit);

    const std::filesystem::path file = store.Root() / "documento.xml";
    WriteFile(file, SampleEvent());
    int32_t result = 12345;
    EXPECT_EQ(sign(file.c_str(), kRowA, &result), 0u);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(VerifiesWithXmlsec(ReadFile(file), "infEvento", Certificates().certAFile));

    const char* text = nullptr;
    EXPECT_EQ(key("35", "2512", "11222333000181", "58", "001", "000000123", "1", "12345678", 1, &text), 0u);
    EXPECT_STREQ(text, "35251211222333000181580010000001231123456780");
    EXPECT_EQ(digit("3525121122233300018158001000000123112345678", &text), 0u);
    EXPECT_STREQ(text, "0");

    EXPECT_EQ(::dlclose(library), 0);
    EXPECT_FALSE(Mapped("libSelvarin.so"));
  }
}

}  // namespace
}  // namespace mdfe::signing
