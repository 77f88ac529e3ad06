/*
 * Table-driven checks of NameFilters, which pairs description|pattern segments into Qt-style
 * entries, and DefaultSuffix, which strips the dot or mask from an extension; each row's input
 * goes into the failure message.
 */
#include "editor/template/file_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mdfe::editor {
namespace {

struct FilterCase {
  const char* filter;
  std::vector<std::string> expected;
};

TEST(NameFilters, TurnsDescriptionPatternPairsIntoQtEntries) {
  // An empty pattern drops its pair, an unpaired last segment is ignored, and semicolons join
  // patterns with a space.
  const FilterCase cases[] = {
      {"", {}},
      {"Arquivos XML (*.xml)|*.xml", {"Arquivos XML (*.xml)"}},
      {"Arquivos XML|*.xml|Todos|*.*", {"Arquivos XML (*.xml)", "Todos (*.*)"}},
      {"Textos|*.xml;*.txt", {"Textos (*.xml *.txt)"}},
      {"|*.xml", {"(*.xml)"}},
      {"Sem padrao", {}},
      {"XML|*.xml|Sobra", {"XML (*.xml)"}},
      {"Vazio||XML|*.xml", {"XML (*.xml)"}},
  };
  for (const FilterCase& c : cases) EXPECT_EQ(NameFilters(c.filter), c.expected) << c.filter;
}

TEST(DefaultSuffix, IsTheExtensionWithoutItsMask) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {".xml", "xml"}, {"xml", "xml"}, {"*.XML", "XML"}, {".BMP", "BMP"}, {".", ""}, {"*.*", ""},
  };
  for (const auto& [extension, suffix] : cases) EXPECT_EQ(DefaultSuffix(extension), suffix) << extension;
}

}  // namespace
}  // namespace mdfe::editor
