// The stand-in that tests read in a file's place, to make a reading wait:
// the reader reads the stand-in's bytes but still takes the file for what it
// is (a regular file of its size); other files, and the file once the
// stand-in has gone, read themselves.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files/OpenFile.h"
#include "platform/files/RecordReader.h"
#include "tests/platform/files/TempDir.h"

namespace platform {
namespace {

std::string FirstRecord(const std::string& path)
{
    RecordReader reader;
    if (reader.Open(path))
        return "<not opened>";
    std::string record;
    return reader.Next(record) ? record : "<none>";
}

TEST(ReadStandIn, TheReaderReadsTheStandInInTheFilesPlaceWhileItLives)
{
    testing::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string file = dir.Write("file.txt", "own\n");
    const std::string other = dir.Write("other.txt", "other\n");
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    (void)!::write(ends[1], "stood in\n", 9);
    ::close(ends[1]);
    {
        const ScopedReadStandIn standIn(
            [&](std::string_view path) { return path == file ? ::fcntl(ends[0], F_DUPFD_CLOEXEC, 0) : -1; });
        RecordReader reader;
        ASSERT_FALSE(reader.Open(file, Keep::Mapped));
        EXPECT_EQ(reader.Size(), 4u);
        std::string record;
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(record, "stood in");
        EXPECT_EQ(FirstRecord(other), "other");
    }
    ::close(ends[0]);
    EXPECT_EQ(FirstRecord(file), "own");
}

}  // namespace
}  // namespace platform
