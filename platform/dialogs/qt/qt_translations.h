// Qt's own texts (the file dialogs, the buttons of message boxes) in
// Brazilian Portuguese, like the rest of the system: every program and the
// mdfe-dialog helper install them once their application exists. The dialog
// module loaded into a foreign Qt host does not: that host keeps its own.
#pragma once

class QCoreApplication;

namespace mdfe::platform::qt {

// Loads Qt's pt_BR catalogue (Debian's qt6-translations-l10n) into `app`.
// false when it is not installed: Qt's texts then stay in English.
bool InstallPortugueseTranslations(QCoreApplication& app);

}  // namespace mdfe::platform::qt
