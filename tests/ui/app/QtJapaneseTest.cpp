// Qt's own dialogs speak Japanese once the program has installed Qt's
// Japanese translation: the main window's result-file "参照" opens a save
// dialog whose labels and buttons are Qt's Japanese texts.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/window/QtTranslation.h"
#include "ui/main/CLodestrelDlg.h"

namespace {

struct Shown {
    QStringList labels;
    QStringList buttons;
    QString title;
};

Shown ReadAndClose(QFileDialog& dialog)
{
    Shown shown;
    shown.title = dialog.windowTitle();
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            shown.labels << label->text();
    for (const QPushButton* button : dialog.findChildren<QDialogButtonBox*>().value(0)->findChildren<QPushButton*>())
        shown.buttons << button->text();
    const QDir pictures(QStringLiteral(LODESTREL_PICTURES_DIR));
    pictures.mkpath(QStringLiteral("."));
    dialog.grab().save(pictures.filePath(QStringLiteral("save-dialog.png")));
    dialog.reject();
    return shown;
}

TEST(QtJapanese, TheMainWindowsSaveDialogShowsQtsJapaneseLabelsAndButtons)
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    ASSERT_EQ(platform::InstallQtJapanese(), QString());

    CLodestrelDlg window;
    window.Create();
    Shown shown;
    bool found = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            found = true;
            shown = ReadAndClose(*dialog);
        }
    });
    window.RunCommand(1022);
    ASSERT_TRUE(found);

    EXPECT_EQ(shown.title, QStringLiteral("抽出結果ファイル選択"));
    const QString labels = shown.labels.join(u'|');
    const QString buttons = shown.buttons.join(u'|');
    EXPECT_TRUE(shown.labels.contains(QStringLiteral("アドレス:"))) << labels.toStdString();
    EXPECT_TRUE(shown.labels.contains(QStringLiteral("ファイル名(&N):"))) << labels.toStdString();
    EXPECT_TRUE(shown.buttons.contains(QStringLiteral("保存(&S)"))) << buttons.toStdString();
    EXPECT_TRUE(shown.buttons.contains(QStringLiteral("キャンセル"))) << buttons.toStdString();
    for (const QString& english : {QStringLiteral("Look in:"), QStringLiteral("File &name:"), QStringLiteral("&Save"),
                                   QStringLiteral("Cancel")})
        EXPECT_FALSE(labels.contains(english) || buttons.contains(english)) << english.toStdString();
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
