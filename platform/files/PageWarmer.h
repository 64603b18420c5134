#pragma once
// PageWarmer: brings in the pages of a mapped file on another thread, from
// the end back toward a reader that goes forward, until the two meet. The
// first read of a mapped page is what reading a mapped file costs most (a
// fault, on a virtual machine a much dearer one); shared between two
// processors, it takes about half the time.

#include <atomic>
#include <cstddef>
#include <string_view>
#include <thread>

namespace platform {

class PageWarmer {
public:
    // Starts warming bytes (a mapping that outlives this); readerAt is the
    // offset the reader has come to. Without a thread to spare it does nothing.
    PageWarmer(std::string_view bytes, const std::atomic<std::size_t>& readerAt);
    // Stops the warming and waits for it.
    ~PageWarmer() = default;
    PageWarmer(const PageWarmer&) = delete;
    PageWarmer& operator=(const PageWarmer&) = delete;

private:
    void Warm(const std::stop_token& stop) const;

    std::string_view m_bytes;
    const std::atomic<std::size_t>& m_readerAt;
    std::jthread m_thread;
};

}  // namespace platform
