// A file named on the window program's command line (or dropped on its
// launcher) becomes the source file and is surveyed as the window opens, as
// if it had been chosen with the browse button.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "engine/Messages.h"
#include "platform/window/PathText.h"
#include "settings/store/RegStore.h"
#include "tests/platform/window/support/ScriptedPrompter.h"
#include "ui/app/CLodestrelApp.h"

namespace {

// Points XDG_CONFIG_HOME at a temporary folder and makes that folder the current directory, so
// relative names given to StartOn resolve inside it. Members are built in declaration order, so
// folder exists before the constructor body uses it, and scoped routes the program's messages to
// prompter.
class StartFile : public testing::Test {
protected:
    StartFile() : previous(QDir::currentPath())
    {
        // Anything looked up under the XDG config base now lands in the temporary folder and not
        // in the user's own.
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        QDir::setCurrent(folder.path());
    }
    // Undoes the constructor's two changes, so later tests see the original directory and
    // environment.
    ~StartFile() override
    {
        QDir::setCurrent(previous);
        qunsetenv("XDG_CONFIG_HOME");
    }

    std::filesystem::path StoreFile() const { return folder.filePath(QStringLiteral("store.db")).toStdString(); }
    std::string PathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)).toStdString(); }
    // Writes a store before the program starts, holding a job with the given DirMode, FileSaveRest
    // set to 1, and no search conditions.
    void StoreDirMode(int DirMode)
    {
        JobSettings stored;
        stored.DirMode = DirMode;
        stored.FileSaveRest = 1;
        SearchList none;
        CRegStore(StoreFile()).Save(stored, none);
    }
    // Starts the program on arg, lets look at the open window, and closes it.
    void StartOn(const QString& arg, const std::function<void(CLodestrelDlg&)>& look)
    {
        // OpenAtStart must come before InitInstance so the file is in place when the window opens.
        // The zero-delay timer fires only once the event loop runs inside InitInstance, so look
        // sees the window already open. ExitInstance follows, and the first test later loads what
        // this session left in the store.
        CLodestrelApp app(StoreFile());
        app.OpenAtStart(arg);
        // Capturing app and look by reference holds up because both outlive InitInstance, which is
        // where the timer fires.
        QTimer::singleShot(0, [&app, &look] {
            look(app.MainWindow());
            app.MainWindow().ItemAs<QAbstractButton>(2)->click();
        });
        app.InitInstance();
        app.ExitInstance();
    }

    QTemporaryDir folder;
    QString previous;
    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};
};

TEST_F(StartFile, IsSurveyedAsTheSourceFileEvenWhenTheStoredJobSearchedAFolder)
{
    QFile source(folder.filePath(QStringLiteral("data.csv")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // Three CRLF-ended lines of four comma-separated fields each. The survey counts the header
    // line too, so it should report 3 records and at most 4 fields.
    source.write("a,b,c,d\r\n1,2,3,4\r\nx,y,z,w\r\n");
    source.close();
    StoreDirMode(1);
    // Starting at -1 shows up as a failure if the callback never ran.
    int RecordCount = -1, MaxFieldCount = -1, fileRadio = -1;
    std::string shown;
    // Relative, as typed in a terminal; the window shows it absolute.
    StartOn(QStringLiteral("data.csv"), [&](CLodestrelDlg& window) {
        RecordCount = window.Survey().RecordCount;
        MaxFieldCount = window.Survey().MaxFieldCount;
        fileRadio = window.IsChecked(1042);
        shown = window.ItemText(1008).value_or("");
    });
    EXPECT_EQ(RecordCount, 3);
    EXPECT_EQ(MaxFieldCount, 4);
    EXPECT_EQ(fileRadio, 1);
    EXPECT_EQ(shown, PathOf("data.csv"));
    EXPECT_TRUE(prompter.messages.empty());

    // A fresh store object reads back what the session saved. The start file switched the job from
    // the stored DirMode 1 to 0 and kept the absolute path.
    JobSettings saved;
    SearchList conditions;
    CRegStore(StoreFile()).Load(saved, conditions);
    EXPECT_EQ(saved.DirMode, 0);
    EXPECT_EQ(saved.SourceFile, PathOf("data.csv"));
}

// The argument here is an absolute folder path, and the stored job starts with DirMode 0. The test
// expects item 1049 to be checked and item 1010 to show the folder.
TEST_F(StartFile, AFolderBecomesTheFolderOfTheDirectoryMode)
{
    QDir(folder.path()).mkdir(QStringLiteral("tree"));
    StoreDirMode(0);
    int folderRadio = -1;
    std::string shown;
    StartOn(folder.filePath(QStringLiteral("tree")), [&](CLodestrelDlg& window) {
        folderRadio = window.IsChecked(1049);
        shown = window.ItemText(1010).value_or("");
    });
    EXPECT_EQ(folderRadio, 1);
    EXPECT_EQ(shown, PathOf("tree"));
}

// gone.csv is never created. The survey reports it once, as a Stop message naming the absolute
// path, and the window is shown anyway.
TEST_F(StartFile, AMissingFileIsReportedByTheSurveyAndTheWindowStillOpens)
{
    bool opened = false;
    StartOn(QStringLiteral("gone.csv"), [&](CLodestrelDlg& window) { opened = window.isVisible(); });
    EXPECT_TRUE(opened);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, msg::MissingSource(PathOf("gone.csv")));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
}

TEST_F(StartFile, ANameWithoutACodePage932FormIsRefusedNamingIt)
{
    // The file is really created, so the refusal can only come from the name, which has no code
    // page 932 form.
    const QString name = QStringLiteral("r\u00E9sum\u00E9.csv");
    QFile source(folder.filePath(name));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.close();
    // Starting with "?" tells a callback that never ran apart from the empty text the test
    // expects.
    std::string shown = "?";
    StartOn(name, [&](CLodestrelDlg& window) { shown = window.ItemText(1008).value_or("?"); });
    EXPECT_EQ(shown, "");
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The message names the absolute path, not the relative name typed at start.
    EXPECT_EQ(prompter.messages[0].text, platform::UnrepresentablePathMessage(folder.filePath(name)));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
}

}  // namespace
