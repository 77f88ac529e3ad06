/*
 * Answers modal dialogs in offscreen tests from the event loop. WhenModalShown stores a
 * PendingAnswer, and LookAgain checks the active modal widget on a 10 ms single-shot timer,
 * queuing itself again until the matcher accepts a widget or the looks run out. AnswerFileDialog
 * and AnswerMessageBox build their matchers and answers on top of it, and AcceptWith fills a file
 * dialog's name. An answer must be queued before the code that opens the dialog runs, because that
 * code then waits inside the dialog's own loop.
 */
#include "editor/template/testsupport/qt_dialog_answers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <utility>

namespace mdfe::editor::testsupport {

namespace {

constexpr int kLookEveryMs = 10;
// 1000 looks of 10 ms each give ten seconds before the test fails.
constexpr int kLooks = 1000;  // ten seconds of event-loop time: far more than a dialog takes to show

struct PendingAnswer {
  std::function<bool(QWidget&)> matches;
  std::function<void(QWidget&)> answer;
  int looksLeft = kLooks;
};

// Each timer lambda holds a copy of the shared pointer, so the pending answer lives until the last
// look has run.
void LookAgain(std::shared_ptr<PendingAnswer> pending) {
  QTimer::singleShot(kLookEveryMs, [pending]() {
    QWidget* modal = QApplication::activeModalWidget();
    // A modal that does not match only uses up one look; it is left open.
    if (modal != nullptr && pending->matches(*modal)) {
      pending->answer(*modal);
      return;
    }
    if (--pending->looksLeft > 0) {
      LookAgain(pending);
      return;
    }
    // The test is marked failed but goes on. The modal shown at that moment is rejected or closed,
    // so the code waiting on it returns.
    ADD_FAILURE() << "the dialog the test answers was not shown"
                  << (modal != nullptr ? "; closing " + modal->objectName().toStdString() + " instead" : "");
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else if (modal != nullptr) {
      modal->close();
    }
  });
}

}  // namespace

void WhenModalShown(std::function<bool(QWidget&)> matches, std::function<void(QWidget&)> answer) {
  auto pending = std::make_shared<PendingAnswer>();
  pending->matches = std::move(matches);
  pending->answer = std::move(answer);
  LookAgain(std::move(pending));
}

void AcceptWith(QFileDialog& dialog, const std::filesystem::path& path) {
  const QString name = QString::fromStdString(path.string());
  dialog.selectFile(name);
  // The field is filled only when the dialog has a child named fileNameEdit; otherwise selectFile
  // alone names the file.
  if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(name);
  static_cast<QDialog&>(dialog).accept();
}

void AnswerFileDialog(const std::string& objectName, const std::filesystem::path& path, std::string* proposed) {
  const QString name = QString::fromStdString(objectName);
  WhenModalShown(
      [name](QWidget& widget) { return qobject_cast<QFileDialog*>(&widget) != nullptr && widget.objectName() == name; },
      [path, proposed](QWidget& widget) {
        auto& dialog = static_cast<QFileDialog&>(widget);
        if (proposed != nullptr) {
          // The offered name is read before the path is written into the field, so it is the name
          // the program proposed.
          const QLineEdit* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          *proposed = edit != nullptr ? edit->text().toStdString() : std::string();
        }
        // An empty path cancels the dialog, which is how a test tells the program the user chose
        // no file.
        if (path.empty()) {
          dialog.reject();
          return;
        }
        AcceptWith(dialog, path);
      });
}

void AnswerMessageBox(std::function<void(const std::string& text)> seen) {
  WhenModalShown([](QWidget& widget) { return qobject_cast<QMessageBox*>(&widget) != nullptr; },
                 [seen = std::move(seen)](QWidget& widget) {
                   auto& box = static_cast<QMessageBox&>(widget);
                   // The text as the program gave it, without the breaks the box may add to a long run.
                   seen(box.text().remove(QChar(0x200B)).toStdString());
                   // Accepting closes the box, so the program's call that showed it returns.
                   box.accept();
                 });
}

}  // namespace mdfe::editor::testsupport
