/*
 * Turns a code page 932 command line into a resolved executable and an argument list, then starts
 * that program detached. ParseCommandLine converts the text to UTF-8. It takes the program from a
 * leading quoted path, or else from the shortest space-ended prefix that names an executable, and
 * splits the rest with SplitArguments. StartDetached starts a reaper thread, spawns the program in
 * a session of its own, and hands the new pid to the reaper through a promise. Errors come back as
 * errno values, and 0 on success.
 */
#include "platform/system/ProcessLaunch.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <future>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/text/Convert.h"

extern char** environ;

namespace platform {
namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a link to an executable file counts. access checks execute permission
    // for the real user.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The executable a program token names: itself when it holds a slash,
// otherwise the first match in PATH. Empty when there is none.
std::string ResolveProgram(const std::string& token)
{
    if (token.empty())
        return {};
    if (token.find('/') != std::string::npos)
        return IsExecutableFile(token) ? token : std::string();
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to a fixed list. A PATH that is set but empty acts as one empty
    // entry.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // An empty PATH entry stands for the current directory.
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + token;
        if (IsExecutableFile(candidate))
            return candidate;
        if (colon == std::string_view::npos)
            return {};
        dirs.remove_prefix(colon + 1);
    }
}

std::string_view TrimLeadingBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

std::vector<std::string> SplitArguments(std::string_view rest)
{
    rest = TrimLeadingBlanks(rest);
    // A rest wholly enclosed in quotes becomes one argument, taken verbatim with any inner quotes
    // and blanks.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        return {std::string(rest.substr(1, rest.size() - 2))};
    std::vector<std::string> args;
    std::string current;
    bool inQuotes = false;
    bool inToken = false;
    for (char c : rest) {
        if (c == '"') {
            // Quotes only switch how blanks are handled and are then dropped. An empty pair still
            // makes a token, so a "b c" "" gives a, b c and an empty argument.
            inQuotes = !inQuotes;
            inToken = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (inToken)
                args.push_back(std::move(current));
            current.clear();
            inToken = false;
        } else {
            current.push_back(c);
            inToken = true;
        }
    }
    if (inToken)
        args.push_back(std::move(current));
    return args;
}

}  // namespace

int ParseCommandLine(std::string_view commandLine, ParsedCommandLine& parsed)
{
    const auto utf8 = cp932::ToUtf8(commandLine);
    // Text with no UTF-8 form gives EILSEQ before any program is looked up.
    if (!utf8)
        return EILSEQ;
    const std::string_view line = TrimLeadingBlanks(*utf8);

    if (!line.empty() && line.front() == '"') {
        const std::size_t close = line.find('"', 1);
        // Without a closing quote, the rest of the line is the program and there are no arguments.
        const std::size_t end = close == std::string_view::npos ? line.size() : close;
        parsed.program = ResolveProgram(std::string(line.substr(1, end - 1)));
        parsed.args = SplitArguments(close == std::string_view::npos ? std::string_view() : line.substr(close + 1));
        return parsed.program.empty() ? ENOENT : 0;
    }
    // Each prefix that ends at a space is tried, shortest first. For /opt/my app/run -x, /opt/my
    // is tried first, then /opt/my app/run; if that one is executable it wins and -x becomes the
    // argument.
    for (std::size_t end = line.find(' ');; end = line.find(' ', end + 1)) {
        const std::size_t tokenEnd = end == std::string_view::npos ? line.size() : end;
        parsed.program = ResolveProgram(std::string(line.substr(0, tokenEnd)));
        if (!parsed.program.empty()) {
            parsed.args = SplitArguments(line.substr(tokenEnd));
            return 0;
        }
        if (end == std::string_view::npos)
            return ENOENT;
    }
}

int StartDetached(std::string_view commandLine)
{
    ParsedCommandLine parsed;
    if (const int error = ParseCommandLine(commandLine, parsed))
        return error;

    std::vector<char*> argv;
    // argv points into the strings held by parsed, which stay alive through the posix_spawn call.
    argv.push_back(parsed.program.data());
    for (std::string& arg : parsed.args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The program runs in a session of its own with default signal handling,
    // so that neither a Ctrl-C meant for us nor our signal mask reaches it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // Nobody waits for the program; a thread reaps it when it ends, so that it
    // leaves no zombie. The thread starts first: when the system cannot start
    // one, that is the error, and no program is left unreaped.
    std::promise<pid_t> started;
    std::thread reaper;
    try {
        reaper = std::thread([pid = started.get_future()]() mutable {
            if (const pid_t child = pid.get(); child > 0)
                waitpid(child, nullptr, 0);
        });
    } catch (const std::system_error& failure) {
        posix_spawnattr_destroy(&attr);
        // A thread failure that carries no error code still reports EAGAIN rather than 0.
        return failure.code().value() != 0 ? failure.code().value() : EAGAIN;
    }
    reaper.detach();

    pid_t pid = 0;
    // The program is already a resolved path, so posix_spawn is used without a PATH search.
    const int error = posix_spawn(&pid, parsed.program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    // -1 tells the reaper that nothing started, so it ends without waiting. On either path the
    // thread receives its value.
    started.set_value(error == 0 ? pid : -1);
    return error;
}

}  // namespace platform
