// The bus-error guard against a SIGBUS that another process sends: the signal
// does what it would have done without the guard (a handler of the program's
// runs, an ignored one is ignored, by default the process ends by it), and
// the guard stays armed for a file shortened afterwards.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/platform/files/TempDir.h"

extern char** environ;

namespace {

// The probe as a child process. Its standard input is a socket, so that
// writing to a probe that has ended fails without SIGPIPE; its standard
// output a pipe.
class Probe {
public:
    Probe(const std::string& mode, const std::string& file)
    {
        int input[2];
        int output[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        std::string program = BUS_GUARD_PROBE;
        std::string modeArgument = mode;
        std::string fileArgument = file;
        char* args[] = {program.data(), modeArgument.data(), fileArgument.data(), nullptr};
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, args, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_input = input[1];
        m_output = output[0];
    }
    ~Probe()
    {
        ::close(m_input);
        ::close(m_output);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }

    pid_t Pid() const { return m_pid; }
    // The next line it says, without its end; empty at the end of its output.
    std::string Line()
    {
        std::string line;
        char byte;
        while (::read(m_output, &byte, 1) == 1 && byte != '\n')
            line += byte;
        return line;
    }
    // Tells it to go on; false when it has ended.
    bool Go() const { return ::send(m_input, "\n", 1, MSG_NOSIGNAL) == 1; }
    // The exit status, or minus the signal that ended it.
    int Wait()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
};

struct SentCase {
    const char* name;
    const char* mode;        // the action before the guard
    std::vector<std::string> lines;  // what the probe says after "mapped"
    int status;
};

class SentBusError : public ::testing::TestWithParam<SentCase> {};

TEST_P(SentBusError, DoesWhatItWouldWithoutTheGuardAndTheGuardStays)
{
    platform::testing::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    std::string bytes;
    while (bytes.size() < 64 * 1024)
        bytes += "record " + std::to_string(bytes.size()) + "\n";
    Probe probe(GetParam().mode, dir.Write("mapped.txt", bytes));
    ASSERT_GT(probe.Pid(), 0);
    ASSERT_EQ(probe.Line(), "mapped");
    ASSERT_EQ(::kill(probe.Pid(), SIGBUS), 0);
    probe.Go();  // fails when the signal has ended it
    std::vector<std::string> lines;
    for (std::string line = probe.Line(); !line.empty(); line = probe.Line())
        lines.push_back(line);
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(probe.Wait(), GetParam().status);
}

const std::string Shortened = "error: the file was shortened while it was being read";

INSTANTIATE_TEST_SUITE_P(
    Actions, SentBusError,
    ::testing::Values(SentCase{"Ignored", "ignore", {"alive", Shortened}, 0},
                      SentCase{"Handled", "handler", {"alive", "handled 1 " + std::to_string(SI_USER), Shortened}, 0},
                      SentCase{"Default", "default", {}, -SIGBUS}),
    [](const ::testing::TestParamInfo<SentCase>& info) { return std::string(info.param.name); });

}  // namespace
