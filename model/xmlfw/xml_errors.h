// The errors of the XML document framework. Binding accessors raise none of
// their own: these pass through them to the programs' handlers unchanged.
#pragma once

#include <optional>
#include <string>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/file_problem.h"

namespace mdfe::xmlfw {

// A document-level failure ("ItemTag property is not initialized").
class EXMLDocError : public sv::ESvError {
public:
  explicit EXMLDocError(const std::string& message) : sv::ESvError(message) {}
};

// A file that cannot be loaded: missing, unreadable or no well-formed XML.
// A file that was not even opened (missing, no regular file, too large, not
// XML at all) carries its problem, for a program to say in Portuguese.
class EDOMParseError : public EXMLDocError {
public:
  explicit EDOMParseError(const std::string& message, std::optional<sv::FileProblem> refused = std::nullopt)
      : EXMLDocError(message), refused_(refused) {}
  const std::optional<sv::FileProblem>& Refused() const noexcept { return refused_; }

private:
  std::optional<sv::FileProblem> refused_;
};

// An item index outside the list ("List index out of bounds (%d)").
class EListError : public sv::ESvError {
public:
  explicit EListError(const std::string& message) : sv::ESvError(message) {}
  static EListError OutOfBounds(int index);
};

// A binding object asked for an interface its class does not implement.
class EIntfCastError : public sv::ESvError {
public:
  EIntfCastError() : sv::ESvError("Interface not supported") {}
};

}  // namespace mdfe::xmlfw
