// Offscreen window tests: one QApplication on the offscreen platform for each
// test suite, a form's window shown in it, and its widgets found by name.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>

#include "editor/template/qt/editor_window.h"

class QApplication;

namespace mdfe::editor::testing {

class OffscreenWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // Builds the window of `form` and shows it; the form must outlive the test.
  void ShowWindow(EditorForm& form);
  // The window goes before the form it is attached to.
  void TearDown() override { window_.reset(); }

  // The window's widget of this type and object name; throws std::runtime_error when absent.
  template <class T>
  T& Find(const char* name) const {
    T* widget = window_->findChild<T*>(QString::fromUtf8(name));
    if (widget == nullptr) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }

  std::unique_ptr<qt::EditorWindow> window_;

private:
  static std::unique_ptr<QApplication> app_;
};

}  // namespace mdfe::editor::testing
