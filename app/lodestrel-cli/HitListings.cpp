// The listings of hits on standard output.

#include "app/lodestrel-cli/HitListings.h"

#include "app/lodestrel-cli/JsonText.h"
#include "app/lodestrel-cli/TerminalText.h"
#include "platform/text/Convert.h"
#include "platform/text/TextEncoding.h"

namespace {

// utf8 with each byte that is not part of a well-formed character as U+FFFD.
std::string WellFormedUtf8(std::string_view utf8)
{
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (platform::IsValidUtf8(utf8.substr(at, length))) {
            out += utf8.substr(at, length);
            at += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return out;
}

// A hit's text in UTF-8; nullopt when some byte is no character of the result's encoding.
std::optional<std::string> TextInUtf8(const HitReport& hit)
{
    if (hit.encoding != platform::TextEncoding::Utf8)
        return cp932::ToUtf8(hit.text);
    return platform::IsValidUtf8(hit.text) ? std::optional<std::string>(hit.text) : std::nullopt;
}

// The same, each byte that is no character as U+FFFD.
std::string TextInUtf8Lossy(const HitReport& hit)
{
    return hit.encoding != platform::TextEncoding::Utf8 ? cp932::ToUtf8Lossy(hit.text) : WellFormedUtf8(hit.text);
}

// A file name as a listing line shows it: UTF-8, and on a terminal without
// control characters.
std::string ShownName(const StandardOutput& out, std::string_view path)
{
    const std::string utf8 = cp932::ToUtf8Lossy(path);
    return out.IsTerminal() ? ShownOnTerminal(utf8, LineBreaks::Replaced) : utf8;
}

void AppendMember(std::string& out, std::string_view name, std::int64_t value)
{
    out += ",\"";
    out += name;
    out += "\":";
    out += std::to_string(value);
}

}  // namespace

platform::FileResult JsonListing::Hit(const HitReport& hit)
{
    m_line = "{\"type\":\"hit\",\"file\":";
    AppendJsonString(m_line, cp932::ToUtf8Lossy(hit.path));
    AppendMember(m_line, "line", hit.lineNumber);
    m_line += ",\"conditions\":[";
    for (std::size_t i = 0; i < hit.conditions.size(); ++i) {
        if (i > 0)
            m_line += ',';
        m_line += std::to_string(hit.conditions[i]);
    }
    m_line += "],\"text\":";
    const std::optional<std::string> decoded = TextInUtf8(hit);
    AppendJsonString(m_line, decoded ? *decoded : TextInUtf8Lossy(hit));
    if (!decoded) {
        m_line += ",\"bytes\":\"";
        m_line += Base64(hit.text);
        m_line += '"';
    }
    m_line += "}\n";
    return m_out.Write(m_line);
}

std::string JsonSummary(const RunOutcome& outcome, std::int64_t HitCount, std::int64_t SkipCount)
{
    std::string line = "{\"type\":\"summary\"";
    AppendMember(line, "files", outcome.filesDone);
    AppendMember(line, "hits", HitCount);
    AppendMember(line, "skips", SkipCount);
    // A file left out after the memory question is as unread as one that failed.
    AppendMember(line, "unreadable", outcome.unreadableSources + outcome.skippedSources);
    line += "}\n";
    return line;
}

platform::FileResult FileListing::Hit(const HitReport&)
{
    ++m_hits;
    return std::nullopt;
}

platform::FileResult FileListing::FileEnds(const std::string& path, FileRead read)
{
    const std::int64_t hits = m_hits;
    m_hits = 0;
    if (read == FileRead::NotOpened)
        return std::nullopt;
    std::string line;
    if (m_kind == FileListingKind::FilesWithHits) {
        if (hits == 0)
            return std::nullopt;
        line = ShownName(m_out, path);
    } else if (m_names == CountNames::Shown) {
        line = ShownName(m_out, path) + ":" + std::to_string(hits);
    } else {
        line = std::to_string(hits);
    }
    line += '\n';
    return m_out.Write(line);
}

platform::FileResult TerminalHits::Hit(const HitReport& hit)
{
    return m_out.Write(ShownOnTerminal(TextInUtf8Lossy(hit), LineBreaks::Kept) + "\n");
}
