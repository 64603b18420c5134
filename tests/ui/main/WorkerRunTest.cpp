// The run works on a worker thread, and the window's thread goes on with its
// events meanwhile: while the scan waits for records that only a timer of
// the window's thread hands over, that timer fires and the main window
// repaints, again and again, and the main window takes no input until the
// run has ended.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "tests/platform/window/support/PaintCounter.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "tests/ui/main/StalledRead.h"

namespace {

class WorkerRun : public MainWindowFixture {};

TEST_F(WorkerRun, TheWindowsTimersFireAndItRepaintsWhileTheScanWaitsAndItTakesNoInput)
{
    const std::string source = WriteFile("source.txt", "hit,0\r\n");
    Job().SourceFile = source;
    Job().OnMemory = 0;
    Job().ResultFile = PathOf("result.txt");
    AddCondition("hit");
    Window().Create();
    auto* resultEdit = window->ItemAs<QLineEdit>(1021);
    auto* directoryMode = window->ItemAs<QAbstractButton>(1049);
    const QString resultShown = resultEdit->text();

    // The scan (the file's fifth opening: the survey's three, the hold on the
    // source while the result is created, the scan) reads a pipe that the
    // timer fills with one record each time the main window has been
    // painted since the last.
    StalledRead feed(source, 5);
    constexpr int Records = 5;
    int fed = 0;
    int paintsAtLastFeed = -1;
    int inputTaken = 0;
    testing_support::PaintCounter paints(window.get());
    QTimer feeder;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        if (!feed.Reached() || fed == Records || paints.paints == paintsAtLastFeed)
            return;
        QTest::keyClick(resultEdit, Qt::Key_X);
        QTest::mouseClick(directoryMode, Qt::LeftButton);
        inputTaken += resultEdit->text() != resultShown || directoryMode->isChecked();
        paintsAtLastFeed = paints.paints;
        window->update();
        feed.Write("hit," + std::to_string(++fed) + "\r\n");
        if (fed == Records)
            feed.Close();
    });
    feeder.start(10);
    feed.StartRescue();
    Click(1);
    feed.RunEnded();
    feeder.stop();

    EXPECT_EQ(fed, Records);
    EXPECT_FALSE(feed.Rescued()) << "the window's thread waited with the run";
    EXPECT_EQ(inputTaken, 0) << "the main window took input during the run";
    EXPECT_FALSE(Window().LastRun().cancelled);
    EXPECT_EQ(ReadFile(Job().ResultFile), "hit,1\r\nhit,2\r\nhit,3\r\nhit,4\r\nhit,5\r\n");
    EXPECT_EQ(Window().HitCount(), Records);
    // After the run the main window takes input again.
    QTest::mouseClick(directoryMode, Qt::LeftButton);
    EXPECT_TRUE(directoryMode->isChecked());
}

}  // namespace
