// Building and drawing the progress line.

#include "app/lodestrel-cli/TerminalProgress.h"

#include <algorithm>
#include <cstdint>

#include "app/lodestrel-cli/Interrupt.h"
#include "app/lodestrel-cli/MessageLanguage.h"
#include "app/lodestrel-cli/TerminalText.h"
#include "platform/text/Convert.h"
#include "platform/text/LeadByte.h"

namespace {

constexpr auto RedrawInterval = std::chrono::milliseconds(200);

// The part of a code page 932 path after its last slash.
std::string LastPart(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The start of text in at most columns columns, cut on a character boundary.
// A code page 932 character is as wide on the terminal as it has bytes: double-
// byte characters are full width, single bytes (half-width katakana too) half.
std::string Shorten(const std::string& text, std::size_t columns)
{
    if (text.size() <= columns)
        return text;
    const std::string_view ellipsis = "...";
    if (columns < ellipsis.size())
        return {};
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t next = end + cp932::CharLength(text, end);
        if (next > columns - ellipsis.size())
            break;
        end = next;
    }
    return text.substr(0, end) + std::string(ellipsis);
}

// prefix, the file name (code page 932) shortened to what the width leaves, and counts.
std::string FitLine(const std::string& prefix, const std::string& fileName, const std::string& counts, int width)
{
    const std::size_t fixed = prefix.size() + counts.size();
    const std::size_t room = width > 0 && static_cast<std::size_t>(width) > fixed ? width - fixed : 0;
    return prefix + ShownOnTerminal(cp932::ToUtf8Lossy(Shorten(fileName, room)), LineBreaks::Replaced) + counts;
}

}  // namespace

void TerminalProgress::SetFileInfo(const std::string& path, int fileNumber, int fileTotal)
{
    m_fileName = LastPart(path);
    m_encoding.clear();
    m_fileNumber = fileNumber;
    m_fileTotal = fileTotal;
    m_recordTotal = 0;
    m_position = 0;
    m_reading.reset();
    Redraw();
}

void TerminalProgress::SetFileEncoding(platform::TextEncoding encoding)
{
    m_encoding = platform::EncodingName(encoding);
    Redraw();
}

void TerminalProgress::SetRecordTotal(std::int64_t recordCount)
{
    m_recordTotal = recordCount;
    Redraw();
}

void TerminalProgress::PumpMessages()
{
    RedrawInTime();
}

void TerminalProgress::ShowReading(const std::string& path, std::int64_t records, std::uint64_t bytesRead,
                                   std::uint64_t size)
{
    m_reading = Reading{LastPart(path), records, bytesRead, size};
    RedrawInTime();
}

void TerminalProgress::RedrawInTime()
{
    if (!m_line.Enabled())
        return;
    if (std::chrono::steady_clock::now() - m_lastDrawn >= RedrawInterval)
        Redraw();
}

bool TerminalProgress::IsCanceled() const
{
    return InterruptRequested();
}

std::string TerminalProgress::LineText(int width) const
{
    if (m_reading)
        return ReadingText(width);
    // The record being scanned is not read yet; the records before it are.
    const std::int64_t done = std::clamp<std::int64_t>(m_position - 1, 0, std::max<std::int64_t>(m_recordTotal, 0));
    const std::int64_t percent = m_recordTotal > 0 ? done * 100 / m_recordTotal : 0;
    const std::string encoding = m_encoding.empty() ? std::string() : " (" + m_encoding + ")";
    const std::string counts =
        encoding + Tr("  %s/%s records  %s hits  %s%%", {std::to_string(done), std::to_string(m_recordTotal),
                                                          std::to_string(m_hits), std::to_string(percent)});
    return FitLine("[" + std::to_string(m_fileNumber) + "/" + std::to_string(m_fileTotal) + "] ", m_fileName, counts,
                   width);
}

std::string TerminalProgress::ReadingText(int width) const
{
    const std::uint64_t percent = m_reading->size > 0 ? m_reading->bytesRead * 100 / m_reading->size : 0;
    const std::string counts =
        Tr("  %s records  %s%% read", {std::to_string(m_reading->records), std::to_string(percent)});
    return FitLine(Tr("reading "), m_reading->fileName, counts, width);
}

void TerminalProgress::Redraw()
{
    if (!m_line.Enabled())
        return;
    m_line.Draw(LineText(m_line.Width()));
    m_lastDrawn = std::chrono::steady_clock::now();
}
