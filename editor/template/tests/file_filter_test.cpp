#include "editor/template/file_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mdfe::editor {
namespace {

struct FilterCase {
  const char* filter;
  std::vector<std::string> expected;
};

TEST(NameFilters, TurnsDescriptionPatternPairsIntoQtEntries) {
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

}  // namespace
}  // namespace mdfe::editor
