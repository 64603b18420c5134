// Spawning the program with pipes for its output.

#include "tests/app/CliProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Declared here so that MergedEnvironment can walk the test's own environment.
extern char** environ;

namespace clitest {

namespace {

// Matches the prefix name followed by '=', so asking for LANG does not match a LANGUAGE entry.
bool Names(const std::vector<std::string>& entries, std::string_view name)
{
    for (const std::string& entry : entries) {
        if (entry.starts_with(std::string(name) + "="))
            return true;
    }
    return false;
}

// The given entries, after an English locale for every one they leave out:
// the program speaks the tester's language only where a test asks for it.
std::vector<std::string> WithEnglishLocale(const std::vector<std::string>& given)
{
    std::vector<std::string> entries;
    // Each pinned entry is kept only when the given entries leave that variable out. The three
    // empty values count as unset in locale lookup, so LANG=C.UTF-8 decides. For given
    // {"LANG=ja_JP.UTF-8"} the result is {"LC_ALL=", "LC_MESSAGES=", "LANGUAGE=",
    // "LANG=ja_JP.UTF-8"}.
    for (const char* pinned : {"LANG=C.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="}) {
        const std::string_view entry(pinned);
        if (!Names(given, entry.substr(0, entry.find('='))))
            entries.emplace_back(entry);
    }
    entries.insert(entries.end(), given.begin(), given.end());
    return entries;
}

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& given)
{
    const std::vector<std::string> extra = WithEnglishLocale(given);
    std::vector<std::string> merged;
    // An inherited variable that the extra entries set is left out, and the extra entries go last,
    // so it appears once with the test's value. An entry without '=' is compared by its whole
    // text.
    for (char** entry = environ; *entry; ++entry) {
        std::string_view text(*entry);
        std::string_view name = text.substr(0, text.find('='));
        if (!Names(extra, name))
            merged.emplace_back(text);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The pointers point into the strings' own buffers and end with the null that argv and envp need,
// so texts must stay alive and unchanged until posix_spawn has run.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads from both descriptors until both reach their end.
void Drain(int outFd, int errFd, std::string& out, std::string& err)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* targets[2] = {&out, &err};
    // A negative descriptor counts as finished from the start: poll ignores it and the loop skips
    // it. This is the case for the read end that is closed for PipeWithoutReader.
    int open = (outFd >= 0) + (errFd >= 0);
    char buffer[65536];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                targets[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// A pseudo-terminal: [0] the side the test reads, [1] the program's side.
bool OpenTerminal(int (&ends)[2])
{
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return false;
    const char* name = nullptr;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || !(name = ::ptsname(master))) {
        ::close(master);
        return false;
    }
    // The program's side is handed to the child by dup2, and the parent closes its own copy after
    // the spawn.
    int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return false;
    }
    ends[0] = master;
    ends[1] = slave;
    return true;
}

// Line ends and every other byte pass the terminal unchanged.
bool MakeRaw(int terminal)
{
    // cfmakeraw also turns off output processing, so a written "\n" does not become "\r\n". Only
    // the output terminal is made raw; the error terminal keeps its settings.
    termios settings {};
    if (::tcgetattr(terminal, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    return ::tcsetattr(terminal, TCSANOW, &settings) == 0;
}

}  // namespace

CliProcess::CliProcess(const CliLaunch& launch)
{
    int outPipe[2];
    int errPipe[2];
    const bool outOpen = launch.outputStream == OutputStream::Terminal ? OpenTerminal(outPipe) && MakeRaw(outPipe[1])
                                                                       : ::pipe2(outPipe, O_CLOEXEC) == 0;
    // When a stream cannot be opened, the constructor returns without a child, so Started() is
    // false and Finish() gives status -1 with empty output.
    if (!outOpen)
        return;
    const bool errOpen = launch.errorStream == ErrorStream::Terminal ? OpenTerminal(errPipe)
                                                                     : ::pipe2(errPipe, O_CLOEXEC) == 0;
    if (!errOpen) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO,
                                     launch.inputFile.empty() ? "/dev/null" : launch.inputFile.c_str(), O_RDONLY, 0);
    // The output pipe is opened for File and AppendedFile too. Its write end is close-on-exec and
    // the parent closes it after the spawn, so Drain finds its end at once and out stays empty.
    if (launch.outputStream == OutputStream::File || launch.outputStream == OutputStream::AppendedFile)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, launch.outputFile.c_str(),
                                         launch.outputStream == OutputStream::File ? O_WRONLY : O_WRONLY | O_APPEND, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    // dup2 clears close-on-exec on the new descriptor, so the child keeps the ends that pipe2 and
    // OpenTerminal opened with O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    // These closes run after the opens and dup2s above, so a listed 0, 1 or 2 ends up closed even
    // though an earlier action set it.
    for (int fd : launch.closedDescriptors)
        posix_spawn_file_actions_addclose(&actions, fd);
    // The chdir runs last, so a relative inputFile or outputFile is opened from the test's
    // directory, while the program resolves its own relative arguments from workDir.
    if (!launch.workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, launch.workDir.c_str());

    const std::string program = launch.program.empty() ? LODESTREL_CLI_PATH : launch.program;
    std::vector<std::string> argTexts{program};
    argTexts.insert(argTexts.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> envTexts = MergedEnvironment(launch.environment);
    std::vector<char*> argv = Pointers(argTexts);
    std::vector<char*> envp = Pointers(envTexts);
    pid_t pid = -1;
    // posix_spawn takes program as a path and does no PATH search. On failure m_pid stays -1, and
    // the read ends are still kept for the destructor to close.
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0)
        m_pid = pid;
    // The parent must close its write ends so that Drain sees end of file once the child has
    // closed its own; without this, reading would never end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    m_out = outPipe[0];
    m_err = errPipe[0];
    if (launch.outputStream == OutputStream::PipeWithoutReader) {
        ::close(m_out);
        m_out = -1;
    }
}

CliProcess::~CliProcess()
{
    // An unfinished child is killed and then reaped through Finish; the drain ends as the killed
    // child's descriptors close.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        Finish();
    }
    if (m_out >= 0)
        ::close(m_out);
    if (m_err >= 0)
        ::close(m_err);
}

void CliProcess::Signal(int signal) const
{
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

CliResult CliProcess::Finish()
{
    CliResult result;
    // When not started or already finished, the result is status -1 with empty output, so a second
    // Finish does nothing.
    if (m_pid <= 0)
        return result;
    // Draining comes before waiting, because a child blocked on a full pipe would never exit if
    // the test waited first.
    Drain(m_out, m_err, result.out, result.err);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    // Exit code 2 gives status 2, while death by SIGKILL (9) gives -9. The stop test's 130 and 143
    // therefore mean the program exited with those codes itself rather than dying by the signal.
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.status = -WTERMSIG(status);
    return result;
}

// The child is finished before process goes out of scope, so its destructor only closes the read
// ends.
CliResult RunCli(const CliLaunch& launch)
{
    CliProcess process(launch);
    return process.Finish();
}

}  // namespace clitest
