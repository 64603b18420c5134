// Cutting the block of a memory-mode source into stretches of whole records.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "BlockOfBytes.h"
#include "engine/SourceStretches.h"
#include "platform/files/RecordReader.h"
#include "tests/platform/files/FileChanges.h"
#include "tests/platform/files/TempDir.h"

namespace {

// Every length in these cases is reckoned from the stretch size, so the cases keep their meaning
// if that size changes.
constexpr std::size_t Stretch = SourceStretches::StretchBytes;

// Builds count records of length bytes each, one letter per record cycling a to z, each ended by
// CRLF. For example, Records(10, 2) is ten a's, CRLF, ten b's, CRLF, 24 bytes in all.
std::string Records(std::size_t length, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += std::string(length, 'a' + static_cast<char>(i % 26)) + "\r\n";
    return bytes;
}

struct StretchCase {
    const char* name;
    std::string block;
};

// Lets gtest print a case by its name instead of its possibly megabytes-long block.
void PrintTo(const StretchCase& stretchCase, std::ostream* out)
{
    *out << stretchCase.name;
}

class SourceStretchCuts : public ::testing::TestWithParam<StretchCase> {};

TEST_P(SourceStretchCuts, EveryStretchEndsAfterALineEndAndTogetherTheyAreTheBlock)
{
    const std::string& block = GetParam().block;
    const platform::RecordBlock records = BlockOfBytes(block);
    SourceStretches source;
    source.FromBlock(records, "block.csv", std::nullopt);
    std::string joined;
    std::string_view stretch;
    int count = 0;
    while (source.Next(stretch)) {
        // A stretch is never empty, not even for the empty block, which simply yields none.
        ASSERT_FALSE(stretch.empty());
        joined += stretch;
        ++count;
        // Only stretches before the last are held to the cut rules. The last may end without a
        // line end, as in "ab\ncd".
        if (joined.size() < block.size()) {
            EXPECT_EQ(stretch.back(), '\n') << "stretch " << count;
            // Cut at the last line end within the size, unless one record is longer.
            const std::size_t lineEnds = std::string_view(stretch).substr(0, stretch.size() - 1).find('\n');
            EXPECT_TRUE(stretch.size() <= Stretch || lineEnds == std::string_view::npos) << "stretch " << count;
        }
    }
    // Joined back together, the stretches are the block byte for byte, with nothing lost or
    // repeated.
    EXPECT_EQ(joined, block);
    EXPECT_FALSE(source.Next(stretch));
}

// LineEndAtTheCut puts a '\n' as the last byte of the first stretch size. LineEndJustAfterTheCut
// makes the first record one byte longer than a stretch. ManyShortRecords is 90,000 records of 39
// bytes, 3,510,000 bytes, plus "tail" without a line end.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SourceStretchCuts,
    ::testing::Values(StretchCase{"Empty", ""},
                      StretchCase{"SmallWithoutLineEnd", "ab\ncd"},
                      StretchCase{"LineEndAtTheCut", std::string(Stretch - 1, 'x') + "\n" + Records(10, 5)},
                      StretchCase{"LineEndJustAfterTheCut", std::string(Stretch, 'x') + "\n" + Records(10, 5)},
                      StretchCase{"ManyShortRecords", Records(37, 90000) + "tail"},
                      StretchCase{"RecordLongerThanAStretch", Records(10, 3) + std::string(3 * Stretch, 'y') + "\n" +
                                                                  Records(5, 3)},
                      StretchCase{"LongLastRecordWithoutLineEnd", "a\n" + std::string(2 * Stretch, 'z')}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

}  // namespace

namespace {

TEST(SourceStretches, AMappedBlockWhoseFileIsShortenedEndsWithAReadErrorNamingTheFile)
{
    platform::testing::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string bytes = Records(100, 30000);
    const std::string path = dir.Write("source.csv", bytes);
    platform::RecordReader reader;
    // The file is kept as a mapping of the file itself. That is why shortening the file later
    // reaches the block.
    ASSERT_FALSE(reader.Open(path, platform::Keep::Mapped));
    std::string_view stretch;
    // The reader must run to the end before its block is taken.
    while (reader.NextStretch(stretch)) {
    }
    const platform::RecordBlock block = reader.TakeBlock();
    ASSERT_NE(block.Mapping(), nullptr);

    // Cuts the file to 1,572,864 bytes of its 3,060,000. The mapping past that point is no longer
    // backed by the file.
    std::filesystem::resize_file(path, 1536 * 1024);
    SourceStretches source;
    source.FromBlock(block, path, std::nullopt);
    std::string joined;
    while (source.Next(stretch))
        joined += stretch;
    ASSERT_TRUE(source.Error());
    EXPECT_EQ(source.Error()->path, path);
    EXPECT_EQ(source.Error()->reason, "the file was shortened while it was being read");
    // The stretch before the cut came out whole; none past it.
    EXPECT_EQ(joined.size(), bytes.rfind('\n', Stretch - 1) + 1);
}

// What a pass holds its source to at its end, and before each write.
TEST(SourceStretches, APassEndsWithTheChangedErrorWhenItFoundOtherRecordsOrTheMappedFileChanged)
{
    // A copied block and an all-zero stamp. Here only the record counts given to EndPass decide
    // the result.
    const platform::RecordBlock copy = BlockOfBytes("a\nb\n");
    const platform::FileStamp counted{};
    // searched is the count a pass found, or nullopt when it has none. counted is the survey's
    // count. whole is what EndPass must answer.
    struct PassEnd {
        std::optional<std::int64_t> searched;
        std::int64_t counted;
        bool whole;
    };
    // Equal counts end whole. A pass that found 2 of 3 ends with the error set. Without a searched
    // count, nothing is compared and the pass ends whole.
    for (const PassEnd& end : {PassEnd{2, 2, true}, PassEnd{2, 3, false}, PassEnd{std::nullopt, 3, true}}) {
        SourceStretches source;
        source.FromBlock(copy, "copy.csv", counted);
        EXPECT_EQ(source.EndPass(end.searched, end.counted), end.whole) << end.counted;
        EXPECT_EQ(source.Error().has_value(), !end.whole);
    }

    platform::testing::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // Five bytes, "a\n", two zero bytes and '\n', so the file holds zeros of its own.
    const std::string path = dir.Write("source.csv", std::string("a\n\0\0\n", 5));
    platform::RecordReader reader;
    ASSERT_FALSE(reader.Open(path, platform::Keep::Mapped));
    std::string_view stretch;
    while (reader.NextStretch(stretch)) {
    }
    // The stamp is taken from the reader before the block. MayWrite compares the file against it.
    const platform::FileStamp stamp = reader.Stamp();
    const platform::RecordBlock block = reader.TakeBlock();
    ASSERT_NE(block.Mapping(), nullptr);
    SourceStretches source;
    source.FromBlock(block, path, stamp);
    // Zeros of the file's own are written while it is as it was counted.
    EXPECT_TRUE(source.MayWrite(std::string("\0\0\n", 3)));
    // Replaces the first byte with 'b' and keeps the size, so only a check of the contents can see
    // the change.
    ASSERT_TRUE(platform::testing::OverwriteInPlace(path, 0, "b"));
    EXPECT_TRUE(source.MayWrite("a\n")) << "bytes without a zero cannot be read past an end";
    // Once the file differs from its stamp, zeros are refused and the changed error is set.
    EXPECT_FALSE(source.MayWrite(std::string("\0\0\n", 3)));
    ASSERT_TRUE(source.Error());
    EXPECT_EQ(source.Error()->reason, "the file changed while it was being read");
    // With the error set, EndPass fails even though both counts are 3.
    EXPECT_FALSE(source.EndPass(3, 3));
}

}  // namespace
