// Cutting records out of a block and counting its line ends.

#include "platform/files/RecordBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// TakeRecord cuts the first record off the front of the view and moves the view past it. The loop
// ends once the view is empty, so every byte lands in exactly one record.
TEST(RecordBlock, TakeRecordDropsTheLineEndAndKeepsALastRecordWithoutOne)
{
    // Traced: "ab\r\n" gives "ab", the lone "\n" gives "", and "cd\r\r\n" gives "cd\r" because
    // only the CR right before the LF goes. "last\r" has no LF, so it keeps its CR.
    std::string_view rest = "ab\r\n\ncd\r\r\nlast\r";
    std::vector<std::string> records;
    while (!rest.empty())
        records.emplace_back(TakeRecord(rest));
    EXPECT_EQ(records, (std::vector<std::string>{"ab", "", "cd\r", "last\r"}));
}

TEST(RecordBlock, CountLineEndsCountsEveryLineFeedOfBlocksOfAnyLength)
{
    // A fixed seed gives the same bytes on every run, so a failing length and density can be
    // repeated.
    std::mt19937 random(10);
    // The lengths sit one below, at and one above 16 and 4080 bytes, with 0 and 9000 at the ends.
    // Densities run from no line ends to all line ends.
    for (const std::size_t length : {0, 1, 15, 16, 17, 255 * 16 - 1, 255 * 16, 255 * 16 + 1, 9000}) {
        for (const int density : {0, 2, 50, 100}) {
            std::string bytes(length, 'x');
            for (char& byte : bytes)
                if (static_cast<int>(random() % 100) < density)
                    byte = '\n';
            // The expected count comes from std::count over the same bytes, so any length and
            // density is checked against a plain byte-by-byte count.
            EXPECT_EQ(CountLineEnds(bytes), static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')))
                << length << " bytes, " << density << "% line ends";
        }
    }
}

}  // namespace
}  // namespace platform
