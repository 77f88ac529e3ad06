/*
 * Turns a comma-separated script into real mouse clicks on a shown dialog. RunScript splits the
 * script at commas and hands each step to Step, which splits the step at its first colon into a
 * verb and an argument. Step then finds the chooser's parts by their object names. Unknown verbs
 * do nothing, and so do steps whose widget is absent. DriverFromEnvironment copies the script into
 * the callback it returns, so the environment is read once, before the dialog exists.
 */
#include "platform/dialogs/qt/dialog_test_driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <string>

namespace mdfe::platform::qt::test {

namespace {

// The row's center in viewport coordinates, which is where a click sent to the list's viewport
// lands.
QPoint RowCenter(QTreeWidget& list, int row) {
  return list.visualItemRect(list.topLevelItem(row)).center();
}

void Click(QAbstractButton* button) {
  if (button) QTest::mouseClick(button, Qt::LeftButton);
}

QAbstractButton* OkButton(QWidget& dialog) {
  // A message box's OK is its standard button; the chooser's OK is found by its object name
  // instead.
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) return box->button(QMessageBox::Ok);
  return dialog.findChild<QPushButton*>(kChooserOkName);
}

void Step(QWidget& dialog, std::string_view step) {
  const auto colon = step.find(':');
  const std::string_view verb = step.substr(0, colon);
  // "select:1" gives the verb "select" and the argument "1"; "ok" has no colon, so its argument is
  // empty.
  const std::string argument(colon == std::string_view::npos ? std::string_view{} : step.substr(colon + 1));
  auto* list = dialog.findChild<QTreeWidget*>(kChooserListName);
  if (verb == "select" && list) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCenter(*list, std::stoi(argument)));
  } else if (verb == "doubleclick" && list) {
    const QPoint at = RowCenter(*list, std::stoi(argument));
    // A plain click comes before the double-click, as it does when a user double-clicks, so the
    // row is selected when the chooser accepts.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  } else if (verb == "check") {
    Click(dialog.findChild<QCheckBox*>(kChooserCheckName));
  } else if (verb == "ok") {
    Click(OkButton(dialog));
  } else if (verb == "cancel") {
    Click(dialog.findChild<QPushButton*>(kChooserCancelName));
  } else if (verb == "screenshot") {
    dialog.grab().save(QString::fromStdString(argument), "PNG");
  }
}

}  // namespace

void RunScript(QWidget& dialog, std::string_view script) {
  while (!script.empty()) {
    const auto comma = script.find(',');
    Step(dialog, script.substr(0, comma));
    // The last step has no comma after it; a trailing comma leaves an empty script, which also
    // ends the loop.
    if (comma == std::string_view::npos) break;
    script.remove_prefix(comma + 1);
  }
}

OnShown DriverFromEnvironment() {
  const char* script = std::getenv("MDFE_DIALOG_TEST_SCRIPT");
  if (!script) return {};
  return [text = std::string(script)](QWidget& dialog) { RunScript(dialog, text); };
}

}  // namespace mdfe::platform::qt::test
