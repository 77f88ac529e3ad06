// The not-closed MDF-e query builder's window, offscreen: every main button clicked.
#include <gtest/gtest.h>

#include "messages/quatremb/tform1.h"
#include "messages/query_testing/query_window.h"

namespace mdfe::editor::quatremb {
namespace {

using namespace query_testing;

class QuatrembWindowTest : public QueryWindowTest {};

TEST_F(QuatrembWindowTest, EveryButtonOfBothPages) {
  const std::string proposed =
      ClickEveryButton(std::make_unique<TForm1>(), UnitSample("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc.xml"));
  EXPECT_EQ(proposed, "1412segunda-feira153045-ConsMDFeNaoEnc.xml");
}

}  // namespace
}  // namespace mdfe::editor::quatremb
