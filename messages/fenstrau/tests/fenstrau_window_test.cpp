// The receipt query builder's window, offscreen: every main button clicked.
#include <gtest/gtest.h>

#include "messages/fenstrau/tform1.h"
#include "messages/query_testing/query_window.h"

namespace mdfe::editor::fenstrau {
namespace {

using namespace query_testing;

class FenstrauWindowTest : public QueryWindowTest {};

TEST_F(FenstrauWindowTest, EveryButtonOfBothPages) {
  const std::string proposed = ClickEveryButton(
      std::make_unique<TForm1>(), SourceFile("messages/fenstrau/tests/data/mdfeRetRecepcaoResult.xml"));
  EXPECT_EQ(proposed, "1412segunda-feira153045-consReciMdfe.xml");
}

}  // namespace
}  // namespace mdfe::editor::fenstrau
