// Qt's own dialogs speak Japanese once the program has installed Qt's
// Japanese translation: the main window's result-file "参照" opens a save
// dialog whose labels and buttons are Qt's Japanese texts, and whose file
// list shows every column whole and in Japanese, whatever the system's locale.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>

#include "platform/window/QtTranslation.h"
#include "ui/main/CLodestrelDlg.h"

// Texts in failure messages as text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Holds what ReadAndClose collects: the title, the visible non-empty label texts and the button
// box's button texts.
struct Shown {
    QStringList labels;
    QStringList buttons;
    QString title;
};

// Reads only labels that are visible and non-empty, and the push buttons of the first
// QDialogButtonBox found, then rejects the dialog.
Shown ReadAndClose(QFileDialog& dialog)
{
    Shown shown;
    shown.title = dialog.windowTitle();
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            shown.labels << label->text();
    for (const QPushButton* button : dialog.findChildren<QDialogButtonBox*>().value(0)->findChildren<QPushButton*>())
        shown.buttons << button->text();
    dialog.reject();
    return shown;
}

// Opens the main window's result-file save dialog, starting at result (UTF-8,
// ASCII folder), and hands it to read while it is open.
template <typename Read>
bool WithResultDialog(const QString& result, Read read)
{
    // A fresh XDG_CONFIG_HOME, set before the window exists, keeps the user's own settings away
    // from the window. The inner scope destroys the window before the variable is unset.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    bool found = false;
    {
        CLodestrelDlg window;
        window.Job().ResultFile = result.toStdString();
        window.Create();
        // RunCommand(1022) runs the save dialog modally, so this timer fires inside it. If the
        // active modal widget is not a QFileDialog, read is never called and the function returns
        // false.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                found = true;
                read(*dialog);
                dialog->reject();
            }
        });
        window.RunCommand(1022);
    }
    qunsetenv("XDG_CONFIG_HOME");
    return found;
}

TEST(QtJapanese, TheMainWindowsSaveDialogShowsQtsJapaneseLabelsAndButtons)
{
    QTemporaryDir folder;
    // An empty string from InstallQtJapanese is taken as success.
    ASSERT_EQ(platform::InstallQtJapanese(), QString());
    Shown shown;
    ASSERT_TRUE(WithResultDialog(folder.filePath(QStringLiteral("result.csv")),
                                 [&](QFileDialog& dialog) { shown = ReadAndClose(dialog); }));

    EXPECT_EQ(shown.title, QStringLiteral("抽出結果ファイル選択"));
    const QString labels = shown.labels.join(u'|');
    const QString buttons = shown.buttons.join(u'|');
    EXPECT_TRUE(shown.labels.contains(QStringLiteral("アドレス:"))) << labels.toStdString();
    EXPECT_TRUE(shown.labels.contains(QStringLiteral("ファイル名(&N):"))) << labels.toStdString();
    EXPECT_TRUE(shown.buttons.contains(QStringLiteral("保存(&S)"))) << buttons.toStdString();
    EXPECT_TRUE(shown.buttons.contains(QStringLiteral("キャンセル"))) << buttons.toStdString();
    // Each of Qt's English texts must appear in neither joined string.
    for (const QString& english : {QStringLiteral("Look in:"), QStringLiteral("File &name:"), QStringLiteral("&Save"),
                                   QStringLiteral("Cancel")})
        EXPECT_FALSE(labels.contains(english) || buttons.contains(english)) << english.toStdString();
}

// One row of the dialog's file list: the text of each column.
struct ListedRow {
    QStringList texts;
};

TEST(QtJapanese, TheSaveDialogsFileListShowsEveryColumnWholeAndInJapanese)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("顧客データ"));
    // One folder and two files of 123456 and 512 bytes. 123456 / 1024 = 120.5625, which is
    // expected to show as "120.56 KiB".
    for (const auto& [name, size] : {std::pair{"住所一覧.csv", 123456}, std::pair{"メモ.txt", 512}}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'a'));
    }
    ASSERT_EQ(platform::InstallQtJapanese(), QString());

    std::map<QString, ListedRow> rows;
    QStringList tooNarrow;
    QStringList bySize;
    ASSERT_TRUE(WithResultDialog(folder.filePath(QStringLiteral("result.csv")), [&](QFileDialog& dialog) {
        // The detail list is found by its object name within the dialog.
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        // The list is filled in the background: wait for the three entries and the files' sizes.
        const auto cell = [view](int row, int column) {
            return view->model()->index(row, column, view->rootIndex()).data().toString();
        };
        // Waits up to 5000 ms for three rows, two of them with a size text, since the folder's
        // size cell stays empty. It then waits 50 ms more before measuring.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            int sized = 0;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                sized += cell(row, 1).isEmpty() ? 0 : 1;
            return view->model()->rowCount(view->rootIndex()) == 3 && sized == 2;
        }, 5000));
        QTest::qWait(50);
        const QFontMetrics metrics(view->font());
        QHeaderView* header = view->header();
        // For each of the four columns, the needed width is the largest of the header's hint, each
        // cell's text width and the view's own hint. A hidden or narrower column is listed as
        // "column: width < needed".
        for (int column = 0; column < 4; ++column) {
            int widest = header->sectionSizeHint(column);
            for (int row = 0; row < 3; ++row)
                widest = std::max(widest, metrics.horizontalAdvance(cell(row, column)));
            // What the view needs to draw the column whole: icons and margins too.
            widest = std::max(widest, static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
            if (header->isSectionHidden(column) || header->sectionSize(column) < widest)
                tooNarrow << QStringLiteral("%1: %2 < %3").arg(column).arg(header->sectionSize(column)).arg(widest);
        }
        for (int row = 0; row < 3; ++row) {
            ListedRow listed;
            for (int column = 0; column < 4; ++column)
                listed.texts << cell(row, column);
            // Rows are keyed by the name column, so their order in the view does not matter here.
            rows[listed.texts.front()] = listed;
        }
        // The screenshot is only saved; no assertion looks at it.
        const QDir pictures(QStringLiteral(LODESTREL_PICTURES_DIR));
        pictures.mkpath(QStringLiteral("."));
        dialog.grab().save(pictures.filePath(QStringLiteral("save-dialog.png")));
        // Sorted by size, the files go by their sizes, not by the texts shown.
        view->sortByColumn(1, Qt::AscendingOrder);
        QTest::qWait(50);
        for (int row = 0; row < 3; ++row)
            bySize << cell(row, 0);
    }));

    EXPECT_TRUE(tooNarrow.isEmpty()) << tooNarrow.join(u'|').toStdString();
    ASSERT_EQ(rows.size(), 3u);
    // The expected dates are each entry's modification time, formatted in the Japanese short
    // format.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const auto modified = [&](const char* name) {
        return japanese.toString(QFileInfo(folder.filePath(QString::fromUtf8(name))).lastModified(),
                                 QLocale::ShortFormat);
    };
    EXPECT_EQ(rows[QStringLiteral("顧客データ")].texts,
              (QStringList{QStringLiteral("顧客データ"), QString(), QStringLiteral("フォルダ"), modified("顧客データ")}));
    EXPECT_EQ(rows[QStringLiteral("メモ.txt")].texts,
              (QStringList{QStringLiteral("メモ.txt"), QStringLiteral("512 バイト"),
                           QStringLiteral("平文テキストドキュメント"), modified("メモ.txt")}));
    // For the csv file only the size and the date are compared.
    EXPECT_EQ(rows[QStringLiteral("住所一覧.csv")].texts.value(1), QStringLiteral("120.56 KiB"));
    EXPECT_EQ(rows[QStringLiteral("住所一覧.csv")].texts.value(3), modified("住所一覧.csv"));
    // The folder is removed because only the order of the two files is asserted.
    bySize.removeAll(QStringLiteral("顧客データ"));
    EXPECT_EQ(bySize, (QStringList{QStringLiteral("メモ.txt"), QStringLiteral("住所一覧.csv")}));
}

}  // namespace
