// The window program and a settings store it cannot simply use: of a newer
// format, held by another program, or unwritable. Each is told with the file
// (and the reason), nothing is written over settings the program never read
// unless the user agrees, and a failed save can be tried again.
#include <QAbstractButton>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "tests/platform/window/support/ScriptedPrompter.h"
#include "tests/settings/store/RawStore.h"
#include "tests/settings/store/UnwritableFile.h"
#include "ui/app/CLodestrelApp.h"

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing_support::Cp932;

constexpr std::chrono::milliseconds ShortWait{50};

// A scripted prompter that runs a step before it answers each message.
class SteppedPrompter : public testing_support::ScriptedPrompter {
public:
    std::function<void()> beforeAnswer;

    MessageAnswer Ask(const std::string& text, MessageIcon icon, MessageButtons buttons) override
    {
        if (beforeAnswer)
            beforeAnswer();
        return ScriptedPrompter::Ask(text, icon, buttons);
    }
};

class StoreTrouble : public testing::Test {
protected:
    StoreTrouble()
    {
        qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
        JobSettings stored;
        stored.SearchFile = "*.stored";
        SearchList conditions;
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchString = "stored";
        conditions.Append(std::move(condition));
        EXPECT_EQ(CRegStore(StoreFile()).Save(stored, conditions), 0);
    }
    ~StoreTrouble() override { qunsetenv("XDG_CONFIG_HOME"); }

    std::filesystem::path StoreFile() const { return folder.filePath(QStringLiteral("store.db")).toStdString(); }
    std::string StoreBytes() const
    {
        std::ifstream in(StoreFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A session: the window opens, during runs, a new pattern is typed in
    // and the window is closed.
    void RunWindow(CLodestrelApp& app, const std::function<void()>& during = {})
    {
        QTimer::singleShot(0, [&app, during, this] {
            toldBeforeShown = prompter.messages.size();
            conditionsShown = app.MainWindow().Conditions().Count();
            if (during)
                during();
            app.MainWindow().SetItemText(1011, "*.csv");
            app.MainWindow().ItemAs<QAbstractButton>(2)->click();
        });
        app.InitInstance();
    }
    // The pattern the store holds now ("*.stored" while it is untouched).
    std::string StoredPattern() const
    {
        JobSettings saved;
        SearchList conditions;
        CRegStore(StoreFile()).Load(saved, conditions);
        return saved.SearchFile;
    }
    // The store file is as it was, and nothing lies beside it.
    void ExpectStoreUntouched(const std::string& bytes) const
    {
        EXPECT_TRUE(StoreBytes() == bytes) << "the store file changed";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("store.db")});
    }
    std::string Told(const std::string& utf8) const { return Cp932(utf8.c_str()); }

    QTemporaryDir folder;
    SteppedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};
    std::size_t toldBeforeShown = 0;
    int conditionsShown = -1;
};

class AnswerToTheQuestion : public StoreTrouble, public testing::WithParamInterface<MessageAnswer> {};

std::string AnswerName(const testing::TestParamInfo<MessageAnswer>& info)
{
    return info.param == MessageAnswer::Yes ? "Yes" : "No";
}

}  // namespace

TEST_F(StoreTrouble, AStoreOfANewerFormatIsToldAtStartKeptAsItIsAndNeverSavedOver)
{
    RawStore(StoreFile()).Execute("CREATE TABLE profiles (id INTEGER)");
    const std::string bytes = StoreBytes();
    CLodestrelApp app(StoreFile());
    RunWindow(app);

    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(toldBeforeShown, 1u);
    EXPECT_EQ(prompter.messages[0].text,
              Told("設定ファイル\n" + StoreFile().string() +
                   "\nは新しい版のロデストレルの形式のため読み込めませんでした。\n"
                   "このファイルは変更せずに残し、終了時にも保存しません。\n"
                   "既定の設定（検索文字列群なし）で起動します。"));
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(conditionsShown, 0);
    ExpectStoreUntouched(bytes);
}

// Another program holds the store from before the start until the window is
// open: the start says so at once, and the end asks before writing over the
// settings the program never read.
TEST_P(AnswerToTheQuestion, AStoreInUseAtStartIsToldAndWrittenOverOnlyWhenTheUserAgrees)
{
    const std::string bytes = StoreBytes();
    auto holder = std::make_unique<RawStore>(StoreFile());
    holder->Execute("BEGIN EXCLUSIVE");
    CLodestrelApp app(StoreFile());
    app.Store().SetLockWait(ShortWait);
    prompter.answers = {GetParam()};
    RunWindow(app, [&holder] { holder.reset(); });

    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(toldBeforeShown, 1u);
    EXPECT_EQ(conditionsShown, 0);
    EXPECT_EQ(prompter.messages[0].text,
              Told("設定ファイル\n" + StoreFile().string() +
                   "\nは他のプログラムが使用中のため読み込めませんでした。\n"
                   "既定の設定（検索文字列群なし）で起動します。\n"
                   "終了時に、このファイルへ保存するかどうかをお尋ねします。"));
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(prompter.messages[1].text,
              Told("設定ファイル\n" + StoreFile().string() +
                   "\nは起動時に読み込めませんでした。\n今の設定をこのファイルに上書き保存しますか？\n"
                   "（このファイルにあった設定は失われます。）"));
    EXPECT_EQ(prompter.messages[1].icon, MessageIcon::Question);
    EXPECT_EQ(prompter.messages[1].buttons, MessageButtons::YesNo);
    if (GetParam() == MessageAnswer::Yes)
        EXPECT_EQ(StoredPattern(), "*.csv");
    else
        ExpectStoreUntouched(bytes);
}

// The store cannot be written (read-only, or immutable for root): the save
// is told with the file and the system's reason and offered again; Yes after
// the user has made the file writable saves, No leaves the file as it was.
TEST_P(AnswerToTheQuestion, AStoreThatCannotBeWrittenIsToldWithTheReasonAndCanBeTriedAgain)
{
    const std::string bytes = StoreBytes();
    UnwritableFile unwritable(StoreFile());
    if (!unwritable.Valid())
        GTEST_SKIP() << "the store file cannot be made unwritable here";
    const std::string reason = unwritable.Reason();
    CLodestrelApp app(StoreFile());
    prompter.answers = {GetParam()};
    prompter.beforeAnswer = [&unwritable] { unwritable.MakeWritable(); };
    RunWindow(app);

    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              Told("設定ファイル\n" + StoreFile().string() + "\nに設定を保存出来ませんでした。(" + reason +
                   ")\n再試行しますか？"));
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
    if (GetParam() == MessageAnswer::Yes)
        EXPECT_EQ(StoredPattern(), "*.csv");
    else
        ExpectStoreUntouched(bytes);
}

// A damaged store that cannot be moved aside (its folder cannot be written)
// is told as a store that could not be read, and its save, which fails, as a
// save that failed: the file stays as it was.
TEST_F(StoreTrouble, ADamagedStoreThatCannotBeMovedAsideIsToldAndLeftAsItIs)
{
    std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << "These are not the settings.\n";
    const std::string bytes = StoreBytes();
    UnwritableFile lockedFolder(folder.path().toStdString());
    if (!lockedFolder.Valid())
        GTEST_SKIP() << "the store's folder cannot be made unwritable here";
    CLodestrelApp app(StoreFile());
    prompter.answers = {MessageAnswer::No};
    RunWindow(app);

    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(toldBeforeShown, 1u);
    EXPECT_EQ(prompter.messages[0].text,
              Told("設定ファイル\n" + StoreFile().string() + "\nを読み込めませんでした。(file is not a database)\n"
                   "既定の設定（検索文字列群なし）で起動します。\n"
                   "終了時に、このファイルへ保存するかどうかをお尋ねします。"));
    EXPECT_EQ(prompter.messages[1].text,
              Told("設定ファイル\n" + StoreFile().string() +
                   "\nに設定を保存出来ませんでした。(file is not a database)\n再試行しますか？"));
    EXPECT_TRUE(app.Store().MovedAsideTo().empty());
    lockedFolder.MakeWritable();
    ExpectStoreUntouched(bytes);
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerToTheQuestion, testing::Values(MessageAnswer::Yes, MessageAnswer::No),
                         AnswerName);

// Another program takes the store while the window is open and lets it go
// once the failure has been told: trying again saves.
TEST_F(StoreTrouble, AStoreTakenByAnotherProgramDuringTheSessionIsToldAndSavedOnRetry)
{
    std::unique_ptr<RawStore> holder;
    CLodestrelApp app(StoreFile());
    app.Store().SetLockWait(ShortWait);
    prompter.answers = {MessageAnswer::Yes};
    prompter.beforeAnswer = [&holder] { holder.reset(); };
    RunWindow(app, [&holder, this] {
        holder = std::make_unique<RawStore>(StoreFile());
        holder->Execute("BEGIN IMMEDIATE");
    });

    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              Told("設定ファイル\n" + StoreFile().string() +
                   "\nに設定を保存出来ませんでした。(他のプログラムが使用中です)\n再試行しますか？"));
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(StoredPattern(), "*.csv");
}
