// Environment variables set or unset for a scope, and put back afterwards.
#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/scoped_environment.h"

namespace mdfe::testsupport {
namespace {

std::optional<std::string> Get(const char* name) {
  const char* value = ::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(CoreScopedEnvironment, SetsForTheScopeAndRestores) {
  constexpr const char* kName = "MDFE_TESTCORE_VARIABLE";
  struct Case {
    std::optional<std::string> before, during;
  };
  for (const Case& c : {Case{std::nullopt, "x"}, Case{"old", "new"}, Case{"old", std::nullopt},
                        Case{std::nullopt, std::nullopt}, Case{"old", ""}}) {
    if (c.before)
      ::setenv(kName, c.before->c_str(), 1);
    else
      ::unsetenv(kName);
    {
      const ScopedEnvironment scoped(kName, c.during);
      EXPECT_EQ(Get(kName), c.during);
    }
    EXPECT_EQ(Get(kName), c.before);
  }
  ::unsetenv(kName);
}

}  // namespace
}  // namespace mdfe::testsupport
