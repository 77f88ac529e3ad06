// The sanitizer as the batch builder calls it: kind N on the versao cell (at
// most 4 characters) and on the idLote cell (at most 15), through the unit's
// own names.
#include <gtest/gtest.h>

#include <string>

#include "model/Validacao_MDFe/Validacao_MDFe.h"
#include "model/fields/memory_value_grid.h"
#include "xmlsig/core/text.h"

namespace {

TEST(ValidacaoMDFe, TheBatchBuildersCellChecks) {
  const struct {
    const char16_t* key;
    int maxLength;
    const char16_t* cell;
    const char16_t* checked;
  } cases[] = {
      {u"versao", 4, u" 3.00 ", u"3.00"},
      {u"versao", 4, u"3.000", u"3.00"},
      {u"versao", 4, u"v3.0", u"3.0"},
      {u"versao", 4, u"", u""},
      {u"idLote", 15, u"1234567890123456", u"123456789012345"},
      {u"idLote", 15, u"\t000000000000042\r\n", u"000000000000042"},
      {u"idLote", 15, u"lote", u""},
  };
  for (const auto& c : cases) {
    mdfe::model::TMemoryValueGrid grid{{c.key, c.cell}};
    EXPECT_EQ(Validacao_MDFe::fncValidaCampo(grid, c.key, 'N', c.maxLength), *c.checked != u'\0')
        << sv::U16ToUtf8(c.cell);
    EXPECT_EQ(sv::U16ToUtf8(grid.Value(c.key)), sv::U16ToUtf8(c.checked));
  }
}

}  // namespace
