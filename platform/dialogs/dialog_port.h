// Dialogs that a library call raises on its caller's thread: message boxes and
// the list chooser behind the certificate picker. Callers get a port from
// DialogPortForThisCall() (dialog_selection.h) and never know which backend
// answers: a Qt dialog in a Qt host, the mdfe-dialog helper program, standard
// error when there is no display, or a script in tests.
#pragma once

#include <string>
#include <vector>

namespace mdfe::platform {

enum class MessageKind { Information, Warning, Error };

// A modal message box with one OK button.
struct MessageRequest {
  MessageKind kind = MessageKind::Information;
  std::string text;
  std::string caption;  // empty: the running program's name
};

struct ChooserColumn {
  std::string caption;
  int width = 0;  // pixels; wider when its caption or a text needs it
  // 0: as wide as its caption and texts need. Else at most this many pixels:
  // a longer text is cut in its middle and shown whole in its tooltip (a
  // certificate's serial number, which may run to 20 octets).
  int widest = 0;
};

// A modal dialog with one page holding a read-only list (whole-row
// selection), OK and Cancel buttons and an optional check box. A double-click
// on a row closes it with OK. Texts are UTF-8.
struct ChooserRequest {
  std::string caption;
  std::string pageCaption;
  std::vector<ChooserColumn> columns;
  std::vector<std::vector<std::string>> rows;  // cell texts, in column order
  std::string okCaption = "&OK";
  std::string cancelCaption = "&Cancelar";
  std::string checkCaption;  // empty: no check box
  std::string checkHint;
};

struct ChooserAnswer {
  bool ok = false;       // closed with OK or by a double-click on a row
  int row = -1;          // the selected row, -1 when none
  bool checked = false;  // the check box's state when the dialog closed
  bool operator==(const ChooserAnswer&) const = default;
};

enum class DialogBackend { Scripted, Headless, Qt, Helper };

class DialogPort {
public:
  virtual ~DialogPort() = default;
  virtual DialogBackend Backend() const = 0;
  virtual void ShowMessage(const MessageRequest& request) = 0;
  virtual ChooserAnswer Choose(const ChooserRequest& request) = 0;
};

// The caption of a message box without one: the running program's file name.
std::string DefaultCaption();

}  // namespace mdfe::platform
