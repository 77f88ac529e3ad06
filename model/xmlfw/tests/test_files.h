// Temporary folders and whole-file reads and writes for the model's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "xmlsig/core/text.h"

namespace mdfe::test {

// A folder of its own for one test, removed with everything in it.
class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mdfe-model-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::u16string WideFile(const std::string& name) const { return sv::Utf8ToU16(File(name)); }
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// The message of the exception of type E that `action` raises ("" for none).
template <class E, class Action>
std::string ErrorOf(Action&& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  }
  return "";
}

}  // namespace mdfe::test
