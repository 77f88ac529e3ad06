// The class library's persistent base: objects that can take over the state of
// another object of a compatible class through Assign.
#pragma once

#include <string>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

namespace sv {

class TPersistent {
public:
  virtual ~TPersistent() = default;

  virtual std::string ClassName() const = 0;

  // Takes over the state of `source`. Classes override it for the sources they
  // understand; anything else ends here.
  virtual void Assign(const TPersistent* source) { AssignError(source); }

protected:
  [[noreturn]] void AssignError(const TPersistent* source) const {
    throw EConvertError(
        FormatMessage("Can not assign %s to %s", {source ? source->ClassName() : "nil", ClassName()}));
  }
};

}  // namespace sv
