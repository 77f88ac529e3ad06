// An environment variable set (or unset) for a scope and put back as it was afterwards.
#pragma once

#include <optional>
#include <string>

namespace mdfe::testcore {

class ScopedEnvironment {
public:
  // nullopt unsets the variable for the scope.
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironment();  // restores the earlier value, or unsets a variable that was not set
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace mdfe::testcore
