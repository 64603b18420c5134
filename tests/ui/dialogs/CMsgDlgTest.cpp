/*
 * Drives the progress dialog shown while files are checked, from its first appearance over its
 * owner to Destroy. The fixture creates the owner dialog in SetUp and builds the progress dialog
 * with a pointer to it. Create sets the opening message first, because each test expects that text
 * as soon as the dialog shows. Tests then feed file details, record totals, positions and hit
 * counts through the dialog's setters and read the controls back as text. The scripted prompter
 * answers cancel questions, and a Watcher given through WatchCancel records each question opening
 * and its answer in call order.
 */
#include "ui/dialogs/CMsgDlg.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/window/AnimationView.h"
#include "platform/window/ControlText.h"
#include "platform/window/PathLabel.h"
#include "resources/Resources.h"
#include "tests/platform/window/support/PaintCounter.h"
#include "tests/platform/window/support/ScriptedPrompter.h"

namespace {

using testing_support::Cp932;
using testing_support::PaintCounter;

// Records what it is told about the cancel question.
struct Watcher : CancelWatcher {
    // Each notice appends one string, so the order of told is the order of the calls.
    void QuestionOpens() override { told.emplace_back("opens"); }
    void QuestionAnswered(bool stop) override { told.emplace_back(stop ? "answered yes" : "answered no"); }
    std::vector<std::string> told;
};

// progress is declared after owner, so it is built with a pointer to an existing owner and
// destroyed before it.
class CMsgDlgTest : public testing::Test {
protected:
    void SetUp() override { owner.Create(); }

    // The control's text as bytes, compared with Cp932 strings; "?" when no text can be read.
    std::string Text(int id) const { return platform::ControlText(*progress.Item(id)).value_or("?"); }
    QProgressBar* Bar() const { return progress.ItemAs<QProgressBar>(1123); }
    void Create()
    {
        progress.SetMessage(Cp932("ファイルを検索しています。"));
        progress.Create();
    }

    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};
    platform::Dialog owner{res::kMainDialog};  // the main window
    CMsgDlg progress{&owner};
};

TEST_F(CMsgDlgTest, OpensCentredOverItsOwnerWithTheMessageZerosAndThePlayingAnimation)
{
    Create();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("ファイルチェック中"));
    // The centres may differ by at most two pixels, x and y distances summed, allowing for
    // rounding.
    const QPoint offset = progress.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
    EXPECT_EQ(Text(1100), Cp932("ファイルを検索しています。"));
    EXPECT_EQ(Text(1099), "");
    // The four counters all read zero before any file is reported.
    for (int id : {1108, 1055, 1008, 1015})
        EXPECT_EQ(Text(id), "0") << id;
    EXPECT_EQ(progress.focusWidget(), progress.Item(2));

    auto* animation = dynamic_cast<platform::AnimationView*>(progress.findChild<QWidget*>(QStringLiteral("control1096")));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->parentWidget(), progress.Item(1102));
    // The animation is a child of item 1102 and fills its whole client area.
    EXPECT_EQ(animation->geometry(), progress.Item(1102)->rect());
    EXPECT_TRUE(animation->IsPlaying());
    // Waits up to 2000 ms for the frame to advance, showing that it really plays and is not only
    // flagged as playing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return animation->Frame() != 0; }, 2000));
}

TEST_F(CMsgDlgTest, ShowsTheFileItsNumbersAndTheRecordsWrittenAcrossFiles)
{
    Create();
    const std::string path = Cp932("/データ/元ファイル.csv");
    progress.SetFileInfo(path, 1, 3);
    progress.SetRecordTotal(120);
    EXPECT_EQ(Text(1100), Cp932("ファイルをチェックしています。"));
    EXPECT_EQ(Text(1099), path);
    // The path item holds code page 932 bytes while the label itself shows them decoded.
    EXPECT_EQ(dynamic_cast<platform::PathLabel*>(progress.Item(1099))->text(), QStringLiteral("/データ/元ファイル.csv"));
    EXPECT_EQ(Text(1008), "1");
    EXPECT_EQ(Text(1015), "3");
    EXPECT_EQ(Text(1108), "120");
    progress.SetHitCount(1);
    EXPECT_EQ(Text(1055), "1");
    // Moving to the next file keeps the hit count at 1 until it is set again, while the file
    // number and record total follow the new file.
    progress.SetFileInfo(Cp932("/データ/次.csv"), 2, 3);
    progress.SetRecordTotal(40);
    EXPECT_EQ(Text(1055), "1");
    progress.SetHitCount(2);
    EXPECT_EQ(Text(1055), "2");
    EXPECT_EQ(Text(1008), "2");
    EXPECT_EQ(Text(1108), "40");
}

TEST_F(CMsgDlgTest, NamesEachFilesEncoding)
{
    Create();
    EXPECT_EQ(Text(1128), "");
    progress.SetFileInfo(Cp932("/データ/元ファイル.csv"), 1, 2);
    progress.SetFileEncoding(platform::TextEncoding::Utf16LE);
    progress.SetRecordTotal(120);
    EXPECT_EQ(Text(1128), Cp932("文字コード：UTF-16LE"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    const QImage picture = progress.grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral("/tmp/lodestrel-progress-encoding.png")));
    progress.SetFileInfo(Cp932("/データ/次.csv"), 2, 2);
    progress.SetFileEncoding(platform::TextEncoding::Cp932);
    EXPECT_EQ(Text(1128), Cp932("文字コード：Shift_JIS"));
}

TEST_F(CMsgDlgTest, TheBarSpansTheWholeFileAndRepaintsOnlyWhenItsFilledPartChanges)
{
    Create();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    constexpr int kRecords = 400000;
    progress.SetFileInfo("/big.csv", 1, 1);
    progress.SetRecordTotal(kRecords);
    EXPECT_EQ(Bar()->minimum(), 0);
    EXPECT_EQ(Bar()->maximum(), kRecords);
    // Counts the bar's paints from here on, after the dialog has been exposed.
    PaintCounter counter(Bar());
    const int width = Bar()->width();
    for (int record = 1; record <= kRecords; ++record) {
        progress.SetRecordPos(record);
        if (record == kRecords / 2) {
            EXPECT_LE(Bar()->value(), kRecords / 2);
            // Half-way, the value may lag by at most about one pixel's worth of records. With a
            // bar 200 pixels wide that is 400000 / 200 = 2000 records, so the value must lie
            // between 197999 and 200000.
            EXPECT_GE(Bar()->value(), kRecords / 2 - kRecords / width - 1);
        }
    }
    EXPECT_EQ(Bar()->value(), kRecords);
    EXPECT_GT(counter.paints, 0);
    // At most one repaint per pixel of width, plus one, across all 400000 positions.
    EXPECT_LE(counter.paints, width + 1);
}

TEST_F(CMsgDlgTest, AnEmptyFileShowsAnEmptyBarNotABusyIndicator)
{
    Create();
    progress.SetRecordTotal(0);
    EXPECT_EQ(Text(1108), "0");
    // A QProgressBar whose minimum equals its maximum draws a busy indicator, so the range must
    // stay non-empty even with no records.
    EXPECT_GT(Bar()->maximum(), Bar()->minimum());
    EXPECT_EQ(Bar()->value(), 0);
}

TEST_F(CMsgDlgTest, ACancelClickAsksAtOnceAndAYesSetsTheFlagAndEndsTheQuestions)
{
    Create();
    Watcher watcher;
    progress.WatchCancel(&watcher);
    prompter.answers = {platform::MessageAnswer::Yes};
    QTest::mouseClick(progress.Item(2), Qt::LeftButton);
    EXPECT_TRUE(progress.IsCanceled());
    // The question is asked inside the click, before IsCanceled is read.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Cp932("中止します。\nよろしいですか？"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(watcher.told, (std::vector<std::string>{"opens", "answered yes"}));
    EXPECT_TRUE(progress.isVisible());
    // The run is stopping: a second click asks nothing.
    QTest::mouseClick(progress.Item(2), Qt::LeftButton);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(watcher.told.size(), 2u);
}

TEST_F(CMsgDlgTest, NoLetsTheRunGoOnAndTheDialogStaysOpen)
{
    Create();
    Watcher watcher;
    progress.WatchCancel(&watcher);
    // Two No answers: one for the click and one for Escape, which asks the same question instead
    // of closing the dialog.
    prompter.answers = {platform::MessageAnswer::No, platform::MessageAnswer::No};
    QTest::mouseClick(progress.Item(2), Qt::LeftButton);
    EXPECT_FALSE(progress.IsCanceled());
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_FALSE(progress.IsCanceled());
    EXPECT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(watcher.told, (std::vector<std::string>{"opens", "answered no", "opens", "answered no"}));
    EXPECT_TRUE(progress.isVisible());
}

TEST_F(CMsgDlgTest, EnterAwayFromTheCancelButtonDoesNotCloseTheDialog)
{
    Create();
    progress.Item(1055)->setFocus();
    QTest::keyClick(progress.Item(1055), Qt::Key_Return);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CMsgDlgTest, CountsBeyondThirtyTwoBitsAreShownWholeAndTheBarStillSpansTheFile)
{
    Create();
    const std::int64_t records = 6'000'000'000;
    progress.SetFileInfo("/huge.csv", 1, 1);
    progress.SetRecordTotal(records);
    // 2^32 + 5 = 4294967301, beyond any unsigned 32-bit count.
    progress.SetHitCount(4'294'967'301);
    EXPECT_EQ(Text(1108), "6000000000");
    EXPECT_EQ(Text(1055), "4294967301");
    progress.SetRecordPos(records / 2);
    // QProgressBar keeps its range in int, which 6000000000 exceeds, so only the filled proportion
    // is checked.
    EXPECT_NEAR(static_cast<double>(Bar()->value()) / Bar()->maximum(), 0.5, 0.001);
    // A position past the total fills the bar to its maximum and no further.
    progress.SetRecordPos(records + 1);
    EXPECT_EQ(Bar()->value(), Bar()->maximum());
}

TEST_F(CMsgDlgTest, DestroyClosesTheWindowAndStopsTheAnimation)
{
    Create();
    // Taken before Destroy so its state can be checked afterwards.
    auto* animation = dynamic_cast<platform::AnimationView*>(progress.findChild<QWidget*>(QStringLiteral("control1096")));
    progress.Destroy();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_FALSE(animation->IsPlaying());
}

}  // namespace
