#pragma once
// A pipe read in place of one source file (ScopedReadStandIn): the reader
// waits on it as on a stalled network file system until the test writes to
// it or closes it. Should the run not end by itself, a rescue closes the pipe
// after a generous deadline (a last line, then the end of the file), so that
// the test fails on what it then finds instead of hanging.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/files/OpenFile.h"

class StalledRead {
public:
    static constexpr std::chrono::seconds Deadline{20};
    static constexpr std::string_view RescueLine = "rescue\r\n";

    // Stands in at the nth opening of path (from 1) for reading, on whatever thread opens it.
    StalledRead(std::string path, int nth) : m_path(std::move(path)), m_nth(nth)
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            m_read = ends[0];
            m_write = ends[1];
        }
    }
    ~StalledRead()
    {
        RunEnded();
        if (m_rescue.joinable())
            m_rescue.join();
        Close();
        ::close(m_read);
    }
    StalledRead(const StalledRead&) = delete;
    StalledRead& operator=(const StalledRead&) = delete;

    // The window's thread stays free: the rescue waits on a thread of its own.
    void StartRescue()
    {
        m_rescue = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (m_ended.wait_for(lock, Deadline, [this] { return m_runEnded; }))
                return;
            m_rescued = true;
            Write(RescueLine);
            Close();
        });
    }
    void RunEnded()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_runEnded = true;
        }
        m_ended.notify_all();
    }
    bool Rescued()
    {
        const std::lock_guard lock(m_mutex);
        return m_rescued;
    }

    // The stand-in has been handed out: a reader is at it, or about to be.
    bool Reached() const { return m_reached; }
    void Write(std::string_view bytes)
    {
        const std::lock_guard lock(m_writeMutex);
        if (m_write >= 0)
            (void)!::write(m_write, bytes.data(), bytes.size());
    }
    // The end of the file.
    void Close()
    {
        const std::lock_guard lock(m_writeMutex);
        if (m_write >= 0)
            ::close(m_write);
        m_write = -1;
    }

private:
    int StandIn(std::string_view path)
    {
        if (path != m_path || ++m_opens != m_nth)
            return -1;
        m_reached = true;
        return ::fcntl(m_read, F_DUPFD_CLOEXEC, 0);
    }

    std::string m_path;
    int m_nth;
    int m_read = -1;
    std::mutex m_writeMutex;
    int m_write = -1;  // guarded by m_writeMutex
    std::atomic<int> m_opens{0};
    std::atomic<bool> m_reached{false};
    platform::ScopedReadStandIn m_standIn{[this](std::string_view path) { return StandIn(path); }};
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_runEnded = false;  // guarded by m_mutex
    bool m_rescued = false;   // guarded by m_mutex
    std::thread m_rescue;
};
