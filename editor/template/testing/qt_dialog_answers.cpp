/*
 * Answers modal dialogs in offscreen tests by polling. A single-shot timer looks for the active
 * modal widget every 10 ms and, once the wanted one is up, runs the answer once. A file dialog
 * gets the path selected and is accepted, or is rejected for an empty path. A message box hands
 * over its text and is accepted.
 */
#include "editor/template/testing/qt_dialog_answers.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>


namespace mdfe::editor::testing {

void WhenModalShown(const std::string& objectName, std::function<void(QWidget&)> answer) {
  QTimer::singleShot(10, [objectName, answer = std::move(answer)]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    // An empty objectName accepts any modal. Otherwise the check reschedules itself, with no
    // limit, until a matching one appears.
    if (modal == nullptr || (!objectName.empty() && modal->objectName().toStdString() != objectName)) {
      WhenModalShown(objectName, std::move(answer));  // not shown yet: look again shortly
      return;
    }
    answer(*modal);
  });
}

void AnswerFileDialog(const std::string& objectName, const std::filesystem::path& path, std::string* proposed) {
  WhenModalShown(objectName, [path, proposed](QWidget& widget) {
    auto& dialog = static_cast<QFileDialog&>(widget);
    if (proposed != nullptr) {
      // The proposed name is read before selectFile replaces it; a dialog without a field named
      // fileNameEdit yields an empty string.
      const QLineEdit* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      *proposed = name != nullptr ? name->text().toStdString() : std::string();
    }
    if (path.empty()) {
      dialog.reject();
      return;
    }
    dialog.selectFile(QString::fromStdString(path.string()));
    static_cast<QDialog&>(dialog).accept();
  });
}

void AnswerMessageBox(std::function<void(const std::string& text)> seen) {
  WhenModalShown({}, [seen = std::move(seen)](QWidget& widget) {
    auto* box = qobject_cast<QMessageBox*>(&widget);
    // A modal that is not a message box is left open, and this answer is not tried again.
    if (box == nullptr) return;
    seen(box->text().toStdString());
    box->accept();
  });
}

}  // namespace mdfe::editor::testing
