// The extraction run started from the main window stops at a failed input
// check: its message, the focus on the control concerned, nothing created.
#include <QApplication>
#include <QWidget>

#include <functional>

#include "engine/Messages.h"
#include "tests/ui/main/MainWindowFixture.h"

namespace {

using testing_support::Cp932;

// One failing input check: setUp breaks the job before the window is created, message is the text
// expected last from the prompter, and focus is the id of the control that should then hold the
// focus.
struct CheckCase {
    const char* name;
    std::function<void(JobSettings&, const std::string& source)> setUp;
    std::string_view message;  // code page 932
    int focus;                 // the control that gets the focus
    std::string keyColTyped = {};  // typed into 1002 after the start, when not empty
};

// Each case breaks one check and keeps the rest valid, so that check is the one that stops the
// run.
std::vector<CheckCase> Cases()
{
    return {
        {"NoDirectory", [](JobSettings& job, const std::string&) { job.DirMode = 1; job.SearchDir.clear(); },
         msg::NoSearchDirText, 1010},
        {"NoPattern", [](JobSettings& job, const std::string&) { job.DirMode = 1; job.SearchDir = "/tmp"; job.SearchFile.clear(); },
         msg::NoSearchFileText, 1011},
        {"NoSourceFile", [](JobSettings& job, const std::string&) { job.SourceFile.clear(); }, msg::NoSourceFileText, 1012},
        {"NoResultFile", [](JobSettings& job, const std::string&) { job.ResultFile.clear(); }, msg::NoResultFileText, 1022},
        {"OutputFieldBeyondTheFile", [](JobSettings& job, const std::string&) { job.PickMode = 2; },
         msg::OutputFieldText, 1002, "9"},
        {"FieldSearchOnPlainText", [](JobSettings& job, const std::string&) { job.FileKind = 3; job.SearchKind = 1; job.SearchCol = "1"; },
         msg::TextModeFieldsText, 1005},
        {"FieldSearchWithoutFields", [](JobSettings& job, const std::string&) { job.SearchKind = 1; job.SearchCol.clear(); },
         msg::NoSearchFieldsText, 1005},
    };
}

class RunStopsAtCheck : public MainWindowFixture, public testing::WithParamInterface<CheckCase> {
protected:
    void SetUp() override
    {
        // Two records of three fields, so the output field 9 typed in the OutputFieldBeyondTheFile
        // case lies beyond the file.
        source = WriteFile("source.csv", "a,b,c\r\nd,e,f\r\n");
        result = PathOf("result.txt");
        Job().SourceFile = source;
        Job().ResultFile = result;
        // One condition keeps the empty-list check from stopping the run first.
        AddCondition("a");
    }
    std::string source;
    std::string result;
};

TEST_P(RunStopsAtCheck, ShowsItsMessageMovesTheFocusAndCreatesNothing)
{
    // The job is altered before Create, so the controls are filled from the broken job.
    GetParam().setUp(Job(), source);
    Window().Create();
    // Typed after Create, since the survey at creation sets the output field itself.
    if (!GetParam().keyColTyped.empty())
        Type(1002, GetParam().keyColTyped);
    // Messages from creation are dropped, so only the run's own are checked.
    prompter.messages.clear();
    Click(1);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().text, GetParam().message);
    EXPECT_EQ(prompter.messages.back().icon, platform::MessageIcon::Stop);
    EXPECT_EQ(Window().focusWidget(), Window().Item(GetParam().focus));
    // A failed check leaves no result file behind.
    EXPECT_FALSE(Exists(result));
}

INSTANTIATE_TEST_SUITE_P(EveryCheck, RunStopsAtCheck, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowFixture, AnEmptyConditionListStopsTheRunWithoutMovingTheFocus)
{
    Job().SourceFile = WriteFile("source.csv", "a,b\r\n");
    Job().ResultFile = PathOf("result.txt");
    Window().Create();
    // The focus is placed on a control the check has no reason to touch, so any move would show.
    Window().Item(1011)->setFocus();
    QWidget* before = Window().focusWidget();
    Click(1);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().text, msg::NoConditionsText);
    EXPECT_EQ(Window().focusWidget(), before);
    EXPECT_FALSE(Exists(Job().ResultFile));
}

TEST_F(MainWindowFixture, AnEmptyOutputFieldNumberStopsTheRunBeforeAnythingIsCreated)
{
    Job().SourceFile = WriteFile("source.csv", "a,b\r\n");
    Job().ResultFile = PathOf("result.txt");
    Job().PickMode = 2;
    AddCondition("a");
    Window().Create();
    // Taken after Create, because the survey may already have changed KeyCol.
    const int keyCol = Job().KeyCol;
    Type(1002, "");
    prompter.messages.clear();
    Click(1);
    // Exactly one message: the empty edit is rejected before any other check reports.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("整数を入力してください。"));
    EXPECT_EQ(Window().focusWidget(), Window().Item(1002));
    EXPECT_FALSE(Exists(Job().ResultFile));
    // The failed exchange leaves the job's KeyCol as it was.
    EXPECT_EQ(Job().KeyCol, keyCol);
}

}  // namespace
