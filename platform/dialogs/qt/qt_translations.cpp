#include "platform/dialogs/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace mdfe::platform::qt {

bool InstallPortugueseTranslations(QCoreApplication& app) {
  // Formats and names Qt takes from the default locale (the file dialog's
  // file types and dates, say) follow the programs' language, not LANG.
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  // The application owns it from here: it lives as long as the texts it gives.
  translator->setParent(&app);
  return QCoreApplication::installTranslator(translator.release());
}

}  // namespace mdfe::platform::qt
