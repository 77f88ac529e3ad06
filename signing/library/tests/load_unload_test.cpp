// The library can be loaded, used, unloaded and loaded again in one process:
// what it sets up at load time is released at unload time and built again.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/certpicker/testsupport/test_store.h"
#include "signed_document_checks.h"

namespace mdfe::signing {
namespace {

using namespace testsupport;
using namespace platform::testsupport;

using SignFileFn = uint32_t (*)(const char*, int32_t, int32_t*);

bool Mapped(const char* name) { return ReadFile("/proc/self/maps").find(name) != std::string::npos; }

TEST(LoadUnload, SignsAfterEveryLoad) {
  TestStore store;
  store.PutStandardRows();
  ASSERT_FALSE(Mapped("libSelvarin.so"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    void* library = ::dlopen(SELVARIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    auto sign = reinterpret_cast<SignFileFn>(::dlsym(library, "fncAssinarXMLPathidx"));
    ASSERT_NE(sign, nullptr);
    const std::filesystem::path file = store.Root() / "documento.xml";
    WriteFile(file, SampleEvent());
    int32_t result = 12345;
    EXPECT_EQ(sign(file.c_str(), kRowA, &result), 0u);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(VerifiesWithXmlsec(ReadFile(file), "infEvento", Certificates().certAFile));
    EXPECT_EQ(::dlclose(library), 0);
    EXPECT_FALSE(Mapped("libSelvarin.so"));
  }
}

}  // namespace
}  // namespace mdfe::signing
