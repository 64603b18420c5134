// Work a worker hands to the window's thread: done there, in the order
// handed over, not while held, and what it throws comes back to the worker.
#include "ui/main/WindowThreadCalls.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Handles the window's thread's events until done holds.
template <typename Done>
void HandleEventsUntil(const Done& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Sets a flag the window's thread waits for, and wakes that thread to look.
void Raise(std::atomic<bool>& flag)
{
    flag = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

TEST(WindowThreadCalls, WorkIsDoneOnTheWindowsThreadInOrderAndOnlyOnceReleased)
{
    WindowThreadCalls calls;
    QThread* const window = QThread::currentThread();
    std::vector<std::string> done;  // the window's thread's only
    int elsewhere = 0;
    std::atomic<bool> handedOver{false};
    std::atomic<bool> called{false};
    calls.Hold();
    std::thread worker([&] {
        calls.Post([&] {
            elsewhere += QThread::currentThread() != window;
            done.emplace_back("posted");
        });
        // Queued after the post's wake-up: when it has run, so has that.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { handedOver = true; }, Qt::QueuedConnection);
        calls.Call([&] {
            elsewhere += QThread::currentThread() != window;
            done.emplace_back("called");
        });
        Raise(called);
    });
    HandleEventsUntil([&] { return handedOver.load(); });
    EXPECT_TRUE(done.empty()) << "work was done while held";
    calls.Release();
    HandleEventsUntil([&] { return called.load(); });
    worker.join();
    EXPECT_EQ(done, (std::vector<std::string>{"posted", "called"}));
    EXPECT_EQ(elsewhere, 0);
}

TEST(WindowThreadCalls, WhatTheWorkThrowsIsThrownOnTheWorkerByTheCallOrByTheCallAfterThePost)
{
    WindowThreadCalls calls;
    std::vector<std::string> caught;  // the worker's
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        const auto call = [&](std::function<void()> work) {
            try {
                calls.Call(std::move(work));
                caught.emplace_back("nothing");
            } catch (const std::runtime_error& error) {
                caught.emplace_back(error.what());
            }
        };
        call([] { throw std::runtime_error("called"); });
        calls.Post([] { throw std::runtime_error("posted"); });
        call([] {});
        call([] {});
        Raise(ended);
    });
    HandleEventsUntil([&] { return ended.load(); });
    worker.join();
    EXPECT_EQ(caught, (std::vector<std::string>{"called", "posted", "nothing"}));
}

}  // namespace
