// Buffered writing to standard output.

#include "app/lodestrel-cli/StandardOutput.h"

#include <unistd.h>

#include <cerrno>

namespace {

// Pending bytes are handed to the system once they reach 65536 bytes, so a listing with many small
// lines makes few write calls.
constexpr std::size_t FlushSize = 64 * 1024;

}  // namespace

StandardOutput::StandardOutput() : m_terminal(::isatty(STDOUT_FILENO) == 1) {}

platform::FileResult StandardOutput::Write(std::string_view bytes)
{
    if (m_error)
        return m_error;
    m_pending += bytes;
    // On a terminal every call flushes at once. Elsewhere 65500 pending bytes plus a 100-byte
    // write make 65600, which reaches FlushSize and flushes.
    return m_terminal || m_pending.size() >= FlushSize ? Flush() : std::nullopt;
}

platform::FileResult StandardOutput::Flush()
{
    std::string_view rest = m_pending;
    // write may take only part of the buffer, so the loop goes on from what is left until
    // everything is written or an error is kept.
    while (!rest.empty() && !m_error) {
        const ssize_t written = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (written > 0)
            rest.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0 || errno != EINTR)
            m_error = platform::SystemFileError(platform::FileOperation::Write, written == 0 ? EIO : errno,
                                                "standard output");
    }
    m_pending.clear();
    return m_error;
}
