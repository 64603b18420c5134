// Replacing control characters in text shown on a terminal.

#include "app/lodestrel-cli/TerminalText.h"

#include <unistd.h>

std::string ShownOnTerminal(std::string_view utf8, LineBreaks breaks)
{
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const bool keptBreak = breaks == LineBreaks::Kept && (byte == '\n' || byte == '\t');
        if ((byte < 0x20 && !keptBreak) || byte == 0x7F) {
            shown += '?';
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            // U+0080 to U+009F: some terminals act on these as they do on ESC sequences.
            shown += '?';
            ++i;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

std::string ForStream(std::FILE* stream, std::string_view utf8)
{
    if (::isatty(::fileno(stream)))
        return ShownOnTerminal(utf8, LineBreaks::Kept);
    return std::string(utf8);
}
