// The record reader over arbitrary file contents, block sizes and record
// limits: record by record and stretch by stretch it hands out what a plain
// reading of its rule gives (a record ends at LF, one CR before the LF is
// dropped, a last line without LF is a record, 0x1A ends the file, a record
// over the limit ends the reading with an error), the same again after a
// rewind, and, keeping everything, the whole file as one block.
//
// When asked, the file is shortened at some moment of the first reading (as
// another program may do): what the reader hands out after that is still the
// file as it was, except for bytes past the new end, which a mapping reads as
// zeros, or the last record, which may be cut; and the reading never ends
// quietly: it fails, unless everything had been handed out before the
// shortening (a reader that holds the file's end need not look at it again).
//
// Input: a byte for the block size, a byte for the record limit, a flag
// byte; with the shortening flag, a byte for the moment (the calls made
// before it) and a byte for the new length (in 256ths of the file's); then
// the file's contents. The file is in memory (memfd), so that an input costs
// no disk.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "platform/files/RecordReader.h"

namespace {

constexpr std::uint8_t KeepEverything = 0x01;
constexpr std::uint8_t FirstByStretch = 0x02;
constexpr std::uint8_t AgainByRecord = 0x04;
constexpr std::uint8_t KeepMapped = 0x08;
constexpr std::uint8_t Shorten = 0x10;

struct Expected {
    std::vector<std::string_view> records;
    bool failed = false;  // a record over the limit ends the reading
    std::string_view bytes;  // the file up to 0x1A
};

Expected ReadByTheRule(std::string_view contents, std::size_t limit)
{
    Expected expected;
    expected.bytes = contents.substr(0, contents.find('\x1A'));
    std::string_view rest = expected.bytes;
    while (!rest.empty()) {
        const std::size_t lf = rest.find('\n');
        std::string_view record = rest.substr(0, lf);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        if (lf != std::string_view::npos && !record.empty() && record.back() == '\r')
            record.remove_suffix(1);
        if (record.size() > limit) {
            expected.failed = true;
            break;
        }
        expected.records.push_back(record);
    }
    return expected;
}

// The file every input is written to: in memory, made at the first input.
class ScratchFile {
public:
    ScratchFile() : m_fd(::memfd_create("lodestrel-fuzz", MFD_CLOEXEC))
    {
        FUZZ_CHECK(m_fd >= 0);
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    const std::string& Path() const { return m_path; }
    void Write(std::string_view contents) const
    {
        FUZZ_CHECK(::ftruncate(m_fd, 0) == 0);
        FUZZ_CHECK(::pwrite(m_fd, contents.data(), contents.size(), 0) == static_cast<ssize_t>(contents.size()));
    }
    void Shorten(std::size_t length) const { FUZZ_CHECK(::ftruncate(m_fd, static_cast<off_t>(length)) == 0); }

private:
    int m_fd;
    std::string m_path;
};

const ScratchFile& Scratch()
{
    static const ScratchFile file;
    return file;
}

void ExpectRecords(platform::RecordReader& reader, const Expected& expected)
{
    std::string_view record;
    std::size_t n = 0;
    while (reader.Next(record)) {
        FUZZ_CHECK(n < expected.records.size());
        FUZZ_CHECK(record == expected.records[n]);
        ++n;
    }
    FUZZ_CHECK(n == expected.records.size());
    FUZZ_CHECK(reader.Failed() == expected.failed);
}

void ExpectStretches(platform::RecordReader& reader, const Expected& expected)
{
    std::string_view stretch;
    std::size_t n = 0;
    std::size_t bytes = 0;
    while (reader.NextStretch(stretch)) {
        FUZZ_CHECK(!stretch.empty());
        FUZZ_CHECK(expected.bytes.substr(bytes, stretch.size()) == stretch);
        bytes += stretch.size();
        // Whole records: only the file's last one may lack its line end.
        FUZZ_CHECK(stretch.back() == '\n' || bytes == expected.bytes.size());
        while (!stretch.empty()) {
            FUZZ_CHECK(n < expected.records.size());
            FUZZ_CHECK(platform::TakeRecord(stretch) == expected.records[n]);
            ++n;
        }
    }
    FUZZ_CHECK(n == expected.records.size());
    FUZZ_CHECK(reader.Failed() == expected.failed);
}

// The file shortened to length before call number moment of the reading.
struct Shortening {
    std::size_t moment;
    std::size_t length;
};

// Whether bytes handed out from offset at are the file's own: its bytes as
// they were, or zeros past the new end.
bool FromTheFile(std::string_view bytes, std::size_t at, std::string_view contents, std::size_t length)
{
    if (at + bytes.size() > contents.size())
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != contents[at + i] && !(at + i >= length && bytes[i] == '\0'))
            return false;
    return true;
}

// A record that is the start of line, then zeros at most: the last one
// handed out may be cut where the file now ends.
bool CutFrom(std::string_view record, std::string_view line)
{
    while (!record.empty() && record.back() == '\0')
        record.remove_suffix(1);
    return line.starts_with(record);
}

std::vector<std::string_view> LinesOf(std::string_view contents)
{
    std::vector<std::string_view> lines;
    while (!contents.empty()) {
        const std::size_t lf = contents.find('\n');
        lines.push_back(contents.substr(0, lf));
        contents.remove_prefix(lf == std::string_view::npos ? contents.size() : lf + 1);
    }
    return lines;
}

void ExpectShortenedRecords(platform::RecordReader& reader, const Expected& expected, std::string_view contents,
                            const Shortening& shortening)
{
    const std::vector<std::string_view> lines = LinesOf(contents);
    std::string_view record;
    std::size_t n = 0;
    bool cut = false;  // a record cut by the shortening was handed out: it is the last
    bool shortened = false;
    for (;; ++n) {
        if (n == shortening.moment) {
            Scratch().Shorten(shortening.length);
            shortened = true;
        }
        if (!reader.Next(record))
            break;
        FUZZ_CHECK(!cut);
        if (n < expected.records.size() && record == expected.records[n])
            continue;
        FUZZ_CHECK(shortened && n < lines.size() && CutFrom(record, lines[n]));
        cut = true;
    }
    const bool allHandedOut = shortening.moment >= expected.records.size();
    FUZZ_CHECK(reader.Failed() || !shortened || allHandedOut);
}

void ExpectShortenedStretches(platform::RecordReader& reader, std::string_view contents, const Shortening& shortening)
{
    std::string_view stretch;
    std::size_t bytes = 0;
    bool shortened = false;
    bool allHandedOut = false;  // every byte up to 0x1A had been handed out before the shortening
    for (std::size_t n = 0;; ++n) {
        if (n == shortening.moment) {
            Scratch().Shorten(shortening.length);
            shortened = true;
            allHandedOut = bytes == contents.substr(0, contents.find('\x1A')).size();
        }
        if (!reader.NextStretch(stretch))
            break;
        FUZZ_CHECK(!stretch.empty());
        FUZZ_CHECK(FromTheFile(stretch, bytes, contents, shortened ? shortening.length : contents.size()));
        bytes += stretch.size();
    }
    FUZZ_CHECK(reader.Failed() || !shortened || allHandedOut);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::size_t blockSize = 1 + input.Byte() % 64;
    const std::size_t limit = input.Byte() % 160;
    const std::uint8_t flags = input.Byte();
    const std::size_t moment = (flags & Shorten) != 0 ? input.Byte() % 16 : 0;
    const std::size_t fraction = (flags & Shorten) != 0 ? input.Byte() : 0;
    const std::string_view contents = input.Rest();
    Scratch().Write(contents);
    const Expected expected = ReadByTheRule(contents, limit);

    const platform::Keep keep = (flags & KeepEverything) != 0 ? platform::Keep::Everything
                                : (flags & KeepMapped) != 0   ? platform::Keep::Mapped
                                                              : platform::Keep::Unread;
    platform::RecordReader reader(blockSize, limit);
    FUZZ_CHECK(!reader.Open(Scratch().Path(), keep));

    if ((flags & Shorten) != 0 && !contents.empty()) {
        const Shortening shortening{moment, contents.size() * fraction / 256};
        if ((flags & FirstByStretch) != 0)
            ExpectShortenedStretches(reader, contents, shortening);
        else
            ExpectShortenedRecords(reader, expected, contents, shortening);
        return 0;
    }

    if ((flags & FirstByStretch) != 0)
        ExpectStretches(reader, expected);
    else
        ExpectRecords(reader, expected);

    FUZZ_CHECK(!reader.Rewind());
    if ((flags & AgainByRecord) != 0)
        ExpectRecords(reader, expected);
    else
        ExpectStretches(reader, expected);

    if (keep != platform::Keep::Unread && !expected.failed) {
        const platform::RecordBlock block = reader.TakeBlock();
        FUZZ_CHECK(block.Bytes() == expected.bytes);
        FUZZ_CHECK(!reader.IsOpen());
    }
    return 0;
}
