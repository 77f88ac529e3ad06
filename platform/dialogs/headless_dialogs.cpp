/*
 * Turns messages and choosers into single sanitized lines handed to a sink, which is standard
 * error by default. FormatLine builds "caption: kind: text" after AppendSanitized has replaced
 * line breaks and control bytes. ShowMessage fills an empty caption with the program name. Choose
 * only writes a warning and returns an answer with ok false and row -1.
 */
#include "platform/dialogs/headless_dialogs.h"

#include <unistd.h>

#include "platform/files/files.h"

namespace mdfe::platform {

namespace {

void WriteToStandardError(std::string_view line) {
  // One write, so that lines of concurrent writers do not interleave; a
  // standard error that takes nothing leaves nobody else to tell.
  WriteAll(STDERR_FILENO, line);
}

const char* KindLabel(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return "Informação";
    case MessageKind::Warning: return "Aviso";
    case MessageKind::Error: return "Erro";
  }
  // Reached only by a value outside the three kinds cast into the enum, which gets an empty label.
  return "";
}

void AppendSanitized(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      // A CR LF pair becomes one blank, not two: "a\r\nb" gives "a b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.push_back(' ');
    } else if (c == '\t') {
      out.push_back(' ');
    } else if (c < 0x20 || c == 0x7F) {
      out.push_back('?');
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // Both bytes of the pair are consumed and give a single '?': 0xC2 0x85 becomes "?".
      out.push_back('?');  // a C1 control character in UTF-8
      ++i;
    } else {
      // Every other byte, including the rest of UTF-8, passes through unchanged.
      out.push_back(static_cast<char>(c));
    }
  }
}

}  // namespace

HeadlessDialogPort::HeadlessDialogPort() : sink_(WriteToStandardError) {}

std::string HeadlessDialogPort::FormatLine(std::string_view caption, std::string_view kind, std::string_view text) {
  std::string line;
  AppendSanitized(line, caption);
  line += ": ";
  line += kind;
  line += ": ";
  AppendSanitized(line, text);
  line.push_back('\n');
  return line;
}

void HeadlessDialogPort::ShowMessage(const MessageRequest& request) {
  sink_(FormatLine(request.caption.empty() ? DefaultCaption() : request.caption, KindLabel(request.kind),
                   request.text));
}

ChooserAnswer HeadlessDialogPort::Choose(const ChooserRequest& request) {
  sink_(FormatLine(request.caption, KindLabel(MessageKind::Warning),
                   "sem tela para exibir a escolha; nada foi escolhido e a operação foi cancelada"));
  return ChooserAnswer{};
}

}  // namespace mdfe::platform
