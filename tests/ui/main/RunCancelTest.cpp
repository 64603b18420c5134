// "中止" in the progress dialog ends a run that waits in a read (a stalled
// network file system, stood in for by a pipe that says nothing): in a
// directory run's survey of a file (its one reading) and in the scan of a
// file, in either mode (in a directory run, of a file with a byte-order mark,
// which the scan reads itself). The run ends as a cancel, with the
// usual summary and nothing counted as unreadable, and the next run is not
// stopped by it.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <optional>

#include "engine/DirectoryWorkers.h"
#include "engine/Messages.h"
#include "ui/dialogs/CMsgDlg.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "tests/ui/main/StalledRead.h"

namespace {

CMsgDlg* ShownProgress()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* progress = dynamic_cast<CMsgDlg*>(top); progress && progress->isVisible())
            return progress;
    return nullptr;
}

// Where b.txt's reading waits, and what the run has done by then.
struct CancelCase {
    const char* name;
    int dirMode;
    int opening;           // the opening of b.txt that waits: a directory run survey's one (1), the
                           // scan's (5: after the survey's own, the encoding's decision, the delimiter
                           // detection's and the count's, or in file mode after the hold on the source)
    bool marked;           // b.txt begins with a UTF-8 byte-order mark
    bool counting;         // the survey's count shows the wait cursor
    const char* fileShown; // in the progress dialog while b.txt waits
    const char* hitsShown;
    int filesDone;
    const char* result;    // the result file after the cancel
};

class CancelWhileReading : public MainWindowFixture, public testing::WithParamInterface<CancelCase> {
protected:
    void SetUp() override
    {
        QDir(folder.path()).mkdir(QStringLiteral("data"));
        WriteFile("data/a.txt", "hit,1\r\nmiss,2\r\n");
        waiting = WriteFile("data/b.txt", std::string(GetParam().marked ? "\xEF\xBB\xBF" : "") + "hit,2\r\nmiss,3\r\n");
        Job().DirMode = GetParam().dirMode;
        Job().SearchDir = PathOf("data");
        Job().SearchFile = "*.txt";
        if (GetParam().dirMode == 0)
            Job().SourceFile = waiting;
        // Read from the file, not mapped: a read can wait, a mapped page cannot be interrupted.
        Job().OnMemory = 0;
        Job().ResultFile = PathOf("result.txt");
        AddCondition("hit");
        Window().Create();
    }

    static std::string SummaryStart(int files, int hits, const std::string& result)
    {
        const std::string summary = msg::Summary(files, hits, result, 0, "", "");
        return summary.substr(0, summary.size() - 2);
    }

    std::string waiting;
};

TEST_P(CancelWhileReading, EndsTheRunAsACancelAndNotTheNextRun)
{
    const CancelCase& with = GetParam();
    StalledRead stall(waiting, with.opening);
    bool clicked = false;
    bool countUnderWay = false;
    std::optional<QWidget*> mouseHolder;
    // Once the reading waits and the dialog shows how far the run has come,
    // "中止" is clicked, and confirmed.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CMsgDlg* progress = ShownProgress();
        if (clicked || !stall.Reached() || !progress)
            return;
        if (platform::ControlText(*progress->Item(1099)).value_or("?") != PathOf(with.fileShown) ||
            platform::ControlText(*progress->Item(1055)).value_or("?") != with.hitsShown)
            return;
        // What the run handed over before it opened b.txt is done (the busy indicator's Begin).
        QCoreApplication::sendPostedEvents();
        clicked = true;
        countUnderWay = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        mouseHolder = QWidget::mouseGrabber();
        QDir().mkpath(QStringLiteral(LODESTREL_PICTURES_DIR));
        progress->grab().save(QStringLiteral(LODESTREL_PICTURES_DIR "/progress-%1.png").arg(with.name));
        progress->ItemAs<QAbstractButton>(2)->click();
    });
    prompter.answers = {platform::MessageAnswer::Yes};
    prompter.messages.clear();
    watch.start(10);
    stall.StartRescue();
    Click(1);
    stall.RunEnded();
    watch.stop();

    ASSERT_TRUE(clicked) << "the dialog never showed " << with.fileShown << " and " << with.hitsShown << " hits";
    EXPECT_FALSE(stall.Rescued()) << "the run went on waiting after the cancel";
    // With workers the run's thread keeps the dialog going while a worker counts: no wait cursor.
    EXPECT_EQ(countUnderWay, with.counting && ProcessorCount() == 1) << "the wait cursor of the survey's count";
    EXPECT_EQ(mouseHolder, std::optional<QWidget*>(nullptr)) << "the window must leave the mouse to the dialog";
    EXPECT_TRUE(Window().LastRun().cancelled);
    EXPECT_EQ(Window().LastRun().unreadableSources, 0);
    // The question, then the summary: no read error between.
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Question);
    const int hits = with.result[0] == '\0' ? 0 : 1;
    EXPECT_EQ(prompter.messages[1].text.rfind(SummaryStart(with.filesDone, hits, Job().ResultFile), 0), 0u);
    EXPECT_EQ(ReadFile(Job().ResultFile), with.result);
    EXPECT_EQ(Job().SourceFile, with.dirMode == 1 ? "" : waiting);

    // The next run is not stopped by the cancel of the last, and reads b.txt itself.
    prompter.messages.clear();
    Click(1);
    EXPECT_FALSE(Window().LastRun().cancelled);
    ASSERT_EQ(prompter.messages.size(), 1u);
    const int files = with.dirMode == 1 ? 2 : 1;
    EXPECT_EQ(prompter.messages[0].text.rfind(SummaryStart(files, files, Job().ResultFile), 0), 0u);
    EXPECT_EQ(ReadFile(Job().ResultFile), with.dirMode == 1 ? "hit,1\r\nhit,2\r\n" : "hit,2\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Window, CancelWhileReading,
    testing::Values(CancelCase{"InADirectoryRunsSurvey", 1, 1, false, true, "data/a.txt", "1", 2, "hit,1\r\n"},
                    CancelCase{"InADirectoryRunsScan", 1, 5, true, false, "data/b.txt", "1", 2, "hit,1\r\n"},
                    CancelCase{"InAFileRunsScan", 0, 5, false, false, "data/b.txt", "0", 1, ""}),
    [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

}  // namespace
