// The offscreen window of a query program, clicked through as a user would:
// every main button of both pages, with scripted dialog answers.
#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/template/testing/offscreen_window_test.h"
#include "messages/query_testing/query_program.h"

namespace mdfe::editor::query_testing {

class QueryWindowTest : public editor::testing::OffscreenWindowTest {
protected:
  // Keeps `form`, shows its window and clicks, in order: "1. Novo"; "2. Salvar"
  // (into the home folder); the request page's "Limpar Campos"; its "Abrir"
  // of the saved request; the response page's "Abrir" of `response`; its
  // "Limpar Campos". Each click is checked by the log line and the page it
  // leaves. Returns the file name the save dialog offered.
  std::string ClickEveryButton(std::unique_ptr<EditorForm> shown, const fs::path& response);

  // The value of a grid's row as its widget shows it.
  QString Cell(const char* grid, int row) const;
  QString LastLogLine() const;
  void Press(int page, const char* button);

  TemporaryHome home_;
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
};

}  // namespace mdfe::editor::query_testing
