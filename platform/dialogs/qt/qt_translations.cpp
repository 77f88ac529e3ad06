#include "platform/dialogs/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace mdfe::platform::qt {

bool InstallPortugueseTranslations(QCoreApplication& app) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  // The application owns it from here: it lives as long as the texts it gives.
  translator->setParent(&app);
  return QCoreApplication::installTranslator(translator.release());
}

}  // namespace mdfe::platform::qt
