// Helpers shared by the XML engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"

namespace sv::test {

using mdfe::testsupport::ErrorOf;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::TempFolder;

inline std::u16string U(const std::string& utf8) { return Utf8ToU16(utf8); }
inline std::string N(const std::u16string& text) { return U16ToUtf8(text); }

// Loads UTF-8 bytes as the signing road does (encoding name "utf-8").
inline std::unique_ptr<TSvXMLDOMDocument> Load(const std::string& bytes, std::u16string_view encoding = u"utf-8") {
  auto doc = TSvXMLDOMDocument::Create();
  doc->LoadFromBytes(bytes, encoding);
  return doc;
}

// The document written with method 0 in UTF-8 without the byte-order mark.
inline std::string Save(TSvXMLDOMDocument& doc) {
  return doc.SaveToBytes(xcmNone, u"utf-8", TSvByteOrderMark::Omit);
}

// The message of the error that loading `bytes` raises ("" when it loads).
template <class E = ESvError>
std::string LoadError(const std::string& bytes, std::u16string_view encoding = u"utf-8") {
  return ErrorOf<E>([&] { Load(bytes, encoding); });
}

// `piece` written `count` times in a row.
inline std::string Repeat(const std::string& piece, int count) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The part of a parse error after the position prefix.
inline std::string Reason(const std::string& message) {
  const auto at = message.find("): ");
  return at == std::string::npos ? message : message.substr(at + 3);
}

}  // namespace sv::test
