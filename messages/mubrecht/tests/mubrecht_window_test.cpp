// The MDF-e status query builder's window, offscreen: every main button clicked.
#include <gtest/gtest.h>

#include "messages/mubrecht/tform1.h"
#include "messages/query_testing/query_window.h"

namespace mdfe::editor::mubrecht {
namespace {

using namespace query_testing;

class MubrechtWindowTest : public QueryWindowTest {};

TEST_F(MubrechtWindowTest, EveryButtonOfBothPages) {
  const std::string proposed =
      ClickEveryButton(std::make_unique<TForm1>(), UnitSample("retConsSitMDFe_v300", "retConsSitMDFe.xml"));
  EXPECT_EQ(proposed, "1412segunda-feira153045-consSitMDFe.xml");
}

}  // namespace
}  // namespace mdfe::editor::mubrecht
