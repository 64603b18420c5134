#pragma once
// Standard output as the listings write it: bytes gathered into large writes
// (each write at once on a terminal, where a reader waits for every line), and
// the first error kept, so that no later call reports success.

#include <string>
#include <string_view>

#include "platform/files/FileError.h"

class StandardOutput {
public:
    StandardOutput();
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    bool IsTerminal() const { return m_terminal; }
    platform::FileResult Write(std::string_view bytes);
    // Hands everything gathered to the system.
    platform::FileResult Flush();

private:
    bool m_terminal;
    std::string m_pending;
    platform::FileResult m_error;
};
