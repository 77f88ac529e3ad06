/*
 * Keeps one QApplication per test suite in a static, started after QT_QPA_PLATFORM selects the
 * platform, and rebuilds the kept form's window on each ShowWindow.
 */
#include "editor/template/testsupport/offscreen_window_test.h"

#include <QApplication>

#include <cstdlib>

namespace mdfe::editor::testsupport {

std::unique_ptr<QApplication> OffscreenWindowTest::app_;

void OffscreenWindowTest::SetUpTestSuite() { StartApplication("offscreen"); }

void OffscreenWindowTest::StartApplication(const std::string& qpaPlatform) {
  ::setenv("QT_QPA_PLATFORM", qpaPlatform.c_str(), 1);
  // QApplication keeps references to argc and argv, so both are static and outlive the
  // application.
  static int argc = 1;
  static char name[] = "mdfe-window-test";
  static char* argv[] = {name, nullptr};
  app_ = std::make_unique<QApplication>(argc, argv);
}

void OffscreenWindowTest::TearDownTestSuite() { app_.reset(); }

void OffscreenWindowTest::ShowWindow() {
  if (form_ == nullptr) throw std::logic_error("ShowWindow: no form kept");
  // The old window goes before the new one is built, so two windows never hold the form at once.
  window_.reset();
  window_ = std::make_unique<qt::EditorWindow>(*form_);
  window_->show();
}

}  // namespace mdfe::editor::testsupport
