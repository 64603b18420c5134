// The application: the settings are loaded before the main window shows and
// saved however it is closed; at the end the conditions are deleted and the
// temporary help copy removed; the Help menu opens the help file and the
// About box.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

#include "engine/Messages.h"
#include "platform/window/MenuBar.h"
#include "tests/platform/window/support/ScriptedPrompter.h"
#include "ui/app/CLodestrelApp.h"
#include "ui/dialogs/CAboutDlg.h"

namespace {

using testing_support::Cp932;

// Each test gets its own temporary folder as XDG_CONFIG_HOME, with its own store file there, and
// routes message boxes to prompter, whose recorded messages the tests check. The destructor unsets
// the variable rather than restoring an earlier value.
class Application : public testing::Test {
protected:
    Application() { qputenv("XDG_CONFIG_HOME", folder.path().toUtf8()); }
    ~Application() override { qunsetenv("XDG_CONFIG_HOME"); }

    std::filesystem::path StoreFile() const { return folder.filePath(QStringLiteral("store.db")).toStdString(); }

    QTemporaryDir folder;
    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};
};

// name becomes the suffix of each instantiated test's name through the instantiation's name
// generator. close is applied to the shown main window.
struct CloseCase {
    const char* name;
    std::function<void(CLodestrelDlg&)> close;
};

class ClosingTheMainWindow : public Application, public testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheMainWindow, SavesWhatTheControlsLastShowed)
{
    {
        JobSettings stored;
        // UppChk 0 and the one condition "stored" are what the window must already hold when it
        // first shows.
        stored.UppChk = 0;
        SearchList conditions;
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchString = "stored";
        conditions.Append(std::move(condition));
        CRegStore(StoreFile()).Save(stored, conditions);
    }
    CLodestrelApp app(StoreFile());
    bool loadedBeforeShown = false;
    // A zero time-out timer fires only once InitInstance enters the main window's event loop. The
    // lambda therefore sees the window loaded and shown, edits it, and closes it, which lets
    // InitInstance return.
    QTimer::singleShot(0, [&app, &loadedBeforeShown] {
        CLodestrelDlg& window = app.MainWindow();
        loadedBeforeShown = window.Job().UppChk == 0 && window.Conditions().Count() == 1;
        window.SetItemText(1011, "*.csv");
        window.ItemAs<QAbstractButton>(1124)->click();
        GetParam().close(window);
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(loadedBeforeShown);

    // A fresh CRegStore reads back what the close wrote: the edited file pattern and the value set
    // by the clicked button, with UppChk and the condition unchanged.
    JobSettings saved;
    SearchList conditions;
    CRegStore(StoreFile()).Load(saved, conditions);
    EXPECT_EQ(saved.SearchFile, "*.csv");
    EXPECT_EQ(saved.FindBreak, 1);
    EXPECT_EQ(saved.UppChk, 0);
    ASSERT_EQ(conditions.Count(), 1);
    EXPECT_EQ(conditions.At(0).SearchString, "stored");
    // ExitInstance runs after the window has closed, returns 0 and leaves the window with no
    // conditions.
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.MainWindow().Conditions().Count(), 0);
}

// Runs the test once for each way of closing the window, with names such as
// SavesWhatTheControlsLastShowed/Escape built from the CloseCase names.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, ClosingTheMainWindow,
    testing::Values(CloseCase{"CloseButton", [](CLodestrelDlg& w) { w.ItemAs<QAbstractButton>(2)->click(); }},
                    CloseCase{"Escape", [](CLodestrelDlg& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
                    CloseCase{"CloseBox", [](CLodestrelDlg& w) { w.close(); }},
                    CloseCase{"ExitMenuItem", [](CLodestrelDlg& w) { w.Menu()->Item(57665)->trigger(); }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// The copy is removed first, so the first ExitInstance meets a missing file. An empty file is then
// put back at the same path, so the second call has one to delete.
TEST_F(Application, ExitRemovesTheTemporaryHelpCopyAndIgnoresOneThatIsNotThere)
{
    CLodestrelApp app(StoreFile());
    const QString copy = app.Help().TemporaryCopy();
    QFile::remove(copy);
    EXPECT_EQ(app.ExitInstance(), 0);
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_FALSE(QFile::exists(copy));
}

// Lodestrel.html is written to the temporary folder and that folder is made current. The opener
// records the paths it gets instead of launching a viewer.
TEST_F(Application, TheHelpMenuItemOpensTheHelpFileOfTheCurrentDirectory)
{
    QFile help(folder.filePath(QStringLiteral("Lodestrel.html")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    CLodestrelApp app(StoreFile());
    std::vector<std::string> opened;
    app.Help().SetOpener([&opened](std::string_view path) {
        opened.emplace_back(path);
        return platform::OpenResult::Opened;
    });
    app.MainWindow().Create();
    app.MainWindow().Menu()->Item(57670)->trigger();
    // The working directory is restored before the assertions, because a failing ASSERT returns at
    // once and would leave it changed for later tests.
    QDir::setCurrent(before);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QFileInfo(help).absoluteFilePath().toStdString());
    EXPECT_TRUE(prompter.messages.empty());
    app.MainWindow().EndDialog(2);
}

TEST_F(Application, TheAboutMenuItemOpensTheAboutBoxModallyOverTheMainWindow)
{
    CLodestrelApp app(StoreFile());
    app.MainWindow().Create();
    QString caption;
    std::string version;
    // Triggering the About item runs the box modally, so this timer fires inside the box's own
    // loop. If no About box is found, caption stays empty and the expectations fail.
    QTimer::singleShot(0, [&] {
        auto* about = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (!about)
            return;
        caption = about->windowTitle();
        // value_or gives "?" when ItemText returns no value, and "?" never matches the version.
        version = about->ItemText(1056).value_or("?");
        about->ItemAs<QAbstractButton>(1)->click();
    });
    app.MainWindow().Menu()->Item(57664)->trigger();
    EXPECT_EQ(caption, QStringLiteral("Lodestrelのﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(version, LODESTREL_PROJECT_VERSION);
    // Closing the About box must leave the main window showing.
    EXPECT_TRUE(app.MainWindow().isVisible());
    app.MainWindow().EndDialog(2);
}

// A build without a home-page address (the default) lets the About box's
// "ﾎｰﾑﾍﾟｰｼﾞ" open the help page instead of leaving a dead button.
TEST_F(Application, WithoutAHomePageTheAboutBoxsHomePageButtonOpensTheHelpFile)
{
    // LODESTREL_HOME_PAGE is a string macro. When it is not empty this test has nothing to check
    // and is skipped.
    if (std::string_view(LODESTREL_HOME_PAGE) != "")
        GTEST_SKIP() << "built with a home page: " << LODESTREL_HOME_PAGE;
    QFile help(folder.filePath(QStringLiteral("Lodestrel.html")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    CLodestrelApp app(StoreFile());
    std::vector<std::string> opened;
    app.Help().SetOpener([&opened](std::string_view path) {
        opened.emplace_back(path);
        return platform::OpenResult::Opened;
    });
    app.MainWindow().Create();
    bool enabled = false;
    QTimer::singleShot(0, [&] {
        auto* about = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (!about)
            return;
        // The home-page button's enabled state is read before it is clicked. Clicking 1 then
        // closes the box, so that trigger returns.
        enabled = about->IsItemEnabled(104);
        about->ItemAs<QAbstractButton>(104)->click();
        about->ItemAs<QAbstractButton>(1)->click();
    });
    app.MainWindow().Menu()->Item(57664)->trigger();
    QDir::setCurrent(before);
    EXPECT_TRUE(enabled);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QFileInfo(help).absoluteFilePath().toStdString());
    EXPECT_TRUE(prompter.messages.empty());
    app.MainWindow().EndDialog(2);
}

TEST_F(Application, ADamagedStoreIsToldOnceAtStartNamingTheFileAndWhereItWent)
{
    {
        QFile damaged(QString::fromStdString(StoreFile().string()));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("this is not a settings database, but the user's conditions were in it");
    }
    CLodestrelApp app(StoreFile());
    std::size_t toldBeforeShown = 0;
    // The message count is taken as soon as the window's loop starts. A count of 1 means the
    // damage was reported before the window ran.
    QTimer::singleShot(0, [&app, &toldBeforeShown, this] {
        toldBeforeShown = prompter.messages.size();
        app.MainWindow().EndDialog(2);
    });
    app.InitInstance();

    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(toldBeforeShown, 1u);
    const std::string& text = prompter.messages[0].text;
    // MovedAsideTo gives the name the damaged file was renamed to. The expected text names both
    // the store path and that path.
    const std::filesystem::path movedTo = app.Store().MovedAsideTo();
    ASSERT_FALSE(movedTo.empty());
    EXPECT_TRUE(std::filesystem::exists(movedTo));
    EXPECT_EQ(text, Cp932(("設定ファイル\n" + StoreFile().string() + "\nは壊れていたため読み込めませんでした。\n"
                           "このファイルは\n" + movedTo.string() + "\nに名前を変えて残しました。\n"
                           "既定の設定（検索文字列群なし）で起動します。").c_str()));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_EQ(app.MainWindow().Conditions().Count(), 0);

    // The next start reads the fresh store that the save wrote, and says nothing.
    CLodestrelApp again(StoreFile());
    QTimer::singleShot(0, [&again] { again.MainWindow().EndDialog(2); });
    again.InitInstance();
    EXPECT_EQ(prompter.messages.size(), 1u);
}

// Memory runs out inside the survey of the source restored at start-up (here
// as the survey's notice about uneven field counts is shown): the window still
// opens and runs, the failure is told as a read error naming the file, and
// closing the window saves the settings as ever.
TEST_F(Application, AnExceptionInTheSurveyAtStartLeavesTheWindowRunningAndItsSettingsSaved)
{
    // Throws bad_alloc from the first Ask only, before ScriptedPrompter::Ask is reached. Only
    // later calls go on to the base class, so the one message expected is the read error.
    class ExhaustedPrompter : public testing_support::ScriptedPrompter {
    public:
        platform::MessageAnswer Ask(const std::string& text, platform::MessageIcon icon,
                                    platform::MessageButtons buttons) override
        {
            if (!m_failed) {
                m_failed = true;
                throw std::bad_alloc();
            }
            return ScriptedPrompter::Ask(text, icon, buttons);
        }

    private:
        bool m_failed = false;
    };

    const std::string source = folder.filePath(QStringLiteral("restored.csv")).toStdString();
    {
        QFile file(QString::fromStdString(source));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two fields on the first line and one on the second give the uneven field counts whose
        // notice is the first thing asked.
        file.write("a,b\r\nc\r\n");
        JobSettings stored;
        // FileSaveRest 1 together with SourceFile has the application restore and survey this file
        // at start.
        stored.FileSaveRest = 1;
        stored.SourceFile = source;
        SearchList conditions;
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchString = "stored";
        conditions.Append(std::move(condition));
        CRegStore(StoreFile()).Save(stored, conditions);
    }
    ExhaustedPrompter exhausted;
    // This prompter is installed after the fixture's, and the assertions expect it, not the
    // fixture's prompter, to receive the messages.
    const platform::ScopedPrompter scopedExhausted(exhausted);
    CLodestrelApp app(StoreFile());
    bool shown = false;
    std::int64_t shownCount = -1;
    QTimer::singleShot(0, [&] {
        CLodestrelDlg& window = app.MainWindow();
        shown = window.isVisible();
        // RecordCount is read from the window once it is shown; the failed survey leaves it at 0.
        shownCount = window.Survey().RecordCount;
        window.SetItemText(1011, "*.csv");
        window.ItemAs<QAbstractButton>(2)->click();
    });
    EXPECT_NO_THROW(app.InitInstance());

    EXPECT_TRUE(shown);
    EXPECT_EQ(shownCount, 0);
    ASSERT_EQ(exhausted.messages.size(), 1u);
    // The failure is reported through msg::SourceRead, with the file's path and "Out of memory".
    EXPECT_EQ(exhausted.messages[0].text, msg::SourceRead(source, "Out of memory"));
    EXPECT_EQ(exhausted.messages[0].icon, platform::MessageIcon::Stop);
    JobSettings saved;
    SearchList conditions;
    CRegStore(StoreFile()).Load(saved, conditions);
    EXPECT_EQ(saved.SearchFile, "*.csv");
    EXPECT_EQ(saved.SourceFile, source);
    ASSERT_EQ(conditions.Count(), 1);
    EXPECT_EQ(conditions.At(0).SearchString, "stored");
}

TEST_F(Application, TheWindowOpensAtTheSizeItWasClosedWithAtTheStartBefore)
{
    // least is the size the window opens at with an empty store. The window is grown by 250 by 180
    // before it is closed.
    QSize least;
    QSize closedWith;
    {
        CLodestrelApp first(StoreFile());
        QTimer::singleShot(0, [&] {
            CLodestrelDlg& window = first.MainWindow();
            least = window.size();
            window.resize(window.size() + QSize(250, 180));
            closedWith = window.size();
            window.ItemAs<QAbstractButton>(2)->click();
        });
        first.InitInstance();
    }
    EXPECT_EQ(closedWith, least + QSize(250, 180));

    // The second start must open at the grown size, read back from the store that the first close
    // wrote.
    CLodestrelApp second(StoreFile());
    QSize opened;
    QTimer::singleShot(0, [&] {
        opened = second.MainWindow().size();
        second.MainWindow().ItemAs<QAbstractButton>(2)->click();
    });
    second.InitInstance();
    EXPECT_EQ(opened, closedWith);
}

TEST_F(Application, TheEncodingChoicesOfTheMenuAreTickedAgainAfterARestart)
{
    // Six encoding menu items. After the restart, only the third and sixth are expected ticked,
    // which are the two triggered in the first run.
    const int items[] = {32794, 32795, 32796, 32797, 32798, 32799};
    {
        CLodestrelApp first(StoreFile());
        QTimer::singleShot(0, [&] {
            CLodestrelDlg& window = first.MainWindow();
            window.Menu()->Item(32796)->trigger();  // sources: UTF-8
            window.Menu()->Item(32799)->trigger();  // result: UTF-8
            window.ItemAs<QAbstractButton>(2)->click();
        });
        first.InitInstance();
    }
    JobSettings saved;
    SearchList conditions;
    CRegStore(StoreFile()).Load(saved, conditions);
    // The store itself already holds Utf8Result before the second start reads it.
    EXPECT_EQ(saved.ResultEncoding, JobSettings::Utf8Result);

    CLodestrelApp second(StoreFile());
    std::vector<bool> ticked;
    QTimer::singleShot(0, [&] {
        for (const int item : items)
            ticked.push_back(second.MainWindow().Menu()->Item(item)->isChecked());
        second.MainWindow().ItemAs<QAbstractButton>(2)->click();
    });
    second.InitInstance();
    EXPECT_EQ(ticked, (std::vector<bool>{false, false, true, false, false, true}));
}

}  // namespace
