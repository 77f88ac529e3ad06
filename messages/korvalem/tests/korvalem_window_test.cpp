// The distribution query builder's window, offscreen: every main button clicked.
#include <gtest/gtest.h>

#include "messages/korvalem/tform1.h"
#include "messages/query_testing/query_window.h"

namespace mdfe::editor::korvalem {
namespace {

using namespace query_testing;

class KorvalemWindowTest : public QueryWindowTest {};

TEST_F(KorvalemWindowTest, EveryButtonOfBothPages) {
  const std::string proposed =
      ClickEveryButton(std::make_unique<TForm1>(), UnitSample("retDistMDFe_v300", "retDistMDFe.xml"));
  EXPECT_EQ(proposed, "1412segunda-feira153045-consSitMDFe.xml");
  EXPECT_EQ(Cell("ValueListEditor4", 1), "0");  // cleared after the response was shown
}

}  // namespace
}  // namespace mdfe::editor::korvalem
