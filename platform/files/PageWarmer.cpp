// Warming a mapped file's pages from its end back.

#include "platform/files/PageWarmer.h"

#include <unistd.h>

#include <system_error>

namespace platform {

namespace {

// Pages are warmed a mebibyte at a time between looks at the reader and the stop request.
constexpr std::size_t Stretch = std::size_t{1} << 20;

}  // namespace

PageWarmer::PageWarmer(std::string_view bytes, const std::atomic<std::size_t>& readerAt)
    : m_bytes(bytes), m_readerAt(readerAt)
{
    if (std::thread::hardware_concurrency() < 2)
        return;
    try {
        m_thread = std::jthread([this](const std::stop_token& stop) { Warm(stop); });
    } catch (const std::system_error&) {
        // The reader brings its pages in itself.
    }
}

void PageWarmer::Warm(const std::stop_token& stop) const
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const auto* bytes = reinterpret_cast<const volatile char*>(m_bytes.data());
    for (std::size_t end = m_bytes.size(); end > 0;) {
        const std::size_t begin = end > Stretch ? end - Stretch : 0;
        if (stop.stop_requested() || begin < m_readerAt.load(std::memory_order_relaxed))
            return;
        for (std::size_t at = begin; at < end; at += page)
            (void)bytes[at];
        end = begin;
    }
}

}  // namespace platform
