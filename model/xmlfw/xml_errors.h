// The errors of the XML document framework. Binding accessors raise none of
// their own: these pass through them to the programs' handlers unchanged.
#pragma once

#include <string>

#include "xmlsig/core/errors.h"

namespace mdfe::xmlfw {

// A document-level failure ("ItemTag property is not initialized").
class EXMLDocError : public sv::ESvError {
public:
  explicit EXMLDocError(const std::string& message) : sv::ESvError(message) {}
};

// A file that cannot be loaded: missing, unreadable or no well-formed XML.
class EDOMParseError : public EXMLDocError {
public:
  explicit EDOMParseError(const std::string& message) : EXMLDocError(message) {}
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
