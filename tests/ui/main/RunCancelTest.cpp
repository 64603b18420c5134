// "中止" in the progress dialog reaches a directory run while it surveys a
// large file, not only at the scan's pumps: the run ends at once as a cancel,
// with the usual summary, and the next run is not stopped by it.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdint>
#include <optional>

#include "engine/Messages.h"
#include "ui/dialogs/CMsgDlg.h"
#include "tests/ui/main/MainWindowFixture.h"

namespace {

// The bytes this process has read from files so far (the kernel's count).
std::uint64_t BytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toULongLong();
    return 0;
}

CMsgDlg* ShownProgress()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* progress = dynamic_cast<CMsgDlg*>(top); progress && progress->isVisible())
            return progress;
    return nullptr;
}

class RunCancel : public MainWindowFixture {
protected:
    void SetUp() override
    {
        QDir(folder.path()).mkdir(QStringLiteral("data"));
        small = WriteFile("data/a.txt", "hit,1\r\nmiss,2\r\n");
        // 8 MiB: the survey reads it in blocks of 1 MiB.
        std::string lines;
        for (int n = 0; lines.size() < BigSize; ++n)
            lines += (n % 100000 == 0 ? "hit," : "row,") + std::to_string(1000000 + n) + "\r\n";
        big = WriteFile("data/big.txt", lines);
        bigHits = 0;
        for (std::size_t at = 0; (at = lines.find("hit,", at)) != std::string::npos; at += 4)
            ++bigHits;
        Job().DirMode = 1;
        Job().SearchDir = PathOf("data");
        Job().SearchFile = "*.txt";
        Job().ResultFile = PathOf("result.txt");
        AddCondition("hit");
        Window().Create();
    }

    static constexpr std::size_t BigSize = std::size_t{8} << 20;
    std::string small;
    std::string big;
    int bigHits = 0;
};

// When "中止" is clicked: before the block of big.txt that the delimiter
// detection reads, or before the count's second block (the count shows the
// wait cursor).
struct CancelCase {
    const char* name;
    int block;  // from 1
    bool counting;
};

class CancelDuringSurvey : public RunCancel, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelDuringSurvey, EndsADirectoryRunBeforeTheLargeFileIsReadThroughAndNotTheNextRun)
{
    // The dialog handles input before every block the survey reads; "中止" is
    // clicked there, and confirmed.
    int blocksOfBig = 0;
    bool clicked = false;
    bool countUnderWay = false;
    std::optional<QWidget*> mouseHolder;
    std::string hitsShown;
    QTimer pumps;
    QObject::connect(&pumps, &QTimer::timeout, [&] {
        CMsgDlg* progress = ShownProgress();
        if (clicked || !progress || Job().SourceFile != big || ++blocksOfBig < GetParam().block)
            return;
        clicked = true;
        countUnderWay = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        mouseHolder = QWidget::mouseGrabber();
        hitsShown = platform::ControlText(*progress->Item(1055)).value_or("?");
        progress->ItemAs<QAbstractButton>(2)->click();
    });
    prompter.answers = {platform::MessageAnswer::Yes};
    prompter.messages.clear();
    pumps.start(0);
    const std::uint64_t before = BytesRead();
    Click(1);
    const std::uint64_t read = BytesRead() - before;
    pumps.stop();

    ASSERT_TRUE(clicked);
    EXPECT_EQ(countUnderWay, GetParam().counting) << "the wait cursor of the survey's count";
    EXPECT_EQ(mouseHolder, std::optional<QWidget*>(nullptr)) << "the window must leave the mouse to the dialog";
    EXPECT_EQ(hitsShown, "1") << "the dialog shows the hit of a.txt while big.txt is surveyed";
    EXPECT_TRUE(Window().LastRun().cancelled);
    EXPECT_EQ(Window().LastRun().unreadableSources, 0);
    EXPECT_LT(read, BigSize / 2) << "big.txt was read through";
    // The question, then the summary of the two files started: no read error between.
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Question);
    const std::string summary = msg::Summary(2, 1, Job().ResultFile, 0, "", "");
    EXPECT_EQ(prompter.messages[1].text.rfind(summary.substr(0, summary.size() - 2), 0), 0u);
    EXPECT_EQ(ReadFile(Job().ResultFile), "hit,1\r\n");
    EXPECT_EQ(Job().SourceFile, "");

    // The next run is not stopped by the cancel of the last, and reads big.txt
    // through (twice: the survey, then the scan).
    prompter.messages.clear();
    const std::uint64_t again = BytesRead();
    Click(1);
    EXPECT_GE(BytesRead() - again, 2 * BigSize);
    EXPECT_FALSE(Window().LastRun().cancelled);
    ASSERT_EQ(prompter.messages.size(), 1u);
    const std::string whole = msg::Summary(2, 1 + bigHits, Job().ResultFile, 0, "", "");
    EXPECT_EQ(prompter.messages[0].text.rfind(whole.substr(0, whole.size() - 2), 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Window, CancelDuringSurvey,
                         testing::Values(CancelCase{"InTheDelimiterDetection", 1, false},
                                         CancelCase{"InTheCount", 3, true}),
                         [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

}  // namespace
