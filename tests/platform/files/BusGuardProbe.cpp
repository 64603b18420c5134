// A program for the tests of the bus-error guard (FileMapping.h). It sets the
// action SIGBUS has before the guard is installed, maps a file through the
// reader and tells each step on standard output, so that a test can send it
// SIGBUS from another process while the guard is armed:
//
//   bus_guard_probe ignore|handler|default FILE
//
// After "mapped" it waits for a line on standard input (the test has sent its
// signal by then), says "alive" (with a handler of its own, also how often it
// ran and the si_code it saw), shortens FILE behind its mapping, reads on and
// says how the reading ended.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>

#include "platform/files/RecordReader.h"

namespace {

volatile sig_atomic_t g_handled = 0;
volatile sig_atomic_t g_code = 0;

void OwnHandler(int, siginfo_t* info, void*)
{
    g_handled = g_handled + 1;
    g_code = info->si_code;
}

void Say(const std::string& line)
{
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        ::_exit(6);
}

void SetAction(std::string_view mode)
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (mode == "handler") {
        action.sa_sigaction = OwnHandler;
        action.sa_flags = SA_SIGINFO;
    } else {
        action.sa_handler = mode == "ignore" ? SIG_IGN : SIG_DFL;
    }
    ::sigaction(SIGBUS, &action, nullptr);
}

void WaitForALine()
{
    char byte = 0;
    while (byte != '\n') {
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR))
            return;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string_view mode = argv[1];
    const std::string path = argv[2];
    SetAction(mode);

    platform::RecordReader reader(4096);
    if (reader.Open(path, platform::Keep::Mapped) || !reader.StretchesStay())
        return 3;
    std::string_view stretch;
    if (!reader.NextStretch(stretch))
        return 4;
    Say("mapped");
    WaitForALine();
    Say("alive");
    if (mode == "handler")
        Say("handled " + std::to_string(g_handled) + " " + std::to_string(g_code));

    if (::truncate(path.c_str(), 1000) != 0)
        return 5;
    while (reader.NextStretch(stretch)) {
    }
    Say(reader.Failed() ? "error: " + reader.Error()->reason : "no error");
    return 0;
}
