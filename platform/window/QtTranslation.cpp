#include "platform/window/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/window/QtJapaneseGaps.h"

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
    // Installed last, so asked first, for the few texts Qt's catalogue lacks.
    QCoreApplication::installTranslator(new QtJapaneseGaps(QCoreApplication::instance()));
    // File type names come from the locale (the file dialogs' sizes and dates too: FileDialogList.h).
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    return {};
}

}  // namespace platform
