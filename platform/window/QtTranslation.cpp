#include "platform/window/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QString InstallQtJapanese()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString name = QStringLiteral("qtbase_ja");
    // Owned by the application, so that it lives as long as the texts it gives.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder)) {
        delete translator;
        return QStringLiteral("Qt's Japanese translation %1.qm was not found in %2 (Debian package "
                              "qt6-translations-l10n); Qt's own dialogs show English")
            .arg(name, QDir::toNativeSeparators(folder));
    }
    QCoreApplication::installTranslator(translator);
    // Qt's dialogs take dates, sizes and file type names from the locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    return {};
}

}  // namespace platform
