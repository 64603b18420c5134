/*
 * Spawns the helper with posix_spawnp and passes it the pipe's write end by number through its
 * arguments. The constructor then blocks while it reads the first line from the read end. A child
 * that writes no line is sent SIGTERM and reaped at once, which leaves m_pid at -1. A ready child
 * keeps its pid until the destructor ends and reaps it.
 */
#include "ReadyChild.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The first line written to fd, read until it ends or ten seconds pass.
std::string ReadLine(int fd)
{
    std::string line;
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    // Each poll waits up to 10000 ms for the next byte. The loop also stops at end of file, which
    // comes once every write end is closed.
    while (poll(&p, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    return line;
}

}  // namespace

ReadyChild::ReadyChild(const std::vector<std::string>& argv)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    std::vector<std::string> args = argv;
    for (std::string& arg : args)
        for (std::size_t at = arg.find("{fd}"); at != std::string::npos; at = arg.find("{fd}"))
            arg.replace(at, 4, std::to_string(pipeFds[1]));
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int error = posix_spawnp(&m_pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end here. Otherwise ReadLine would never see end of file
    // when the child dies early, only the time-out.
    close(pipeFds[1]);
    if (error != 0) {
        m_pid = -1;
        close(pipeFds[0]);
        return;
    }
    m_line = ReadLine(pipeFds[0]);
    close(pipeFds[0]);
    if (m_line.empty()) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

ReadyChild::~ReadyChild()
{
    // Skips kill when there is no child, since kill with a pid of -1 would signal every process
    // the caller may signal.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}
