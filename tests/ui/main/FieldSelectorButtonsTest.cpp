// The two "番目" buttons of the main window: 1034 picks the search fields
// (SearchCol), 1035 the output field (KeyCol), from the surveyed source's
// sample records; afterwards the edits show what the job holds.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QListView>
#include <QTest>
#include <QTimer>

#include "platform/window/MenuBar.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/dialogs/CColSelDlg.h"

namespace {

class FieldSelectorButtons : public MainWindowFixture {
protected:
    void SetUp() override
    {
        Job().SourceFile = WriteFile("source.csv", "a,b,c,d\r\ne,f,g,h\r\n");
        Window().Create();
        prompter.messages.clear();
    }
    // Presses button; once the selector is open, notes what it shows, clicks
    // the entries given (the first plainly, the others with Ctrl) and ends it with end.
    void Press(int button, std::vector<int> entries, int end)
    {
        opened = false;
        QTimer::singleShot(0, [this, entries, end] {
            auto* selector = dynamic_cast<CColSelDlg*>(QApplication::activeModalWidget());
            if (!selector)
                return;
            opened = true;
            auto* list = selector->ItemAs<QListView>(1037);
            rows = list->model()->rowCount();
            shown.clear();
            for (int row = 0; row < rows; ++row)
                shown.push_back(list->model()->index(row, 0).data().toString());
            marked.clear();
            for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
                marked.push_back(index.row() + 1);
            std::sort(marked.begin(), marked.end());
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const QRect place = list->visualRect(list->model()->index(entries[i] - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                                  place.center());
            }
            selector->ItemAs<QAbstractButton>(end)->click();
        });
        window->ItemAs<QAbstractButton>(button)->click();
        EXPECT_TRUE(opened);
    }

    bool opened = false;
    int rows = 0;
    std::vector<int> marked;
    QStringList shown;
};

// A source of quoted fields, surveyed by the window.
class QuotedFieldSelector : public FieldSelectorButtons {
protected:
    void SetUp() override
    {
        Job().SourceFile = WriteFile("quoted.csv", "\"0600000\",\"a\"\"b\"\r\n");
        Window().Create();
        window->ItemAs<QAbstractButton>(1061)->click();
    }
};

// The samples show the fields as the search compares them, and follow the
// option when it is switched.
TEST_F(QuotedFieldSelector, TheSamplesLoseTheirQuotesWhileTheSearchDropsThem)
{
    ASSERT_EQ(Job().DelQuot, 1);
    Press(1035, {}, 2);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1  :【0600000】"), QStringLiteral("2  :【a\"b】")}));
    Window().Menu()->Item(142)->trigger();
    ASSERT_EQ(Job().DelQuot, 0);
    Press(1035, {}, 2);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1  :【\"0600000\"】"), QStringLiteral("2  :【\"a\"b\"】")}));
}

TEST_F(FieldSelectorButtons, TheSearchFieldButtonOpensWithTheTypedFieldsAndSetsThePickedOnes)
{
    window->ItemAs<QAbstractButton>(1045)->click();
    Type(1005, "2");
    Press(1034, {1, 3}, 1);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(marked, std::vector<int>{2});
    EXPECT_EQ(Job().SearchCol, "1,3");
    EXPECT_EQ(Text(1005), "1,3");
}

TEST_F(FieldSelectorButtons, TheOutputFieldButtonOpensWithKeyColAndSetsThePickedField)
{
    window->ItemAs<QAbstractButton>(1061)->click();
    Type(1002, "3");
    Press(1035, {4}, 1);
    EXPECT_EQ(marked, std::vector<int>{3});
    EXPECT_EQ(Job().KeyCol, 4);
    EXPECT_EQ(Text(1002), "4");
}

TEST_F(FieldSelectorButtons, AfterCancelTheEditsAndTheJobAgree)
{
    window->ItemAs<QAbstractButton>(1061)->click();
    window->ItemAs<QAbstractButton>(1045)->click();
    Type(1002, "2");
    Type(1005, "3,4");
    Press(1035, {1}, 2);
    EXPECT_EQ(Job().KeyCol, 2);
    EXPECT_EQ(Text(1002), "2");
    Press(1034, {1}, 2);
    EXPECT_EQ(Job().SearchCol, "3,4");
    EXPECT_EQ(Text(1005), "3,4");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(FieldSelectorButtons, WhenTheControlsCouldNotAllBeTakenOverTheEditsShowTheJobAfterwards)
{
    window->ItemAs<QAbstractButton>(1061)->click();
    window->ItemAs<QAbstractButton>(1045)->click();
    // An empty output field stops the take-over before the search fields are read.
    Type(1002, "");
    Type(1005, "3,4");
    Press(1034, {}, 2);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, testing_support::Cp932("整数を入力してください。"));
    EXPECT_EQ(marked, std::vector<int>{});
    EXPECT_EQ(Job().SearchCol, "");
    EXPECT_EQ(Text(1005), "");
    EXPECT_EQ(Text(1002), "1");
}

TEST_F(FieldSelectorButtons, WithoutTheSourceInMemoryTheListIsEmpty)
{
    window->ItemAs<QAbstractButton>(1061)->click();
    prompter.answers = {platform::MessageAnswer::Yes};
    Window().Menu()->Item(32781)->trigger();  // on-memory analysis off, surveyed again
    ASSERT_EQ(Job().OnMemory, 0);
    Press(1035, {}, 2);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(Job().KeyCol, 1);
}

}  // namespace
