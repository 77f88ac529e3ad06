// Offscreen window tests: answers the next modal dialog once it is shown.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace mdfe::editor::testing {

// Waits (in the event loop) for a modal widget whose object name is
// `objectName`, then calls `answer` with it. Runs at most once.
void WhenModalShown(const std::string& objectName, std::function<void(QWidget&)> answer);

// Answers the next save or open file dialog with `path`, or cancels it when
// empty; `proposed`, when given, receives the file name the dialog offered.
void AnswerFileDialog(const std::string& objectName, const std::filesystem::path& path,
                      std::string* proposed = nullptr);

// Closes the next message box and hands its text to `seen`.
void AnswerMessageBox(std::function<void(const std::string& text)> seen);

}  // namespace mdfe::editor::testing
