/*
 * Starts a query program with its standard output on a pipe, reads that output within a deadline
 * and a size cap, then reaps the child. Because ReadToEnd waits with poll, a silent program cannot
 * hold the caller past the limit. When reading stops early the child is killed before WaitFor, so
 * the wait cannot hang. Only output that ended in time from a program that exited with status 0
 * counts as an answer.
 */
#include "platform/system/CommandOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace platform {
namespace {

constexpr std::size_t kMostOutput = 64 * 1024;  // a query's answer is a line or two

using Clock = std::chrono::steady_clock;

// Reads from fd until its end; false when the deadline or kMostOutput bytes
// came first, or reading failed.
bool ReadToEnd(int fd, Clock::time_point deadline, std::string& output)
{
    char buffer[4096];
    while (output.size() < kMostOutput) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready{fd, POLLIN, 0};
        // left is recomputed every round, so polls repeated after interruptions still end at the
        // same deadline. A return of 0 means the time ran out.
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    // Reaching kMostOutput counts as failure, so a program with an overlong answer is killed too.
    return false;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

std::optional<std::string> CommandOutput(const std::vector<std::string>& argv, std::chrono::milliseconds limit)
{
    if (argv.empty())
        return std::nullopt;
    int pipeEnds[2];
    // O_CLOEXEC keeps the read end out of the child. The dup2 onto standard output gives the child
    // a copy without that flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent must drop its write end here; otherwise read would never see end of file after
    // the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }

    std::string output;
    const bool ended = ReadToEnd(pipeEnds[0], Clock::now() + limit, output);
    ::close(pipeEnds[0]);
    if (!ended)
        ::kill(pid, SIGKILL);
    const int status = WaitFor(pid);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

}  // namespace platform
