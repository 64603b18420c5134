// Choosing and detecting the field delimiter.

#include "engine/FieldDelimiter.h"

#include <algorithm>
#include <string>

#include "platform/files/RecordReader.h"
#include "platform/text/Cp932View.h"
#include "platform/text/Search.h"
#include "settings/JobSettings.h"

namespace {

// Tries TAB, then comma, then bar, so a line holding several of them gives TAB; cp932::FindByte
// keeps the second byte of a double-byte character from counting.
std::optional<char> DelimiterOfLine(std::string_view line)
{
    for (const char candidate : {'\t', ',', '|'}) {
        if (cp932::FindByte(line, candidate) != std::string_view::npos)
            return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<char> DetectDelimiter(std::span<const std::string_view> firstLines)
{
    // No more than DetectLineLimit lines are looked at, and the first line holding any candidate
    // decides; empty lines hold none and are passed over.
    const std::size_t count = std::min<std::size_t>(firstLines.size(), DetectLineLimit);
    for (const std::string_view line : firstLines.first(count)) {
        if (const auto delimiter = DelimiterOfLine(line))
            return delimiter;
    }
    return std::nullopt;
}

std::optional<char> DetectDelimiter(platform::RecordReader& source, bool utf8Records)
{
    // Rewind reports failure as a value; a file that cannot be put back at its start decides
    // nothing.
    if (source.Rewind())
        return std::nullopt;
    std::optional<char> delimiter;
    std::string_view line;
    std::string view;
    // Reading stops at the line limit, at the first decision, or when Next finds no further
    // record.
    for (int read = 0; read < DetectLineLimit && !delimiter && source.Next(line); ++read) {
        // view is reused from line to line, and line points into it until the next clear, so the
        // check must finish before the next read.
        if (utf8Records) {
            view.clear();
            cp932::AppendView(line, view);
            line = view;
        }
        delimiter = DelimiterOfLine(line);
    }
    // Puts the reader back for the scan; if that fails, even a found delimiter is dropped.
    if (source.Rewind())
        return std::nullopt;
    return delimiter;
}

char ChooseFieldDelimiter(const JobSettings& job, std::optional<char> detected)
{
    // Automatic kind takes the detected delimiter or falls back to LF; any kind not listed here
    // splits nothing.
    switch (job.FileKind) {
    case JobSettings::AutomaticKind:
        return detected.value_or(NoDelimiter);
    case JobSettings::CsvKind:
        return ',';
    case JobSettings::TabKind:
        return '\t';
    case JobSettings::OtherKind:
        // The byte 0 that an empty EtcDelim would give is meant to match
        // nothing; a record may hold a NUL byte, but never an LF.
        return job.EtcDelim.empty() || job.EtcDelim[0] == '\0' ? NoDelimiter : job.EtcDelim[0];
    default:
        return NoDelimiter;
    }
}
