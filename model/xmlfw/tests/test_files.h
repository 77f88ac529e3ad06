// Temporary folders, files and expected errors for the model's tests, over
// the shared test support, and the writer's view of a document's text.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::test {

using mdfe::testsupport::ErrorOf;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::WriteFile;

// A file of the source tree by its path from the top.
inline std::filesystem::path SourceFile(const std::string& relative) {
  return mdfe::testsupport::SourceFolder() / relative;
}

// A folder of its own for one test, with its files' names as the routines
// take them (UTF-8 or UTF-16 text).
class TempFolder : public mdfe::testsupport::TempFolder {
public:
  TempFolder() : mdfe::testsupport::TempFolder("mdfe-model-") {}
  std::string File(const std::string& name) const { return (Path() / name).string(); }
  std::u16string WideFile(const std::string& name) const { return sv::Utf8ToU16(File(name)); }
};

// The text as our writer gives it back: whitespace outside the root element
// (between the declaration, comments and the root, and after the root) is no
// part of the tree.
inline std::string WithoutSpaceOutsideRoot(const std::string& text) {
  std::size_t root = 0;
  while ((root = text.find('<', root)) != std::string::npos && root + 1 < text.size() &&
         !std::isalpha(static_cast<unsigned char>(text[root + 1])))
    ++root;
  std::string prolog;
  for (std::size_t i = 0; i < root && i < text.size(); ++i) {
    const bool space = std::isspace(static_cast<unsigned char>(text[i])) != 0;
    if (space && !prolog.empty() && prolog.back() == '>') continue;
    prolog += text[i];
  }
  std::string rest = root == std::string::npos ? std::string() : text.substr(root);
  rest.erase(rest.find_last_not_of(" \n\r\t") + 1);
  return prolog + rest;
}

}  // namespace mdfe::test
