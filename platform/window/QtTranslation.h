#pragma once
// Qt's own texts in Japanese: the buttons, labels and menus that Qt draws
// itself (the file dialogs' "Look in", "File name", "Save", "Cancel", an edit's
// context menu) come from Qt's Japanese translation, which Debian ships in
// qt6-translations-l10n. The whole program speaks Japanese, so the translation
// is loaded (with the few texts it lacks: QtJapaneseGaps.h), and Japanese made
// the locale of Qt's own texts (dates, sizes, file type names), whatever the
// user's locale.

#include <QString>

namespace platform {

// Installs Qt's Japanese translation into the running application. Returns an
// empty text, or what went wrong (naming the file looked for) when Qt's
// dialogs stay English.
QString InstallQtJapanese();

}  // namespace platform
