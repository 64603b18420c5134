// The record reader over arbitrary file contents, block sizes and record
// limits: record by record and stretch by stretch it hands out what a plain
// reading of its rule gives (a record ends at LF, one CR before the LF is
// dropped, a last line without LF is a record, 0x1A ends the file, a record
// over the limit ends the reading with an error), the same again after a
// rewind, and, keeping everything, the whole file as one block.
//
// Input: a byte for the block size, a byte for the record limit, a flag byte,
// then the file's contents.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "platform/files/RecordReader.h"

namespace {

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

// The file every input is written to, made at the first input and removed
// when the process ends.
std::string g_scratch;

void RemoveScratch()
{
    ::unlink(g_scratch.c_str());
}

const std::string& ScratchFile()
{
    if (g_scratch.empty()) {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/lodestrel-fuzz-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        FUZZ_CHECK(fd >= 0);
        ::close(fd);
        g_scratch = std::move(pattern);
        std::atexit(RemoveScratch);
    }
    return g_scratch;
}

void WriteScratch(std::string_view contents)
{
    const int fd = ::open(ScratchFile().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size()));
    ::close(fd);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::size_t blockSize = 1 + input.Byte() % 64;
    const std::size_t limit = input.Byte() % 160;
    const std::uint8_t flags = input.Byte();
    const std::string_view contents = input.Rest();
    WriteScratch(contents);
    const Expected expected = ReadByTheRule(contents, limit);

    const platform::Keep keep = (flags & 0x01) != 0   ? platform::Keep::Everything
                                : (flags & 0x08) != 0 ? platform::Keep::Mapped
                                                      : platform::Keep::Unread;
    platform::RecordReader reader(blockSize, limit);
    FUZZ_CHECK(!reader.Open(ScratchFile(), keep));
    if ((flags & 0x02) != 0)
        ExpectStretches(reader, expected);
    else
        ExpectRecords(reader, expected);

    FUZZ_CHECK(!reader.Rewind());
    if ((flags & 0x04) != 0)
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
