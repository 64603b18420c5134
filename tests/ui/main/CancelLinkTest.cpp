// While the cancel question is open the run's worker waits, at its
// checkpoint and in its calls on the window's thread; the answer decides
// what the checkpoint then says, and a Yes is the stop request.
#include "ui/main/CancelLink.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/system/StopRequest.h"
#include "ui/main/WindowThreadCalls.h"

namespace {

// A thread's last step: the window's thread, waiting for events, looks at the count again.
void EndOfThread(std::atomic<int>& ended)
{
    ++ended;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

class CancelLinkTest : public testing::TestWithParam<bool> {
protected:
    void TearDown() override { platform::WithdrawStopRequest(); }
};

TEST_P(CancelLinkTest, TheWorkerWaitsForTheAnswerAtItsCheckpointAndInItsCalls)
{
    const bool stop = GetParam();
    WindowThreadCalls calls;
    CancelLink cancel(calls);
    bool answered = false;  // the window's thread's
    bool calledAfterTheAnswer = false;
    std::atomic<int> ended{0};
    std::atomic<bool> seen{false};
    cancel.QuestionOpens();
    std::thread checking([&] {
        cancel.Attach();
        seen = cancel.Checkpoint();
        EndOfThread(ended);
    });
    std::thread calling([&] {
        calls.Call([&] { calledAfterTheAnswer = answered; });
        EndOfThread(ended);
    });
    // Long enough for both to wait, and for the call's wake-up to have come.
    QTimer::singleShot(50, [&] {
        answered = true;
        cancel.QuestionAnswered(stop);
    });
    while (ended < 2)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    checking.join();
    calling.join();

    EXPECT_EQ(seen, stop);
    EXPECT_TRUE(calledAfterTheAnswer);
    EXPECT_EQ(platform::StopRequested(), stop);
}

INSTANTIATE_TEST_SUITE_P(Answer, CancelLinkTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

}  // namespace
