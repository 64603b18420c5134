// The field selector driven for real on sample records from a real survey:
// the list of one record's fields, stepping through the records, the fields
// marked at the start, picking with clicks and OK's checks.
#include "ui/dialogs/CColSelDlg.h"

#include <QAbstractButton>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include "engine/SourceSurvey.h"
#include "tests/platform/window/support/ScriptedPrompter.h"

namespace {

using testing_support::Cp932;

// A busy indicator whose Begin and End do nothing, handed to the survey so it runs without showing
// one.
struct NoBusy : BusyIndicator {
    void Begin() override {}
    void End() override {}
};

class FieldSelector : public testing::Test {
protected:
    // Surveys a CSV file of these records (UTF-8, written as code page 932).
    void Survey(const std::vector<std::string>& records, int OnMemory = 1)
    {
        // Each call rewrites the same file in the temporary folder, since std::ofstream truncates
        // it on open.
        const std::string path = folder.filePath(QStringLiteral("source.csv")).toStdString();
        // Binary mode keeps the \r\n endings byte for byte on every platform.
        std::ofstream file(path, std::ios::binary);
        for (const std::string& record : records)
            file << Cp932(record.c_str()) << "\r\n";
        // Closed before the survey so the records are flushed to disk when SurveySource reads
        // them.
        file.close();
        JobSettings job;
        job.SourceFile = path;
        job.FileKind = 1;
        // OnMemory is passed straight through; the test that passes 0 expects an empty list and
        // record number 0.
        job.OnMemory = OnMemory;
        NoBusy busy;
        testing_support::ScriptedPrompter quiet;  // the survey's own notices (uneven field counts)
        // SurveySource receives the survey member that Open later passes to each new dialog.
        SurveySource(Survey::Interactive, job, survey, quiet, busy);
    }
    CColSelDlg& Open(ColSelMode mode, const std::string& selection)
    {
        m_dialog = std::make_unique<CColSelDlg>(mode, survey, selection);
        m_dialog->Create();
        return *m_dialog;
    }
    CColSelDlg& Dialog() { return *m_dialog; }
    // The list control with id 1037, holding one row per field of the shown record.
    QListView& List() const { return *m_dialog->ItemAs<QListView>(1037); }

    // The list's entries as shown.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        // Reads the display text of column 0, the form the user sees, such as "1  :【a】".
        for (int row = 0; row < List().model()->rowCount(); ++row)
            entries.push_back(List().model()->index(row, 0).data().toString().toStdString());
        return entries;
    }
    // The numbers (from 1) of the selected entries, ascending.
    std::vector<int> Marked() const
    {
        std::vector<int> numbers;
        // selectedIndexes has no defined order, hence the sort; row 0 counts as entry 1.
        for (const QModelIndex& index : List().selectionModel()->selectedIndexes())
            numbers.push_back(index.row() + 1);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    std::string RecordNumber() const { return m_dialog->ItemText(1077).value_or("?"); }
    // A real press and release through QTest, so the button is hit the way a user would hit it.
    void Click(int id) { QTest::mouseClick(m_dialog->ItemAs<QAbstractButton>(id), Qt::LeftButton); }
    // A click on entry number (from 1), with Ctrl to add it to the selection.
    void ClickEntry(int number, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = List().model()->index(number - 1, 0);
        // scrollTo is needed for lists longer than the viewport: a row scrolled out of view has a
        // visual rectangle outside it, and the click would miss.
        List().scrollTo(index);
        QTest::mouseClick(List().viewport(), Qt::LeftButton, modifiers, List().visualRect(index).center());
    }
    bool Closed() const { return !m_dialog->isVisible(); }

    QTemporaryDir folder;
    SurveyValues survey;
    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};

private:
    std::unique_ptr<CColSelDlg> m_dialog;
};

TEST_F(FieldSelector, ShowsTheFirstRecordsFieldsNumberedAndAShortRecordWithEmptyEntries)
{
    Survey({"東京都,千代田区,100-0001", "大阪府,", "a,b,c"});
    Open(ColSelMode::OneOrMore, "");
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("項目選択"));
    EXPECT_EQ(RecordNumber(), "1");
    // Each entry is the field number left-aligned in three columns, a colon and the field in
    // brackets.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"1  :【東京都】", "2  :【千代田区】", "3  :【100-0001】"}));
    Click(1075);
    EXPECT_EQ(RecordNumber(), "2");
    // The second record has only two fields, the second empty, yet three entries show; the missing
    // third field appears empty as well.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"1  :【大阪府】", "2  :【】", "3  :【】"}));
}

TEST_F(FieldSelector, NumbersOfThreeDigitsAndMoreAreNotPadded)
{
    std::string wide = "f1";
    for (int field = 2; field <= 1000; ++field)
        wide += ",f" + std::to_string(field);
    Survey({wide});
    Open(ColSelMode::OneOrMore, "");
    const std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 1000u);
    EXPECT_EQ(entries[8], "9  :【f9】");
    // From three digits on, the number fills or overflows the three columns: 100 touches the colon
    // and 1000 pushes it one place right.
    EXPECT_EQ(entries[99], "100:【f100】");
    EXPECT_EQ(entries[999], "1000:【f1000】");
}

TEST_F(FieldSelector, StepsThroughTheSampleRecordsAndStopsAtBothEnds)
{
    Survey({"a,1", "b,2", "c,3"});
    Open(ColSelMode::OneOrMore, "");
    // Stepping back on the first record stays on record 1.
    Click(1072);
    EXPECT_EQ(RecordNumber(), "1");
    EXPECT_EQ(Entries()[0], "1  :【a】");
    Click(1075);
    Click(1075);
    EXPECT_EQ(RecordNumber(), "3");
    Click(1075);
    EXPECT_EQ(RecordNumber(), "3");
    EXPECT_EQ(Entries()[0], "1  :【c】");
    Click(1072);
    EXPECT_EQ(RecordNumber(), "2");
    EXPECT_EQ(Entries()[1], "2  :【2】");
}

TEST_F(FieldSelector, FilesOf101RecordsAndMoreCanBeSteppedUpToRecord101)
{
    for (int recordCount : {101, 500}) {
        std::vector<std::string> records;
        for (int record = 1; record <= recordCount; ++record)
            records.push_back("r" + std::to_string(record) + ",x");
        Survey(records);
        Open(ColSelMode::OneOrMore, "");
        // 120 clicks go past the end of both files; stepping stops at record 101 whether the file
        // has 101 records or 500.
        for (int step = 0; step < 120; ++step)
            Click(1075);
        EXPECT_EQ(RecordNumber(), "101") << recordCount;
        EXPECT_EQ(Entries()[0], "1  :【r101】") << recordCount;
    }
}

TEST_F(FieldSelector, WithoutTheRecordsInMemoryTheListIsEmptyAndOkAsksForAChoice)
{
    Survey({"a,b", "c,d"}, 0);
    // The selection "1" can mark nothing because no entries are listed, so OK meets the no-choice
    // message.
    Open(ColSelMode::OneOrMore, "1");
    EXPECT_EQ(RecordNumber(), "0");
    EXPECT_TRUE(Entries().empty());
    Click(1075);
    EXPECT_EQ(RecordNumber(), "0");
    Click(1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("リストを選択して下さい。"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_FALSE(Closed());
    Click(2);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Dialog().result(), 2);
}

TEST_F(FieldSelector, TheGivenSelectionMarksItsEntriesAndNothingElse)
{
    Survey({"a,b,c,d,e"});
    // Expected marks for a record of five fields. "0" and numbers outside 1 to 5 mark nothing,
    // while " 3x,,4" still marks 3 and 4, so leading spaces, trailing characters and empty items
    // do not stop the reading.
    const struct {
        ColSelMode mode;
        const char* selection;
        std::vector<int> marked;
    } cases[] = {
        {ColSelMode::OneOrMore, "2,5", {2, 5}},
        {ColSelMode::OneOrMore, "", {}},
        {ColSelMode::ExactlyOne, "0", {}},
        {ColSelMode::OneOrMore, "-1,6,9", {}},
        {ColSelMode::OneOrMore, " 3x,,4", {3, 4}},
        {ColSelMode::ExactlyOne, "5", {5}},
    };
    // Open replaces the dialog each round, so marks never carry over between cases.
    for (const auto& c : cases) {
        Open(c.mode, c.selection);
        EXPECT_EQ(Marked(), c.marked) << c.selection;
    }
}

TEST_F(FieldSelector, PickingFieldsWithClicksGivesTheirNumbersInAscendingOrder)
{
    Survey({"a,b,c,d,e"});
    Open(ColSelMode::OneOrMore, "2,5");
    // A plain click replaces the preset 2 and 5; the Ctrl click then adds entry 1.
    ClickEntry(3);
    ClickEntry(1, Qt::ControlModifier);
    EXPECT_EQ(Marked(), (std::vector<int>{1, 3}));
    Click(1);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Dialog().result(), 1);
    // Selection lists the numbers ascending and comma-separated, whatever order they were picked
    // in.
    EXPECT_EQ(Dialog().Selection(), "1,3");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(FieldSelector, ShiftPicksARange)
{
    Survey({"a,b,c,d,e"});
    Open(ColSelMode::OneOrMore, "");
    ClickEntry(2);
    ClickEntry(4, Qt::ShiftModifier);
    Click(1);
    EXPECT_EQ(Dialog().Selection(), "2,3,4");
}

TEST_F(FieldSelector, ForTheOutputFieldExactlyOneEntryMustBePicked)
{
    Survey({"a,b,c"});
    Open(ColSelMode::ExactlyOne, "1");
    // Ctrl adds 3 to the preset 1, leaving two entries marked, which ExactlyOne refuses.
    ClickEntry(3, Qt::ControlModifier);
    Click(1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("リストを１つのみ選択して下さい。"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_FALSE(Closed());
    // A plain click leaves only entry 3 marked.
    ClickEntry(3);
    Click(1);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Dialog().Selection(), "3");
}

TEST_F(FieldSelector, NothingPickedIsRefusedInEitherMode)
{
    Survey({"a,b,c"});
    for (ColSelMode mode : {ColSelMode::OneOrMore, ColSelMode::ExactlyOne}) {
        // Cleared each round since the prompter lasts for the whole test.
        prompter.messages.clear();
        Open(mode, "");
        Click(1);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].text, Cp932("リストを選択して下さい。"));
        EXPECT_FALSE(Closed());
    }
}

TEST_F(FieldSelector, ThePickedFieldNumbersStayPickedWhileSteppingToAnotherRecord)
{
    Survey({"a,b,c", "d,e,f"});
    Open(ColSelMode::OneOrMore, "");
    ClickEntry(2);
    ClickEntry(3, Qt::ControlModifier);
    // Stepping to the next record keeps rows 2 and 3 marked while they now show that record's
    // fields.
    Click(1075);
    EXPECT_EQ(Entries()[1], "2  :【e】");
    EXPECT_EQ(Marked(), (std::vector<int>{2, 3}));
    Click(1);
    EXPECT_EQ(Dialog().Selection(), "2,3");
}

TEST_F(FieldSelector, ALongFieldShowsItsStartInTheListAndWhollyInItsTooltip)
{
    const std::string field(5000, 'x');
    Survey({"a," + field});
    Open(ColSelMode::OneOrMore, "");
    const QModelIndex second = List().model()->index(1, 0);
    // For a field of 5000 characters, the entry text stays below 3000 characters but keeps the
    // usual start, while the tooltip role carries the whole field.
    EXPECT_LT(second.data().toString().size(), 3000);
    EXPECT_TRUE(second.data().toString().startsWith(QStringLiteral("2  :【xxx")));
    EXPECT_EQ(second.data(Qt::ToolTipRole).toString(), QString::fromStdString(field));
}

}  // namespace
