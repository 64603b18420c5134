#include "platform/system/StandardDescriptors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs body in a child process with the given standard descriptors closed;
// the child's exit status is body's result.
int InChildWithout(std::initializer_list<int> closed, int (*body)())
{
    const pid_t child = ::fork();
    if (child == 0) {
        for (int fd : closed)
            ::close(fd);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// 0 when all three descriptors are open afterwards and a new file gets a
// number above them; otherwise the number that was wrongly handed out.
int OpenFileAfterRepair()
{
    platform::OpenClosedStandardDescriptors();
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1)
            return 10 + fd;
    const int file = ::open("/dev/null", O_RDONLY);
    return file > 2 ? 0 : 20 + file;
}

}  // namespace

TEST(StandardDescriptors, ClosedOnesAreOpenedSoThatNoFileTakesTheirNumber)
{
    EXPECT_EQ(InChildWithout({0}, OpenFileAfterRepair), 0);
    EXPECT_EQ(InChildWithout({2}, OpenFileAfterRepair), 0);
    EXPECT_EQ(InChildWithout({0, 2}, OpenFileAfterRepair), 0);
    EXPECT_EQ(InChildWithout({0, 1, 2}, OpenFileAfterRepair), 0);
    EXPECT_EQ(InChildWithout({}, OpenFileAfterRepair), 0);
}
