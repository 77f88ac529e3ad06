// Qt's own texts (the file dialogs, the buttons of message boxes) and
// formats (dates, the names of file types) in Brazilian Portuguese, like the
// rest of the system, whatever the machine's locale: every program and the
// mdfe-dialog helper install them once their application exists. The dialog
// module loaded into a foreign Qt host does not: that host keeps its own.
#pragma once

class QCoreApplication;

namespace mdfe::platform::qt {

// Makes pt_BR the default locale and loads Qt's pt_BR catalogue (Debian's
// qt6-translations-l10n) into `app`. false when the catalogue is not
// installed: Qt's texts then stay in English.
bool InstallPortugueseTranslations(QCoreApplication& app);

}  // namespace mdfe::platform::qt
