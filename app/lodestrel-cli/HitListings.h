#pragma once
// The forms in which lodestrel-cli shows a run's hits on standard output
// instead of the result's bytes: one JSON object per hit, the count of hits
// per file, the names of the files with a hit, or the hits themselves
// converted to UTF-8 for a terminal. Each writes through one StandardOutput.

#include <cstdint>
#include <string>

#include "app/lodestrel-cli/StandardOutput.h"
#include "engine/ExtractionRun.h"
#include "engine/HitListener.h"

// One line per hit: {"type":"hit","file":...,"line":...,"conditions":[...],"text":...},
// with "bytes" (base64) beside "text" when the hit's bytes do not decode.
class JsonListing final : public HitListener {
public:
    explicit JsonListing(StandardOutput& out) : m_out(out) {}
    platform::FileResult Hit(const HitReport& hit) override;
    platform::FileResult FileEnds(const std::string&, FileRead) override { return m_out.Flush(); }

private:
    StandardOutput& m_out;
    std::string m_line;
};

// The line that ends a JSON listing: {"type":"summary","files":...,"hits":...,"skips":...,"unreadable":...}.
std::string JsonSummary(const RunOutcome& outcome, std::int64_t HitCount, std::int64_t SkipCount);

enum class FileListingKind {
    HitCounts,      // every file read, with its number of hits
    FilesWithHits,  // the name of every file with a hit
};
// Whether a count line names its file: a run over one file gives the bare number.
enum class CountNames { Shown, Left };

// One line per file at its end; a file that could not be opened has none.
class FileListing final : public HitListener {
public:
    FileListing(StandardOutput& out, FileListingKind kind, CountNames names)
        : m_out(out), m_kind(kind), m_names(names)
    {
    }
    platform::FileResult Hit(const HitReport&) override;
    platform::FileResult FileEnds(const std::string& path, FileRead read) override;

private:
    StandardOutput& m_out;
    FileListingKind m_kind;
    CountNames m_names;
    std::int64_t m_hits = 0;  // of the file under way
};

// The hits decoded to UTF-8, control characters shown as "?", one per line.
class TerminalHits final : public HitListener {
public:
    explicit TerminalHits(StandardOutput& out) : m_out(out) {}
    platform::FileResult Hit(const HitReport& hit) override;
    platform::FileResult FileEnds(const std::string&, FileRead) override { return std::nullopt; }

private:
    StandardOutput& m_out;
};
