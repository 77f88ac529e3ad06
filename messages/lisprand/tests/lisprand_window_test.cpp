// The DF-e query builder's window, offscreen: every main button clicked.
#include <gtest/gtest.h>

#include "messages/lisprand/tform1.h"
#include "messages/query_testing/query_window.h"

namespace mdfe::editor::lisprand {
namespace {

using namespace query_testing;

class LisprandWindowTest : public QueryWindowTest {};

TEST_F(LisprandWindowTest, EveryButtonOfBothPages) {
  const std::string proposed =
      ClickEveryButton(std::make_unique<TForm1>(), UnitSample("retMDFeConsultaDFe_v300", "retMDFeConsultaDFe.xml"));
  EXPECT_EQ(proposed, "1412segunda-feira153045-consReciMdfe.xml");
}

}  // namespace
}  // namespace mdfe::editor::lisprand
