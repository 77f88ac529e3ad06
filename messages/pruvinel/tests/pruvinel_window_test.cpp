// The service status query builder's window, offscreen: every main button clicked.
#include <gtest/gtest.h>

#include <QPushButton>

#include "messages/pruvinel/tform1.h"
#include "messages/query_testing/query_window.h"

namespace mdfe::editor::pruvinel {
namespace {

using namespace query_testing;

class PruvinelWindowTest : public QueryWindowTest {};

TEST_F(PruvinelWindowTest, EveryButtonOfBothPages) {
  const std::string proposed =
      ClickEveryButton(std::make_unique<TForm1>(), UnitSample("retConsStatServMDFe_v300", "retConsStatServMDFe.xml"));
  EXPECT_EQ(proposed, "1412segunda-feira153045-consStatServMDFe.xml");
  EXPECT_EQ(Find<QPushButton>(kSaveButton).text(), "2.Salvar");
}

}  // namespace
}  // namespace mdfe::editor::pruvinel
