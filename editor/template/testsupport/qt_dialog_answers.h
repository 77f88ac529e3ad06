// Offscreen window tests: answers the next modal dialog once it is shown.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace mdfe::editor::testsupport {

// Waits (in the event loop) for an active modal widget that `matches`, then
// calls `answer` with it, once. Another modal in its place is looked past.
// When none matches within a few seconds of event-loop time, the current test
// fails and the modal shown then, if any, is closed so that the test goes on.
void WhenModalShown(std::function<bool(QWidget&)> matches, std::function<void(QWidget&)> answer);

// Answers the next save or open file dialog named `objectName` with `path`,
// or cancels it when empty; `proposed`, when given, receives the file name
// the dialog offered.
void AnswerFileDialog(const std::string& objectName, const std::filesystem::path& path,
                      std::string* proposed = nullptr);

// Accepts `dialog` with `path`. The name goes into the dialog's file name
// field itself: selectFile() leaves that field alone while it has the focus,
// and a dialog accepted with an empty field stays open.
void AcceptWith(QFileDialog& dialog, const std::filesystem::path& path);

// Closes the next message box and hands its text to `seen`, as the program
// gave it (without the zero-width spaces the box puts into a long run).
void AnswerMessageBox(std::function<void(const std::string& text)> seen);

}  // namespace mdfe::editor::testsupport
