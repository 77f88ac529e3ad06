/*
 * Connects the printing window's buttons to the print steps. The first two open a file dialog in
 * the program's folder and keep the chosen path in a field, apart from the label that shows it.
 * The print button gathers the two radio groups, the protocol edit and the kept paths into
 * DamdfeChoices. It passes them with the project factory to PrintChosenDamdfe. A non-empty result
 * is shown as an error when it starts with '-', and as information otherwise.
 */
#include "damdfe/prindova/tform1.h"

#include <utility>

#include "damdfe/prindova/prindova_definition.h"
#include "platform/hostfolder/host_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::prindova {

TForm1::TForm1(platform::report::ReportProjectFactory makeProject)
    : EditorForm(PrindovaDefinition()), makeProject_(std::move(makeProject)) {
  RegisterHandler("Button1Click", [this] { Button1Click(); });
  RegisterHandler("Button2Click", [this] { Button2Click(); });  // in place of the template's "2. Salvar"
  RegisterHandler("Button4Click", [this] { Button4Click(); });
}

void TForm1::Choose(const FileDialogDef& dialog, std::optional<std::u16string>& file, const char* label) {
  const auto chosen = AskOpenFileName(dialog);
  if (!chosen) return;
  file = sv::Utf8ToU16(chosen->string());
  SetLabelText(label, chosen->string());
}

void TForm1::Button1Click() { Choose(XmlFileDialog(platform::HostFolder::Path()), xmlFile_, kXmlLabel); }

void TForm1::Button2Click() { Choose(LogoFileDialog(platform::HostFolder::Path()), logoFile_, kLogoLabel); }

damdfe::DamdfeChoices TForm1::Choices() const {
  damdfe::DamdfeChoices choices;
  choices.format = RadioIndex(kFormatRadio);
  choices.kind = RadioIndex(kKindRadio);
  choices.protocol = sv::Utf8ToU16(EditText(kProtocolEdit));
  choices.xmlFile = xmlFile_;
  choices.logoFile = logoFile_;
  return choices;
}

void TForm1::Button4Click() {
  const std::u16string message = damdfe::PrintChosenDamdfe(Choices(), makeProject_);
  // An empty message is a successful print, and nothing is shown.
  if (message.empty()) return;
  // The print routine's texts begin with a negative number; the two
  // refusals of a file not chosen are notes to the user.
  const bool failed = message.front() == u'-';
  ShowMessage(failed ? platform::MessageKind::Error : platform::MessageKind::Information, sv::U16ToUtf8(message));
}

}  // namespace mdfe::editor::prindova
