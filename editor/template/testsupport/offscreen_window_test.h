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

namespace mdfe::editor::testsupport {

class OffscreenWindowTest : public ::testing::Test {
protected:
  // The QApplication of the suite on the offscreen platform, one 800x800 screen.
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // The same on the platform `qpaPlatform` names (QT_QPA_PLATFORM), for a
  // suite's own SetUpTestSuite: "offscreen:configfile=..." for other screens.
  static void StartApplication(const std::string& qpaPlatform);

  // Takes the form the test's window shows. The test owns it from then on,
  // and its window always goes first: the form cannot die before its window.
  template <class Form>
  Form& Keep(std::unique_ptr<Form> form) {
    Form& kept = *form;
    window_.reset();
    form_ = std::move(form);
    return kept;
  }
  // Builds the window of the form kept and shows it (the window before it goes first).
  void ShowWindow();
  // Keeps the form and shows its window.
  template <class Form>
  Form& ShowWindow(std::unique_ptr<Form> form) {
    Form& kept = Keep(std::move(form));
    ShowWindow();
    return kept;
  }
  // The window, then its form, before the test's own members go.
  void TearDown() override {
    window_.reset();
    form_.reset();
  }

  // The window's widget of this type and object name; throws std::runtime_error when absent.
  template <class T>
  T& Find(const char* name) const {
    T* widget = window_->findChild<T*>(QString::fromUtf8(name));
    if (widget == nullptr) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }

private:
  std::unique_ptr<EditorForm> form_;  // before window_, which goes first

protected:
  std::unique_ptr<qt::EditorWindow> window_;

private:
  static std::unique_ptr<QApplication> app_;
};

}  // namespace mdfe::editor::testsupport
