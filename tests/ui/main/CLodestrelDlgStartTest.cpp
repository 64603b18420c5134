// The main window at start: how the stored settings decide the controls'
// contents and enabled state, and the survey of a restored source file.
#include <QAction>
#include <QTest>
#include <QWidget>

#include "engine/Messages.h"
#include "settings/store/RegStore.h"
#include "tests/ui/main/MainWindowFixture.h"

namespace {

using testing_support::Cp932;

// The settings go through the store before the window is created, so Create sees only what Load
// gave back.
class MainWindowStart : public MainWindowFixture {
protected:
    // The settings go through the store, as at a real start.
    void StartWith(const JobSettings& stored)
    {
        // The store file lives in the fixture's folder.
        CRegStore store(folder.filePath(QStringLiteral("store.db")).toStdString());
        SearchList none;
        // The settings are saved with an empty search list and then loaded into Job() and the
        // window's conditions. Each test therefore checks what survives the round trip.
        store.Save(stored, none);
        store.Load(Job(), Window().Conditions());
        Window().Create();
    }
    bool Enabled(int id) const { return window->IsItemEnabled(id); }
};

// A stored DirMode and the control ids expected enabled and disabled after the start.
struct ModeCase {
    int DirMode;
    std::vector<int> enabled;
    std::vector<int> disabled;
};

class SourceModeAtStart : public MainWindowStart, public testing::WithParamInterface<ModeCase> {};

TEST_P(SourceModeAtStart, EnablesTheControlsOfTheStoredSourceModeOnly)
{
    JobSettings stored;
    stored.DirMode = GetParam().DirMode;
    StartWith(stored);
    for (int id : GetParam().enabled)
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : GetParam().disabled)
        EXPECT_FALSE(Enabled(id)) << id;
    // Which radio is checked follows DirMode: 1042 for 0, 1049 otherwise. IsChecked gives an int,
    // and 1 means checked.
    EXPECT_EQ(window->IsChecked(GetParam().DirMode == 0 ? 1042 : 1049), 1);
}

// The two modes swap the same two sets of ids.
INSTANTIATE_TEST_SUITE_P(BothModes, SourceModeAtStart,
                         testing::Values(ModeCase{0, {1012, 1008, 1019, 1025}, {1014, 1010, 1011, 1122}},
                                         ModeCase{1, {1014, 1010, 1011, 1122}, {1012, 1008, 1019, 1025}}));

struct PickCase {
    int storedPickMode;
    int PickMode;    // after the start
    bool fieldEdit;  // 1002 and 1035 enabled
    // The text expected in control 1002 after the start.
    std::string keyCol;
    int checkedRadio;
};

class PickModeAtStart : public MainWindowStart, public testing::WithParamInterface<PickCase> {};

TEST_P(PickModeAtStart, AppliesTheOutputModeAsIfItsRadioWereClicked)
{
    JobSettings stored;
    stored.PickMode = GetParam().storedPickMode;
    stored.KeyCol = 4;
    // KeyCol is stored as 4, but only mode 2 shows it. The other modes show "1".
    StartWith(stored);
    EXPECT_EQ(Job().PickMode, GetParam().PickMode);
    EXPECT_EQ(Enabled(1002), GetParam().fieldEdit);
    EXPECT_EQ(Enabled(1035), GetParam().fieldEdit);
    EXPECT_EQ(Text(1002), GetParam().keyCol);
    EXPECT_EQ(window->IsChecked(GetParam().checkedRadio), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryStoredMode, PickModeAtStart,
                         testing::Values(PickCase{0, 0, false, "1", 1060}, PickCase{1, 1, false, "1", 1063},
                                         PickCase{2, 2, true, "4", 1061}, PickCase{7, 0, false, "1", 1060}));

TEST_F(MainWindowStart, LineSearchEmptiesAStoredSearchFieldListAndDisablesItsControls)
{
    JobSettings stored;
    stored.SearchKind = 0;
    stored.SearchCol = "3";
    StartWith(stored);
    // Line search clears the stored "3" both in the settings and in control 1005.
    EXPECT_EQ(Job().SearchCol, "");
    EXPECT_EQ(Text(1005), "");
    EXPECT_FALSE(Enabled(1005));
    EXPECT_FALSE(Enabled(1034));
}

TEST_F(MainWindowStart, FieldSearchKeepsTheStoredFieldListAndEnablesItsControls)
{
    JobSettings stored;
    stored.SearchKind = 1;
    stored.SearchCol = "2,5";
    StartWith(stored);
    // Field search keeps "2,5" as stored and checks radio 1045.
    EXPECT_EQ(Text(1005), "2,5");
    EXPECT_TRUE(Enabled(1005));
    EXPECT_TRUE(Enabled(1034));
    EXPECT_EQ(window->IsChecked(1045), 1);
}

TEST_F(MainWindowStart, AnyNonZeroDelQuotBecomesOneAndChecksItsMenuItem)
{
    JobSettings stored;
    stored.DelQuot = 5;
    StartWith(stored);
    // A stored 5 is read as 1.
    EXPECT_EQ(Job().DelQuot, 1);
    EXPECT_TRUE(window->IsMenuChecked(142));
}

TEST_F(MainWindowStart, OnlyTheOtherDelimiterKindEnablesTheDelimiterEdit)
{
    for (int kind : {0, 1, 2, 3, 4}) {
        // Each kind needs a new window, since StartWith creates the window once. Only kind 4
        // enables control 1032.
        window = std::make_unique<CLodestrelDlg>();
        JobSettings stored;
        stored.FileKind = kind;
        StartWith(stored);
        EXPECT_EQ(Enabled(1032), kind == 4) << kind;
    }
}

TEST_F(MainWindowStart, TheStoredCommentCharacterIsCheckedAndItsCharacterSet)
{
    JobSettings stored;
    stored.Coment = 3;
    StartWith(stored);
    // Comment value 3 sets the character "!". Of the five comment items, only 1047 is checked.
    EXPECT_EQ(Job().ComentChar, "!");
    for (int id : {1073, 1038, 1039, 1047, 1074})
        EXPECT_EQ(window->IsMenuChecked(id), id == 1047) << id;
}

TEST_F(MainWindowStart, ARestoredSourceFileIsSurveyedAndSetsTheOutputFieldToOne)
{
    JobSettings stored;
    stored.FileSaveRest = 1;
    // The source holds three lines of three fields each.
    stored.SourceFile = WriteFile("source.csv", "a,b,c\r\nd,e,f\r\ng,h,i\r\n");
    stored.PickMode = 2;
    stored.KeyCol = 3;
    StartWith(stored);
    // Controls 1018 and 1023 both read 3. Control 1002 reads "1" although KeyCol was stored as 3
    // with mode 2. The survey gives no message.
    EXPECT_EQ(Text(1018), "3");
    EXPECT_EQ(Text(1023), "3");
    EXPECT_EQ(Text(1002), "1");
    EXPECT_TRUE(prompter.messages.empty());
}

struct EncodingShownCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

class SourceEncodingShown : public MainWindowStart, public testing::WithParamInterface<EncodingShownCase> {};

TEST_P(SourceEncodingShown, BesideTheRecordCountWhenItIsNotShiftJis)
{
    JobSettings stored;
    stored.FileSaveRest = 1;
    stored.SourceFile = WriteFile("source.csv", GetParam().bytes);
    StartWith(stored);
    // Each source holds one line, so control 1018 reads "1". Control 1129 names the encoding, or
    // stays empty for Shift JIS.
    EXPECT_EQ(Text(1018), "1");
    EXPECT_EQ(Text(1129), GetParam().shown);
    // The window is waited for on the screen before its picture is saved under the case's name.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(window->grab().toImage().save(
        QStringLiteral("/tmp/lodestrel-main-encoding-%1.png").arg(QString::fromLatin1(GetParam().name))));
}

// The byte strings are split after their hex escapes, since "\xBFa" or "\xFEa" would read the 'a'
// as part of the escape. The UTF-16LE string is built with a length of 12 (2 mark bytes and 10
// data bytes), because its zero bytes would cut it short as a C string. The Shift JIS case is
// built with Cp932. The name generator gives each case its name as the test suffix.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceEncodingShown,
    testing::Values(EncodingShownCase{"Utf8", "東京,港区\r\n", "UTF-8"},
                    EncodingShownCase{"Utf8Marked", "\xEF\xBB\xBF" "a,b\r\n", "UTF-8"},
                    EncodingShownCase{"Utf16LE", std::string("\xFF\xFE" "a\0,\0b\0\r\0\n\0", 12), "UTF-16LE"},
                    EncodingShownCase{"ShiftJis", Cp932("東京,港区\r\n"), ""}),
    [](const testing::TestParamInfo<EncodingShownCase>& info) { return std::string(info.param.name); });

// Records whether the main window was on the screen when a message came.
class VisibilityPrompter : public testing_support::ScriptedPrompter {
public:
    // Set by the test. Without it, every message is recorded as not visible.
    const QWidget* window = nullptr;
    std::vector<bool> visible;
    platform::MessageAnswer Ask(const std::string& text, platform::MessageIcon icon,
                                platform::MessageButtons buttons) override
    {
        visible.push_back(window && window->isVisible());
        // The scripted base still answers and records the message.
        return ScriptedPrompter::Ask(text, icon, buttons);
    }
};

TEST_F(MainWindowStart, ARestoredSourceFileThatIsGoneIsReportedBeforeTheWindowShows)
{
    VisibilityPrompter watching;
    watching.window = window.get();
    // The watching prompter takes the messages for this scope.
    platform::ScopedPrompter scope(watching);
    JobSettings stored;
    stored.FileSaveRest = 1;
    stored.SourceFile = PathOf("gone.csv");
    StartWith(stored);
    ASSERT_EQ(watching.messages.size(), 1u);
    EXPECT_EQ(watching.messages[0].text, msg::MissingSource(stored.SourceFile));
    EXPECT_EQ(watching.messages[0].icon, platform::MessageIcon::Stop);
    // The one message came while the window was still hidden. After the start the window is shown.
    EXPECT_FALSE(watching.visible[0]);
    EXPECT_TRUE(window->isVisible());
    // The missing path stays in control 1008, and the count in 1018 is "0".
    EXPECT_EQ(Text(1008), stored.SourceFile);
    EXPECT_EQ(Text(1018), "0");
}

TEST_F(MainWindowStart, TheStoredConditionsFillTheListView)
{
    AddCondition("東京都");
    AddCondition("大阪*");
    // Conditions added before Create fill the list view, one top-level row each.
    Window().Create();
    EXPECT_EQ(Window().ConditionRows().ListView().topLevelItemCount(), 2);
}

}  // namespace
