// Tests of RecordReader: how file bytes become records, rewinding, long
// records, block boundaries, and the errors of opening and reading.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/files/RecordReader.h"
#include "platform/system/StopRequest.h"
#include "platform/text/Convert.h"
#include "tests/platform/files/FileChanges.h"
#include "tests/platform/files/TempDir.h"

namespace platform {
namespace {

using testing::OverwriteInPlace;
using testing::ReadAll;
using testing::Shorten;
using testing::TempDir;
using namespace std::string_literals;

// Copies each record out of its view so the list owns its bytes. Whether the loop stopped at the
// end or on an error is left for the caller to check with Failed.
std::vector<std::string> ReadRecords(RecordReader& reader)
{
    std::vector<std::string> records;
    std::string_view record;
    while (reader.Next(record))
        records.emplace_back(record);
    return records;
}

// Every way the reader can hold what it reads: the records come out the same.
const Keep kKeeps[] = {Keep::Unread, Keep::Everything, Keep::Mapped};

// Used only in trace messages; any value other than the three tested first is called mapped.
std::string NameOf(Keep keep)
{
    return keep == Keep::Unread       ? "unread kept"
           : keep == Keep::Everything ? "everything kept"
           : keep == Keep::Held       ? "held"
                                      : "mapped";
}

// Builds a fresh reader with the given block size for each call. In gtest the streamed message is
// evaluated only when the expectation fails, so Describe(*error) runs only when error holds a
// value.
std::vector<std::string> ReadFile(const std::string& path, std::size_t blockSize, Keep keep = Keep::Unread)
{
    RecordReader reader(blockSize);
    FileResult error = reader.Open(path, keep);
    EXPECT_FALSE(error) << Describe(*error);
    std::vector<std::string> records = ReadRecords(reader);
    EXPECT_FALSE(reader.Failed());
    return records;
}

// One table row: the bytes written to the file and the records the reader must hand out for them.
struct RecordCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> records;
};

// Rules the rows pin down: LF or CRLF ends a record, and only one CR before an LF is dropped. A CR
// with no LF after it stays in the record, so "a\rb\rc\r" is one record. A 0x1A byte ends the file
// wherever it stands, even between CR and LF. NUL and high bytes pass through unchanged and never
// hide the line end after them.
const RecordCase kRecordCases[] = {
    {"EmptyFile", "", {}},
    {"OnlyLineFeed", "\n", {""}},
    {"TwoEmptyCrLfLines", "\r\n\r\n", {"", ""}},
    {"ThreeEmptyLfLines", "\n\n\n", {"", "", ""}},
    {"LfLines", "ab\ncd\n", {"ab", "cd"}},
    {"CrLfLines", "ab\r\ncd\r\n", {"ab", "cd"}},
    {"MixedLineEnds", "ab\ncd\r\nef\n", {"ab", "cd", "ef"}},
    {"LastLineWithoutLineEnd", "abc", {"abc"}},
    {"LastOfTwoLinesWithoutLineEnd", "ab\r\ncd", {"ab", "cd"}},
    {"CrInsideRecordStays", "a\rb\r\n", {"a\rb"}},
    {"OnlyOneCrBeforeLfIsDropped", "a\r\r\n", {"a\r"}},
    {"CrAtEndOfFileStays", "abc\r", {"abc\r"}},
    {"OnlyCr", "\r", {"\r"}},
    {"CrOnlyLineEndsMakeOneRecord", "a\rb\rc\r", {"a\rb\rc\r"}},
    {"CtrlZInMiddleOfRecordEndsFile", "ab\x1A" "cd\r\nef\r\n", {"ab"}},
    {"CtrlZAtStartOfLineEndsFile", "ab\r\n\x1A" "cd\r\n", {"ab"}},
    {"CtrlZAfterCrKeepsCr", "ab\r\x1A\n", {"ab\r"}},
    {"CtrlZAtStartOfFileLeavesNoRecord", "\x1A" "ab\r\n", {}},
    {"OnlyCtrlZ", "\x1A", {}},
    {"NulBytesStayInRecords", "a\0b\r\n\0\n\0"s, {"a\0b"s, "\0"s, "\0"s}},
    {"LeadByteAsLastByteOfFile", "ab\x82", {"ab\x82"}},
    {"LeadByteBeforeLineEnd", "\x82\r\n\x82\xA0\n", {"\x82", "\x82\xA0"}},
    {"TrailBytesThatLookLikeAscii", "\x83\x5C\x83\x7C\r\n", {"\x83\x5C\x83\x7C"}},
};

// Small blocks put every block boundary into every position of the cases.
const std::size_t kBlockSizes[] = {1, 2, 3, 4, 5, 7, 64, RecordReader::DefaultBlockSize};

// gtest calls this to print the parameter in failure messages, so only the case name is shown
// instead of the raw bytes.
void PrintTo(const RecordCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecordReaderRecords : public ::testing::TestWithParam<RecordCase> {};

// Every case runs under every way of keeping the file and every block size. Block sizes of 1 to 7
// put a boundary between a CR and its LF, and before a 0x1A.
TEST_P(RecordReaderRecords, GivesTheExpectedRecordsWithEveryBlockSize)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string path = dir.Write("source.txt", GetParam().bytes);
    for (const Keep keep : kKeeps) {
        for (std::size_t blockSize : kBlockSizes) {
            SCOPED_TRACE("block size " + std::to_string(blockSize) + ", " + NameOf(keep));
            EXPECT_EQ(ReadFile(path, blockSize, keep), GetParam().records);
        }
    }
}

// The name field becomes the test's suffix, so names must be unique and made only of letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, RecordReaderRecords, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordReader, DropsTheCrOfACrLfSplitAcrossTwoBlocks)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // With blocks of 4 bytes the CR is the last byte of the first block and the
    // LF the first byte of the second.
    std::string path = dir.Write("split.txt", "abc\r\ndef\r\n");
    // The blocks are "abc\r", "\ndef" and "\r\n". The reader must still recognise a CRLF whose CR
    // it saw in the previous block.
    EXPECT_EQ(ReadFile(path, 4), (std::vector<std::string>{"abc", "def"}));
}

TEST(RecordReader, ReadsRecordsLongerThanTheBuffer)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // The 22 KiB line alternates 0x88 with bytes from 0x40 to 0x7E, i % 0x3F keeping the second
    // byte in that range. Records longer than any block must then be stitched across many blocks.
    std::string longLine(22 * 1024, '\x88');
    for (std::size_t i = 1; i < longLine.size(); i += 2)
        longLine[i] = static_cast<char>(0x40 + i % 0x3F);
    std::string path = dir.Write("long.txt", longLine + "\r\nshort\r\n" + longLine);
    std::vector<std::string> expected{longLine, "short", longLine};
    EXPECT_EQ(ReadFile(path, 4096), expected);
    // A block size of 7 is odd, so the pairs of bytes straddle block boundaries in both
    // alignments.
    EXPECT_EQ(ReadFile(path, 7), expected);
}

TEST(RecordReader, ReadsATenMegabyteFileWithoutLineEndAsOneRecord)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // The first and last bytes differ from the rest, so a dropped or repeated block at either end
    // changes the record.
    std::string bytes(10 * 1024 * 1024, 'x');
    bytes.front() = 'A';
    bytes.back() = 'Z';
    std::string path = dir.Write("huge.txt", bytes);
    std::vector<std::string> records = ReadFile(path, RecordReader::DefaultBlockSize);
    ASSERT_EQ(records.size(), 1u);
    // EXPECT_TRUE on the comparison keeps gtest from printing two 10 MiB strings when it fails.
    EXPECT_TRUE(records[0] == bytes);
}

// The record limit: a record of exactly the limit is read, one byte more ends
// the reading with an error that names the file and the limit, whether it is
// read record by record or in stretches, wherever the block boundaries fall.

std::vector<std::string> ReadStretches(RecordReader& reader)
{
    std::vector<std::string> records;
    std::string_view stretch;
    while (reader.NextStretch(stretch)) {
        EXPECT_FALSE(stretch.empty());
        while (!stretch.empty())
            records.emplace_back(TakeRecord(stretch));
    }
    return records;
}

enum class Reading { ByRecord, ByStretch };

// The same reader is reopened for each file, so these calls also check that Open clears the result
// and error of the previous reading.
std::vector<std::string> ReadAllOf(const std::string& path, Reading reading, RecordReader& reader, Keep keep)
{
    EXPECT_FALSE(reader.Open(path, keep));
    return reading == Reading::ByRecord ? ReadRecords(reader) : ReadStretches(reader);
}

TEST(RecordReader, ARecordOfTheLimitIsReadAndOneByteMoreEndsTheReading)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    constexpr std::size_t limit = 100;
    const std::string atLimit(limit, 'x');
    const std::string overLimit(limit + 1, 'y');
    // Records of exactly the limit appear ended by CRLF, by LF and by the end of the file, so
    // every way a record can end is tried at the limit.
    const std::string fits = dir.Write("fits.txt", "short\r\n" + atLimit + "\r\n" + atLimit + "\nlast\n" + atLimit);
    // The 101-byte record sits in the middle with records after it in "over", and last without a
    // line end in "overAtEnd".
    const std::string over = dir.Write("over.txt", "short\r\n" + overLimit + "\r\nafter\r\n");
    const std::string overAtEnd = dir.Write("end.txt", "short\n" + overLimit);
    // Block sizes run from 1 byte up to the limit itself and well past it.
    for (const std::size_t blockSize : {std::size_t{1}, std::size_t{7}, std::size_t{64}, limit, std::size_t{4096}}) {
        for (const auto& [reading, keep] : {std::pair{Reading::ByRecord, Keep::Unread}, std::pair{Reading::ByStretch, Keep::Unread},
                                            std::pair{Reading::ByRecord, Keep::Mapped}, std::pair{Reading::ByStretch, Keep::Mapped}}) {
            SCOPED_TRACE("block " + std::to_string(blockSize) + (reading == Reading::ByRecord ? " by record, " : " by stretch, ") +
                         NameOf(keep));
            RecordReader reader(blockSize, limit);
            EXPECT_EQ(ReadAllOf(fits, reading, reader, keep),
                      (std::vector<std::string>{"short", atLimit, atLimit, "last", atLimit}));
            EXPECT_FALSE(reader.Failed());

            for (const std::string& path : {over, overAtEnd}) {
                const std::vector<std::string> records = ReadAllOf(path, reading, reader, keep);
                // Records before the long one may come out; never the long one or any after it.
                EXPECT_LE(records.size(), 1u);
                ASSERT_TRUE(reader.Failed());
                EXPECT_EQ(reader.Error()->code, EFBIG);
                EXPECT_EQ(reader.Error()->path, path);
                // The message gives the limit in bytes, here 100.
                EXPECT_EQ(reader.Error()->reason, "a line is longer than 100 bytes");
            }
        }
    }
}

// nul.txt holds one NUL byte under a limit of 0: that one-byte record is already too long, so no
// record comes out. tail.txt under a limit of 1 hands out "a", then fails on "bc", which has no
// line end.
TEST(RecordReader, ALimitBelowTheBlockSizeStillHoldsForTheLastRecordWithoutLineEnd)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string nul = dir.Write("nul.txt", "\0"s);
    const std::string tail = dir.Write("tail.txt", "a\nbc");
    for (const Keep keep : kKeeps) {
        SCOPED_TRACE(NameOf(keep));
        for (const auto& [path, limit, records] :
             {std::tuple{nul, std::size_t{0}, std::size_t{0}}, std::tuple{tail, std::size_t{1}, std::size_t{1}}}) {
            RecordReader reader(1, limit);
            ASSERT_FALSE(reader.Open(path, keep));
            EXPECT_EQ(ReadStretches(reader).size(), records);
            ASSERT_TRUE(reader.Failed());
            EXPECT_EQ(reader.Error()->code, EFBIG);
        }
    }
}

TEST(RecordReader, AFileWithoutLineEndsOrAnEndlessDeviceStopsAtTheLimit)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string path = dir.Write("no-line-end.txt", std::string(5000, 'x'));
    // /dev/zero never ends and holds no LF, so only the limit stops the reading. Accept::AnyFile
    // is needed because a character device is otherwise refused at Open.
    for (const std::string& source : {path, std::string("/dev/zero")}) {
        SCOPED_TRACE(source);
        for (const Keep keep : kKeeps) {
            RecordReader reader(64, 1000);
            ASSERT_FALSE(reader.Open(source, keep, Accept::AnyFile));
            std::string_view stretch;
            // No whole record fits within the limit, so the very first NextStretch already returns
            // false with the error.
            EXPECT_FALSE(reader.NextStretch(stretch));
            ASSERT_TRUE(reader.Failed());
            EXPECT_EQ(reader.Error()->reason, "a line is longer than 1000 bytes");
        }
    }
    // A limit of whole mebibytes is told in them; the readers' own is 256 MiB.
    EXPECT_EQ(RecordLimit(), std::size_t{256} << 20);
    // A reader built without a limit takes the scoped one, as the "1 MiB" in its message shows.
    const ScopedRecordLimit mebibyte(std::size_t{1} << 20);
    RecordReader reader;
    ASSERT_FALSE(reader.Open("/dev/zero", Keep::Unread, Accept::AnyFile));
    std::string_view record;
    EXPECT_FALSE(reader.Next(record));
    EXPECT_EQ(reader.Error()->reason, "a line is longer than 1 MiB");
}

TEST(RecordReader, StretchesHoldWholeRecordsAndKeepingEverythingOrMappingGivesTheFileAsOneBlock)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // Builds 500 records of 0 to 36 letters, with every third one ended by CRLF, then "last" with
    // no line end. The 0x1A and the text after it must never appear.
    std::string bytes;
    for (int n = 0; n < 500; ++n)
        bytes += std::string(static_cast<std::size_t>(n % 37), 'a' + n % 26) + (n % 3 == 0 ? "\r\n" : "\n");
    bytes += "last";
    const std::string path = dir.Write("stretches.txt", bytes + "\x1A" "after the end\n");
    for (const std::size_t blockSize : {std::size_t{1}, std::size_t{5}, std::size_t{64}, std::size_t{4096}}) {
        for (const Keep keep : {Keep::Everything, Keep::Mapped}) {
            SCOPED_TRACE("block " + std::to_string(blockSize) + ", " + NameOf(keep));
            RecordReader reader(blockSize);
            ASSERT_FALSE(reader.Open(path, keep));
            std::string joined;
            std::string_view stretch;
            while (reader.NextStretch(stretch)) {
                // Every stretch ends with a line end, except the one of the last record.
                if (joined.size() + stretch.size() < bytes.size()) {
                    EXPECT_EQ(stretch.back(), '\n');
                }
                joined += stretch;
            }
            EXPECT_FALSE(reader.Failed());
            EXPECT_TRUE(joined == bytes);
            // Taking the block hands over the file up to the 0x1A as one piece and closes the
            // reader. It carries a mapping only when the file was mapped.
            const RecordBlock block = reader.TakeBlock();
            EXPECT_TRUE(block.Bytes() == bytes);
            EXPECT_EQ(block.Mapping() != nullptr, keep == Keep::Mapped);
            EXPECT_FALSE(reader.IsOpen());
        }
    }
}

TEST(RecordReader, AMappedFileShortenedWhileItIsReadEndsTheReadingWithAnError)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string bytes;
    // Numbered records fill 256 KiB, so any byte handed out can be matched to its offset in the
    // original.
    while (bytes.size() < 256 * 1024)
        bytes += "record " + std::to_string(bytes.size()) + "\r\n";
    const std::string path = dir.Write("shortened.csv", bytes);
    RecordReader reader(4096);
    ASSERT_FALSE(reader.Open(path, Keep::Mapped));
    std::string joined;
    std::string_view stretch;
    ASSERT_TRUE(reader.NextStretch(stretch));
    joined += stretch;
    // The cut to 64 KiB happens after the first 4096-byte stretch, while most of the mapping is
    // still unread.
    std::filesystem::resize_file(path, 64 * 1024);
    while (reader.NextStretch(stretch))
        joined += stretch;
    ASSERT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Error()->reason, "the file was shortened while it was being read");
    EXPECT_EQ(reader.Error()->path, path);
    // What was handed out is the file as it was, up to the page the shortening cut.
    EXPECT_TRUE(bytes.starts_with(joined));
    // The bounds let the last stretch end within 4 KiB on either side of the new 64 KiB end.
    EXPECT_GE(joined.size(), 60u * 1024);
    EXPECT_LT(joined.size(), 68u * 1024);
}

// Large enough for the reader to warm its pages on another thread, which may
// be the one to find the file shortened.
TEST(RecordReader, ALargeMappedFileReadsAsReadFromDiskAndCanBeShortenedUnderTheWarmer)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string bytes;
    // Records are added until the file passes 65 MiB. Each record includes two high bytes.
    for (int n = 0; bytes.size() < (std::size_t{65} << 20); ++n)
        bytes += std::to_string(n) + ",\x82\xA0,abc\r\n";
    const std::string path = dir.Write("large.csv", bytes);
    RecordReader reader;
    ASSERT_FALSE(reader.Open(path, Keep::Mapped));
    std::string_view stretch;
    std::size_t read = 0;
    while (reader.NextStretch(stretch)) {
        // Each stretch is compared with the original bytes at its own offset, so a stretch that is
        // out of place or repeated fails at once.
        EXPECT_TRUE(stretch == std::string_view(bytes).substr(read, stretch.size()));
        read += stretch.size();
    }
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(read, bytes.size());

    // The same reader reopens the file, then it is cut to 2 MiB after the first stretch.
    ASSERT_FALSE(reader.Open(path, Keep::Mapped));
    ASSERT_TRUE(reader.NextStretch(stretch));
    std::filesystem::resize_file(path, std::size_t{2} << 20);
    while (reader.NextStretch(stretch)) {
    }
    ASSERT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Error()->reason, "the file was shortened while it was being read");
}

// make receives the path and the original size and reports whether the change succeeded. reason is
// the error text the reader must give.
struct FileChange {
    const char* name;
    std::function<bool(const std::string& path, off_t size)> make;
    const char* reason;
};

// Another program changes the file after the first stretch: whatever way the
// reader keeps it, the reading ends with an error at the latest when it comes
// to the end, never quietly as if the file had always been so. Bytes past a
// new end within the file's last page read as zeros from a mapping without a
// fault; a change in place keeps the length.
TEST(RecordReader, AFileChangedWhileItIsReadEndsTheReadingWithAnErrorHoweverItIsKept)
{
    // The file is cut to 1000 bytes or to 10 bytes short of its end, or one byte at offset 40000
    // is replaced. The replacement keeps the length, so only a comparison of content or timestamps
    // can find it.
    const FileChange changes[] = {
        {"shortened far back", [](const std::string& path, off_t) { return Shorten(path, 1000); },
         "the file was shortened while it was being read"},
        {"shortened within its last page", [](const std::string& path, off_t size) { return Shorten(path, size - 10); },
         "the file was shortened while it was being read"},
        {"overwritten in place", [](const std::string& path, off_t) { return OverwriteInPlace(path, 40000, "X"); },
         "the file changed while it was being read"},
    };
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string bytes;
    while (bytes.size() < 64 * 1024 + 100)
        bytes += "record " + std::to_string(bytes.size()) + "\r\n";
    for (const FileChange& change : changes) {
        for (const Keep keep : kKeeps) {
            SCOPED_TRACE(std::string(change.name) + ", " + NameOf(keep));
            // The file is rewritten for each change and each way of keeping it, so every reading
            // starts from the original bytes.
            const std::string path = dir.Write("changed.csv", bytes);
            RecordReader reader(4096);
            ASSERT_FALSE(reader.Open(path, keep));
            std::string_view stretch;
            ASSERT_TRUE(reader.NextStretch(stretch));
            // The change comes after one stretch has been handed out, so the reader has already
            // committed to the old content.
            ASSERT_TRUE(change.make(path, static_cast<off_t>(bytes.size())));
            while (reader.NextStretch(stretch)) {
            }
            ASSERT_TRUE(reader.Failed());
            EXPECT_EQ(reader.Error()->reason, change.reason);
            EXPECT_EQ(reader.Error()->path, path);
            // Open succeeded, so the failure is attributed to reading, not to opening.
            EXPECT_EQ(reader.Error()->operation, FileOperation::Read);
        }
    }
}

// Memory of 'Z' records, as a file read before would leave it.
RecordBlock StaleBlock(std::size_t size)
{
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = i % 5 == 4 ? '\n' : 'Z';
    return RecordBlock(std::move(bytes), size);
}

// Memory a reader is given to read into again holds, once a file has been
// read into it, that file's bytes and nothing of what it held before; a file
// that does not fit is read into fresh memory.
TEST(RecordReader, AFileReadIntoReusedMemoryHoldsItsOwnBytesOnly)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    struct Case {
        const char* name;
        std::string bytes;
        bool fits;
    };
    // In 4096 bytes of memory, a 4095-byte file is read in place but a 4096-byte one is not. The
    // reader needs room for at least one byte more than the file.
    const Case cases[] = {
        {"small, no last line end", "one\r\ntwo\nthree", true},
        {"empty", "", true},
        {"as large as the memory less one", std::string(4094, 'a') + "\n", true},
        {"as large as the memory", std::string(4095, 'b') + "\n", false},
        {"larger", std::string(3 * RecordReader::DefaultBlockSize, 'c') + "\nend", false},
    };
    for (const Case& test : cases) {
        for (const Keep keep : {Keep::Everything, Keep::Held}) {
            SCOPED_TRACE(std::string(test.name) + ", " + NameOf(keep));
            const std::string path = dir.Write("file.csv", test.bytes);
            RecordBlock stale = StaleBlock(4096);
            const char* memory = stale.Bytes().data();
            RecordReader reader;
            // The reader takes the memory over and leaves the block empty. The address saved
            // before shows later whether the same memory was used.
            reader.ReuseMemoryOf(stale);
            EXPECT_TRUE(stale.empty());
            ASSERT_FALSE(reader.Open(path, keep));
            std::string joined;
            for (std::string_view stretch; reader.NextStretch(stretch);)
                joined += stretch;
            EXPECT_FALSE(reader.Failed());
            EXPECT_TRUE(joined == test.bytes);
            const RecordBlock block = reader.TakeBlock();
            EXPECT_TRUE(block.Bytes() == test.bytes);
            // Reuse is shown by the block's bytes starting at the saved address.
            EXPECT_EQ(block.Bytes().data() == memory, test.fits);
        }
    }
}

// A small file is read with one read when that read brings it to its size at
// the opening; a file changed between the opening and that read still ends
// the reading with an error, with or without a last line end, before a last
// record without one is handed out; read into memory used before, it hands
// out nothing of what that memory held.
TEST(RecordReader, ASmallFileChangedBeforeItsFirstReadEndsTheReadingWithAnError)
{
    // The file grows by one record, loses its last 3 bytes, or has byte 1 replaced.
    const FileChange changes[] = {
        {"grown", [](const std::string& path, off_t) { return testing::Append(path, "four\r\n"); },
         "the file changed while it was being read"},
        {"shortened", [](const std::string& path, off_t size) { return Shorten(path, size - 3); },
         "the file was shortened while it was being read"},
        {"overwritten in place", [](const std::string& path, off_t) { return OverwriteInPlace(path, 1, "X"); },
         "the file changed while it was being read"},
    };
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // Both contents are tried: one where every record ends with CRLF, and one whose last record
    // "three" has no line end.
    for (const std::string& bytes : {"one\r\ntwo\r\nthree\r\n"s, "one\r\ntwo\r\nthree"s}) {
        for (const FileChange& change : changes) {
            for (const Keep keep : {Keep::Unread, Keep::Everything, Keep::Held}) {
                for (const bool reused : {false, true}) {
                    SCOPED_TRACE(std::string(change.name) + ", " + NameOf(keep) + ", " + bytes
                                 + (reused ? ", memory reused" : ""));
                    const std::string path = dir.Write("small.csv", bytes);
                    RecordReader reader;
                    if (reused) {
                        RecordBlock stale = StaleBlock(4096);
                        reader.ReuseMemoryOf(stale);
                    }
                    ASSERT_FALSE(reader.Open(path, keep));
                    // The change lands after Open and before any read, so the first read already
                    // sees the changed file.
                    ASSERT_TRUE(change.make(path, static_cast<off_t>(bytes.size())));
                    const std::vector<std::string> records = ReadRecords(reader);
                    ASSERT_TRUE(reader.Failed());
                    EXPECT_EQ(reader.Error()->reason, change.reason);
                    // A last record without a line end must be held back until the change has been
                    // found, so "three" never comes out.
                    if (bytes.back() != '\n') {
                        EXPECT_EQ(std::count(records.begin(), records.end(), "three"), 0);
                    }
                    // The reused memory held only Z records, so a Z in any record would be a
                    // leftover byte.
                    for (const std::string& record : records)
                        EXPECT_EQ(record.find('Z'), std::string::npos) << record;
                }
            }
        }
    }
}

TEST(RecordReader, CopyFormGivesTheSameRecords)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string path = dir.Write("copy.txt", "one\r\ntwo\nthree");
    // With 3-byte blocks, every record spans a boundary. This overload copies each record into a
    // std::string.
    RecordReader reader(3);
    ASSERT_FALSE(reader.Open(path));
    std::vector<std::string> records;
    std::string record;
    while (reader.Next(record))
        records.push_back(record);
    EXPECT_EQ(records, (std::vector<std::string>{"one", "two", "three"}));
}

// Two records are read, then Rewind must bring the position back to 0 and hand out all five
// records again.
TEST(RecordReader, RewindAfterPartialReadingStartsAgainAtTheFirstRecord)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string path = dir.Write("rewind.txt", "1\r\n2\r\n3\r\n4\r\n5");
    RecordReader reader(4);
    ASSERT_FALSE(reader.Open(path));
    std::string_view record;
    ASSERT_TRUE(reader.Next(record));
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(record, "2");
    ASSERT_FALSE(reader.Rewind());
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(ReadRecords(reader), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST(RecordReader, RewindAfterTheEndReadsTheFileAgain)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string path = dir.Write("rewind.txt", "a\nb\n\x1A" "c\n");
    // The 0x1A ends the file after "a" and "b". The extra Next checks that the reader stays at the
    // end, and Rewind must then give the same two records.
    RecordReader reader(2);
    ASSERT_FALSE(reader.Open(path));
    std::vector<std::string> expected{"a", "b"};
    EXPECT_EQ(ReadRecords(reader), expected);
    std::string_view record;
    EXPECT_FALSE(reader.Next(record));
    ASSERT_FALSE(reader.Rewind());
    EXPECT_EQ(ReadRecords(reader), expected);
}

// A reader holding every byte it has read goes back in memory: it hands out
// again what it read, even once the file has changed on disk. Any other
// reader, or one that has not read its file to the end, reads the file again
// (and finds it changed).
TEST(RecordReader, RewindGoesBackInMemoryOnlyWhenEveryByteIsHeld)
{
    struct Case {
        Keep keep;
        bool readToTheEnd;
        bool inMemory;
    };
    // Only a reader that keeps the whole file, Held or Everything, and has read it to the end can
    // rewind in memory. Everything after one record, or Unread, goes back to the disk.
    for (const Case& c : {Case{Keep::Held, true, true}, Case{Keep::Everything, true, true},
                          Case{Keep::Everything, false, false}, Case{Keep::Unread, true, false}}) {
        SCOPED_TRACE(NameOf(c.keep) + (c.readToTheEnd ? ", read to the end" : ", one record read"));
        TempDir dir;
        ASSERT_TRUE(dir.Valid());
        const std::string path = dir.Write("held.txt", "1\n2\n3\n");
        RecordReader reader(2);
        ASSERT_FALSE(reader.Open(path, c.keep));
        std::string_view record;
        ASSERT_TRUE(reader.Next(record));
        if (c.readToTheEnd) {
            EXPECT_EQ(ReadRecords(reader), (std::vector<std::string>{"2", "3"}));
        }
        // The overwrite keeps the file's length, so the reader that reads again hands out "7"
        // before it finds the change and fails.
        ASSERT_TRUE(OverwriteInPlace(path, 0, "7\n8\n9\n"));
        ASSERT_FALSE(reader.Rewind());
        const std::vector<std::string> again = ReadRecords(reader);
        if (c.inMemory) {
            EXPECT_EQ(again, (std::vector<std::string>{"1", "2", "3"}));
            EXPECT_FALSE(reader.Failed());
        } else {
            ASSERT_FALSE(again.empty());
            EXPECT_EQ(again.front(), "7");
            EXPECT_TRUE(reader.Failed());
        }
    }
}

// Positions count line ends as well. "abc\r\n" is 5 bytes, "de\n" brings it to 8, and the final
// "f" to 9, which equals Size.
TEST(RecordReader, PositionCountsTheBytesOfTheRecordsHandedOut)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string path = dir.Write("position.txt", "abc\r\nde\nf");
    for (const Keep keep : kKeeps) {
        SCOPED_TRACE(NameOf(keep));
        RecordReader reader(2);
        ASSERT_FALSE(reader.Open(path, keep));
        EXPECT_EQ(reader.Size(), 9u);
        std::vector<std::uint64_t> positions;
        std::string_view record;
        while (reader.Next(record))
            positions.push_back(reader.Position());
        EXPECT_EQ(positions, (std::vector<std::uint64_t>{5, 8, 9}));
    }
}

// The first file is left half read. The second Open must drop it and its pending bytes.
TEST(RecordReader, CanBeReusedForAnotherFile)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string first = dir.Write("first.txt", "1a\r\n1b\r\n");
    std::string second = dir.Write("second.txt", "2a\n");
    RecordReader reader(3);
    ASSERT_FALSE(reader.Open(first));
    std::string_view record;
    ASSERT_TRUE(reader.Next(record));
    ASSERT_FALSE(reader.Open(second));
    EXPECT_EQ(ReadRecords(reader), (std::vector<std::string>{"2a"}));
}

// The reader was never opened: Next gives nothing and Rewind reports EBADF.
TEST(RecordReader, ClosedReaderGivesNoRecordAndCannotRewind)
{
    RecordReader reader;
    std::string_view record;
    EXPECT_FALSE(reader.Next(record));
    FileResult error = reader.Rewind();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, EBADF);
}

TEST(RecordReader, ReadErrorIsToldApartFromTheEnd)
{
    // Reading the process's own memory at address 0 fails with EIO.
    RecordReader reader;
    ASSERT_FALSE(reader.Open("/proc/self/mem"));
    std::string_view record;
    EXPECT_FALSE(reader.Next(record));
    ASSERT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Error()->code, EIO);
    EXPECT_EQ(reader.Error()->operation, FileOperation::Read);
    EXPECT_EQ(reader.Error()->path, "/proc/self/mem");
    // After a read error, Next stays false rather than trying again.
    EXPECT_FALSE(reader.Next(record));

    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // Opening another file on the same reader clears the earlier failure.
    ASSERT_FALSE(reader.Open(dir.Write("ok.txt", "a\n")));
    EXPECT_EQ(ReadRecords(reader), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(reader.Failed());
}

struct OpenErrorCase {
    const char* name;
    std::string path;
    int code;
};

// Each way of failing must set its own errno and produce a reason different from the others.
// Describe joins the path, "cannot open" and the reason.
TEST(RecordReader, OpenErrorsNameTheFileAndGiveDistinctReasons)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::filesystem::create_directory(dir / "folder");
    std::vector<OpenErrorCase> cases{
        {"missing file", dir / "missing.txt", ENOENT},
        {"directory", dir / "folder", EISDIR},
        {"name that does not convert", dir / "abc\x81", EILSEQ},
    };
    std::string locked = dir.Write("locked.txt", "secret\n");
    ::chmod(locked.c_str(), 0);
    if (::geteuid() != 0)
        cases.push_back({"permission denied", locked, EACCES});
    else
        std::cout << "Running as root: the permission case cannot fail and is left out.\n";

    std::set<std::string> reasons;
    for (const OpenErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordReader reader;
        FileResult error = reader.Open(c.path);
        ASSERT_TRUE(error);
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_EQ(error->operation, FileOperation::Open);
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->path, c.path);
        EXPECT_FALSE(error->reason.empty());
        EXPECT_EQ(Describe(*error), c.path + ": cannot open: " + error->reason);
        reasons.insert(error->reason);
    }
    // A set of the reasons with as many entries as cases proves they all differ.
    EXPECT_EQ(reasons.size(), cases.size());
}

// Should an open wait for a pipe's writer, the rescuer comes as that writer
// after a while, and the case fails instead of hanging.
class PipeRescuer {
public:
    // The thread polls every 10 ms, up to 500 times (5 s), until told it is done. If not, it opens
    // the pipe for writing without blocking. That lets an open waiting for a writer return, and
    // fails harmlessly when no reader is waiting.
    explicit PipeRescuer(std::string pipe) : m_thread([this, pipe] {
        for (int waited = 0; waited < 500 && !m_done; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (m_done)
            return;
        m_rescued = true;
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    })
    {
    }
    // Whether the rescuer had to come.
    bool Finish()
    {
        // Must run before destruction, since destroying a joinable std::thread terminates the
        // program. Joining makes m_rescued final.
        m_done = true;
        m_thread.join();
        return m_rescued;
    }

private:
    // Both flags are shared between the test thread and the rescuer thread, hence atomic.
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_rescued{false};
    std::thread m_thread;
};

// What a source is, is decided on what the reader opened: a pipe put in the
// place of a file after a look at it is refused all the same, without waiting
// for a writer; a device, and a link to either, too. Other text may be read
// from anything.
TEST(RecordReader, ASourceThatIsNotARegularFileIsRefusedOnWhatWasOpenedWithoutWaiting)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // The stat taken before the swap shows a regular file. The FIFO then replaces it under the
    // same name, so a check on the name alone would be out of date.
    const std::string swapped = dir.Write("swapped.csv", "a,b\n");
    struct stat looked {};
    ASSERT_EQ(::stat(swapped.c_str(), &looked), 0);
    ASSERT_TRUE(S_ISREG(looked.st_mode));
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::rename(fifo, swapped);
    // A link ending in .csv that points to /dev/zero checks that the reader judges the device it
    // reached, not the link's name.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.csv");

    const std::pair<std::string, std::string> cases[] = {{swapped, "a pipe (FIFO)"},
                                                         {dir / "zero.csv", "a character device"}};
    for (const auto& [path, what] : cases) {
        SCOPED_TRACE(path);
        RecordReader reader;
        // The rescuer watches the swapped pipe in both cases, so an open that blocks on it still
        // returns.
        PipeRescuer rescuer(swapped);
        const FileResult error = reader.Open(path);
        EXPECT_FALSE(rescuer.Finish()) << "the open waited for a writer";
        ASSERT_TRUE(error);
        EXPECT_EQ(error->operation, FileOperation::Open);
        EXPECT_EQ(error->code, EINVAL);
        EXPECT_EQ(error->reason, what + ", not a regular file");
        EXPECT_EQ(error->path, path);
        EXPECT_FALSE(reader.IsOpen());
    }

    RecordReader reader;
    PipeRescuer rescuer(swapped);
    // With Accept::AnyFile the pipe opens, and it must do so without waiting for a writer.
    EXPECT_FALSE(reader.Open(swapped, Keep::Unread, Accept::AnyFile));
    EXPECT_FALSE(rescuer.Finish()) << "the open waited for a writer";
    EXPECT_TRUE(reader.IsOpen());
}

TEST(RecordReader, NameThatDoesNotConvertNeverOpensAnotherFile)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // A lossy conversion could turn either name into an existing file's name.
    dir.Write("abc", "wrong file\n");
    dir.Write("abc\xEF\xBF\xBD", "wrong file\n");
    std::string unconvertible = dir / "abc\x81";
    // The test relies on the name failing to convert, which makes the reader refuse it with
    // EILSEQ.
    ASSERT_FALSE(cp932::ToUtf8(unconvertible));
    RecordReader reader;
    FileResult error = reader.Open(unconvertible);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, EILSEQ);

    // The NUL would cut the name at "abc", an existing file, so the reader must refuse it with
    // EINVAL.
    std::string withNul = dir / "abc";
    withNul += "\0.txt"s;
    error = reader.Open(withNul);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, EINVAL);
    EXPECT_FALSE(reader.IsOpen());
}

TEST(RecordReader, OpensANameWithJapaneseCharacters)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string name = "\x8F\x5A\x8F\x8A\x83\x66\x81\x5B\x83\x5E.csv";
    // This assertion fixes which UTF-8 name the given bytes stand for. The file is written under
    // that UTF-8 name and opened by the other one.
    ASSERT_EQ(cp932::ToUtf8(name), "住所データ.csv");
    dir.Write("住所データ.csv", "1\r\n");
    RecordReader reader;
    FileResult error = reader.Open(dir / name);
    ASSERT_FALSE(error) << Describe(*error);
    EXPECT_EQ(ReadRecords(reader), (std::vector<std::string>{"1"}));
}

TEST(RecordReader, ReadsThePostalCodeFileWholeAndUnchanged)
{
    // The corpus is optional, so the test skips when it is absent.
    std::string path = LODESTREL_CORPORA_DIR "/postal_csv/KEN_ALL.CSV";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "corpus not present: " << path;
    std::string bytes = ReadAll(path);
    // A block size of 4093 makes the boundaries fall elsewhere than with the default.
    for (std::size_t blockSize : {std::size_t{4093}, RecordReader::DefaultBlockSize}) {
        SCOPED_TRACE("block size " + std::to_string(blockSize));
        RecordReader reader(blockSize);
        ASSERT_FALSE(reader.Open(path));
        std::string joined;
        joined.reserve(bytes.size());
        std::size_t count = 0;
        std::string_view record;
        while (reader.Next(record)) {
            joined += record;
            // Adding CRLF back after every record rebuilds the file exactly only if every record
            // ends with CRLF and nothing follows a 0x1A.
            joined += "\r\n";
            ++count;
        }
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(count, 124825u);
        EXPECT_TRUE(joined == bytes);
        // After the last record, the position equals the file's size in bytes.
        EXPECT_EQ(reader.Position(), bytes.size());
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// marked is the encoding MarkedEncoding must report after reading.
struct MarkCase {
    const char* what;
    std::string bytes;
    TextEncoding marked;
    std::vector<std::string> records;  // UTF-8 after a mark
};

// Rows cover no mark, a full UTF-8 mark, and two bytes of one, which are not a mark and stay as
// text. In the UTF-16LE row, "\x42\x30" is one unit, given in UTF-8 as "\xE3\x81\x82", and CR LF
// units end records. In the U+001A row, "\x1A\x4E" is a character that does not end the file,
// while the unit "\x1A\0" does, so "x" never appears.
const MarkCase kMarkCases[] = {
    {"no mark", "a\r\n\x82\xA0\r\n", TextEncoding::Cp932, {"a", "\x82\xA0"}},
    {"UTF-8 mark", "\xEF\xBB\xBF" "a,b\r\nc", TextEncoding::Utf8, {"a,b", "c"}},
    {"only a UTF-8 mark", "\xEF\xBB\xBF", TextEncoding::Utf8, {}},
    {"a mark's start only", "\xEF\xBB", TextEncoding::Cp932, {"\xEF\xBB"}},
    {"UTF-16LE", "\xFF\xFE" "a\0\t\0\x42\x30\r\0\n\0\r\0\n\0b\0"s, TextEncoding::Utf16LE, {"a\t\xE3\x81\x82", "", "b"}},
    {"UTF-16BE", "\xFE\xFF\0a\0\r\0\n\x30\x42"s, TextEncoding::Utf16BE, {"a", "\xE3\x81\x82"}},
    {"UTF-16 ends at U+001A, not at a byte 0x1A", "\xFF\xFE\x1A\x4E\n\0\x1A\0x\0"s, TextEncoding::Utf16LE,
     {"\xE4\xB8\x9A"}},
    {"only a UTF-16 mark", "\xFF\xFE", TextEncoding::Utf16LE, {}},
};

TEST(RecordReader, WithMarksDecidingLeavesTheMarkOutAndReadsUtf16AsUtf8InEveryBlockSize)
{
    TempDir dir;
    for (const MarkCase& c : kMarkCases) {
        const std::string path = dir.Write("marked.txt", c.bytes);
        for (Keep keep : kKeeps) {
            for (std::size_t blockSize : {1, 2, 3, 5, 64}) {
                SCOPED_TRACE(std::string(c.what) + ", " + NameOf(keep) + ", block " + std::to_string(blockSize));
                RecordReader reader(blockSize);
                // Marks::Decide tells the reader to look for a mark at the start of the file and
                // read by it.
                ASSERT_FALSE(reader.Open(path, keep, Accept::RegularFile, Marks::Decide));
                EXPECT_EQ(ReadRecords(reader), c.records);
                EXPECT_FALSE(reader.Failed());
                EXPECT_EQ(reader.MarkedEncoding(), c.marked);
                // After Rewind the same records must come out, with the mark again left out.
                ASSERT_FALSE(reader.Rewind());
                EXPECT_EQ(ReadRecords(reader), c.records);
                // The block kept holds the records, without the mark; a
                // mapping only of a file read as it is.
                EXPECT_EQ(reader.StretchesStay(), keep == Keep::Mapped);
                // A reader that keeps only unread bytes has no whole block to hand over.
                if (keep == Keep::Unread)
                    continue;
                const RecordBlock block = reader.TakeBlock();
                std::vector<std::string> kept;
                for (std::string_view bytes = block.Bytes(); !bytes.empty();)
                    kept.emplace_back(TakeRecord(bytes));
                EXPECT_EQ(kept, c.records);
            }
        }
    }
}

// A UTF-16 file held in memory is transcoded whole at the first read: its
// stretches are cut as a mapping's and stay valid, and it takes a stop
// request, a change and a U+001A as a file read block by block does.
TEST(RecordReader, AUtf16FileHeldInMemoryIsTranscodedWholeAndHandedOutInStretchesThatStay)
{
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string utf8;
    std::string utf16 = "\xFF\xFE";
    // The UTF-16LE file and its expected UTF-8 text are built side by side. Each record holds a
    // number, a tab and one character, ended by CRLF.
    for (int n = 0; utf16.size() < 300 * 1024; ++n) {
        const std::string number = std::to_string(n);
        utf8 += number + "\t\xE3\x81\x82\r\n";
        for (const char digit : number)
            utf16 += std::string{digit, '\0'};
        utf16 += std::string("\t\0\x42\x30\r\0\n\0", 8);
    }
    const std::string path = dir.Write("utf16.tsv", utf16);
    // The second tail is a U+001A followed by 'z', so the reading must end before it and give the
    // same text.
    for (const std::string& tail : {std::string(), std::string("\x1A\0z\0", 4)}) {
        ASSERT_TRUE(dir.Write("utf16.tsv", utf16 + tail) == path);
        RecordReader reader(4096);
        ASSERT_FALSE(reader.Open(path, Keep::Mapped, Accept::RegularFile, Marks::Decide));
        EXPECT_TRUE(reader.StretchesStay());
        std::vector<std::string_view> stretches;
        for (std::string_view stretch; reader.NextStretch(stretch);)
            stretches.push_back(stretch);
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(reader.MarkedEncoding(), TextEncoding::Utf16LE);
        // Each stretch holds at most 4096 bytes, so there must be at least the UTF-8 size divided
        // by 4096 of them.
        EXPECT_GE(stretches.size(), utf8.size() / 4096);
        std::string joined;
        for (const std::string_view stretch : stretches) {
            EXPECT_LE(stretch.size(), 4096u);
            EXPECT_EQ(stretch.back(), '\n');
            joined += stretch;
        }
        EXPECT_TRUE(joined == utf8);
        ASSERT_FALSE(reader.Rewind());
        EXPECT_EQ(ReadRecords(reader).size(), static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n')));
        EXPECT_TRUE(reader.TakeBlock().Bytes() == utf8);
    }
    {
        RecordReader reader(4096);
        ASSERT_FALSE(reader.Open(path, Keep::Mapped, Accept::RegularFile, Marks::Decide));
        // The stop is requested before the first read, so the whole-file conversion must see it
        // and fail with ECANCELED. Withdrawing it afterwards keeps later tests unaffected.
        RequestStop();
        std::string_view stretch;
        EXPECT_FALSE(reader.NextStretch(stretch));
        WithdrawStopRequest();
        ASSERT_TRUE(reader.Failed());
        EXPECT_EQ(reader.Error()->code, ECANCELED);
    }
    {
        RecordReader reader(4096);
        ASSERT_FALSE(reader.Open(path, Keep::Mapped, Accept::RegularFile, Marks::Decide));
        // Bytes 2 and 3, the first unit after the mark, are replaced with the same length. The
        // conversion read must still notice that the file changed.
        ASSERT_TRUE(testing::OverwriteInPlace(path, 2, std::string("9\0", 2)));
        std::string_view stretch;
        while (reader.NextStretch(stretch)) {
        }
        ASSERT_TRUE(reader.Failed());
        EXPECT_EQ(reader.Error()->path, path);
    }
}

TEST(RecordReader, WithoutMarksDecidingAMarkStaysInTheFirstRecord)
{
    TempDir dir;
    const std::string path = dir.Write("marked.txt", "\xEF\xBB\xBF" "a\r\n");
    // ReadFile opens without Marks::Decide, so the three mark bytes stay at the front of the first
    // record.
    EXPECT_EQ(ReadFile(path, 64), std::vector<std::string>{"\xEF\xBB\xBF" "a"});
}

}  // namespace
}  // namespace platform
