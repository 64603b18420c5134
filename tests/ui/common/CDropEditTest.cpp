/*
 * Checks how CDropEdit takes a path dropped on it. SetUp fills a temporary folder with two files,
 * a folder with a Japanese name, a symbolic link to each, and three desktop entries. Drop turns
 * names into URLs and hands them to DropUrls, and each test then reads the edit's text. The cases
 * cover which kind the edit takes under AcceptFolder, how links and link-type desktop entries are
 * followed, how missing paths and remote URLs are refused, how the text reads back as code page
 * 932, and the edit's use in place of a control in the main dialog's template. Messages go to the
 * ScriptedPrompter instead of a real box.
 */
#include "ui/common/CDropEdit.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "platform/window/ControlText.h"
#include "platform/window/Dialog.h"
#include "resources/Resources.h"
#include "tests/platform/window/support/DropUrls.h"
#include "tests/platform/window/support/ScriptedPrompter.h"

namespace {

using testing_support::Cp932;
using testing_support::DropUrls;

class CDropEditTest : public testing::Test {
protected:
    // Every test starts from the text "before", so a drop that is ignored leaves text the test can
    // see.
    void SetUp() override
    {
        Write(QStringLiteral("a.csv"), "a\n");
        Write(QStringLiteral("b.csv"), "b\n");
        QDir(dir.path()).mkpath(QStringLiteral("データ"));
        // QFile::link makes symbolic links here. The two links point at a folder and at a file, so
        // the table can check that a drop is judged by the link's target.
        QFile::link(Path(QStringLiteral("データ")), Path(QStringLiteral("folder-link")));
        QFile::link(Path(QStringLiteral("a.csv")), Path(QStringLiteral("file-link")));
        // folder.desktop holds a percent-encoded file URL and file.desktop a bare path, so both
        // forms of URL= are exercised. app.desktop is of Type=Application, not Type=Link.
        Write(QStringLiteral("folder.desktop"),
              "[Desktop Entry]\nType=Link\nURL=" + QUrl::fromLocalFile(Path(QStringLiteral("データ"))).toEncoded() + "\n");
        Write(QStringLiteral("file.desktop"), "[Desktop Entry]\nType=Link\nURL=" + Path(QStringLiteral("b.csv")).toUtf8() + "\n");
        Write(QStringLiteral("app.desktop"), "[Desktop Entry]\nType=Application\nExec=true\n");
        edit.setText(QStringLiteral("before"));
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    // The QFile closes and flushes when it goes out of scope at the end of this helper.
    void Write(const QString& name, const QByteArray& content)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Drops the named items (in this order) on the edit.
    void Drop(const QStringList& names)
    {
        // Names containing "://" are taken as URLs just as written. Every other name becomes a
        // local file URL under the temporary folder.
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << (name.contains(QStringLiteral("://")) ? QUrl(name) : QUrl::fromLocalFile(Path(name)));
        DropUrls(edit, urls);
    }

    QTemporaryDir dir;
    CDropEdit edit;
    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};
};

// Of three items dropped, only the first counts.
TEST_F(CDropEditTest, TakesTheFirstOfSeveralDroppedFiles)
{
    Drop({QStringLiteral("a.csv"), QStringLiteral("b.csv"), QStringLiteral("app.desktop")});
    EXPECT_EQ(edit.text(), Path(QStringLiteral("a.csv")));
}

// An empty expected means the text must stay "before". For example, folder-link is taken as the
// folder path when AcceptFolder is 1, but left alone when it is 0. app.desktop is no link, so it
// is taken as the file itself.
TEST_F(CDropEditTest, TakesOnlyTheKindItAcceptsAndLeavesTheTextOtherwise)
{
    struct Case {
        std::int32_t acceptFolder;
        QString dropped;
        QString expected;  // empty: unchanged
    } const cases[] = {
        {0, QStringLiteral("データ"), {}},
        {1, QStringLiteral("a.csv"), {}},
        {1, QStringLiteral("データ"), Path(QStringLiteral("データ"))},
        {0, QStringLiteral("missing.csv"), {}},
        {1, QStringLiteral("missing"), {}},
        {1, QStringLiteral("folder-link"), Path(QStringLiteral("データ"))},
        {0, QStringLiteral("file-link"), Path(QStringLiteral("a.csv"))},
        {0, QStringLiteral("folder-link"), {}},
        {1, QStringLiteral("folder.desktop"), Path(QStringLiteral("データ"))},
        {0, QStringLiteral("file.desktop"), Path(QStringLiteral("b.csv"))},
        {0, QStringLiteral("app.desktop"), Path(QStringLiteral("app.desktop"))},
        {0, QStringLiteral("https://example.invalid/a.csv"), {}},
    };
    for (const Case& c : cases) {
        // Resetting on every row keeps one drop from hiding the result of the next.
        edit.setText(QStringLiteral("before"));
        edit.AcceptFolder = c.acceptFolder;
        Drop({c.dropped});
        EXPECT_EQ(edit.text(), c.expected.isEmpty() ? QStringLiteral("before") : c.expected)
            << c.dropped.toStdString() << " on AcceptFolder " << c.acceptFolder;
    }
    // None of these rows should raise a message: each refusal in the table is silent.
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CDropEditTest, TheDroppedPathReadsBackAsCodePage932)
{
    edit.AcceptFolder = 1;
    Drop({QStringLiteral("データ")});
    // ControlText reads the edit's text as code page 932 bytes, which is compared with the UTF-8
    // path converted the same way.
    EXPECT_EQ(platform::ControlText(edit), Cp932(Path(QStringLiteral("データ")).toUtf8().constData()));
}

TEST_F(CDropEditTest, APathWithoutACodePage932FormIsRefusedWithAMessage)
{
    // The folder's name has no code page 932 form. Unlike the silent refusals above, this one must
    // leave the text as it was and raise exactly one Stop message.
    QDir(dir.path()).mkpath(QStringLiteral("𠮷"));
    edit.AcceptFolder = 1;
    Drop({QStringLiteral("𠮷")});
    EXPECT_EQ(edit.text(), QStringLiteral("before"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
}

// The main window's source-file edit as a drop edit in place of its template control.
class DropDialog : public platform::Dialog {
public:
    // The custom control is registered under 1008 before Create, so Create puts it in place of the
    // template's edit.
    DropDialog() : platform::Dialog(res::kMainDialog) { SetCustomControl(1008, source); }
    CDropEdit source;
};

TEST_F(CDropEditTest, InPlaceOfATemplateEditItKeepsTheTemplatesStyleAndItsNumber)
{
    DropDialog dialog;
    dialog.Create();
    // The item numbered 1008 must be the drop edit object itself, not a copy made from the
    // template.
    EXPECT_EQ(dialog.Item(1008), &dialog.source);
    EXPECT_TRUE(dialog.source.acceptDrops());
    DropUrls(dialog.source, {QUrl::fromLocalFile(Path(QStringLiteral("b.csv")))});
    EXPECT_EQ(dialog.ItemText(1008), Path(QStringLiteral("b.csv")).toStdString());
}

}  // namespace
