// Messages and questions on standard error and standard input.

#include "app/lodestrel-cli/TerminalPrompter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app/lodestrel-cli/MessageLanguage.h"
#include "app/lodestrel-cli/TerminalText.h"
#include "platform/text/Convert.h"

namespace {

constexpr const char* ProgramPrefix = "lodestrel-cli: ";

// Flushes at once so that a question shows before the read waits. ForStream replaces control
// characters only when standard error is a terminal.
void WriteError(const std::string& utf8)
{
    std::fputs(ForStream(stderr, utf8).c_str(), stderr);
    std::fflush(stderr);
}

// One line typed on standard input, without its line end. nullopt at the end
// of input, or when a signal (Ctrl-C) interrupts the read.
std::optional<std::string> ReadReply()
{
    std::string reply;
    char byte = 0;
    for (;;) {
        // One byte per read, so nothing after the line end is taken from standard input and it
        // stays for a later question.
        ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        // An interrupted read gives nullopt even after some bytes have come, so Ctrl-C counts as
        // no answer.
        if (got < 0 && errno == EINTR)
            return std::nullopt;
        // At the end of input, an unfinished last line still counts as the reply; with no bytes at
        // all there is no reply.
        if (got <= 0)
            return reply.empty() ? std::nullopt : std::optional<std::string>(reply);
        if (byte == '\n')
            return reply;
        reply += byte;
    }
}

std::string_view Trim(std::string_view text)
{
    const std::string_view blanks = " \t\r";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // For "  yes\r", first is 2 and the last kept index is 4, giving "yes"; the "\r" of a CRLF
    // line end goes too.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool IsYesReply(std::string_view reply)
{
    std::string word(Trim(reply));
    // Only ASCII letters are lowered, so "YES" matches, while "はい" must match byte for byte after
    // trimming.
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return word == "y" || word == "yes" || word == "はい";
}

Answering TerminalPrompter::ChooseAnswering(bool assumeYes)
{
    if (assumeYes)
        return Answering::AlwaysYes;
    // With no terminal on standard input nobody can answer, so every yes/no question gets No
    // unless --yes was given.
    return ::isatty(STDIN_FILENO) ? Answering::FromTerminal : Answering::AlwaysNo;
}

platform::MessageAnswer TerminalPrompter::Ask(const std::string& text, platform::MessageIcon,
                                              platform::MessageButtons buttons)
{
    // The status line is cleared first so that the message does not run into the progress text.
    m_line.Clear();
    if (buttons == platform::MessageButtons::YesNo)
        return AskYesNo(text);
    // Questions other than yes/no are only told and answered Ok; the icon is not used.
    WriteError(ProgramPrefix + cp932::ToUtf8Lossy(text) + "\n");
    return platform::MessageAnswer::Ok;
}

platform::MessageAnswer TerminalPrompter::AskYesNo(const std::string& question)
{
    const std::string asked = ProgramPrefix + cp932::ToUtf8Lossy(question) + " [y/N] ";
    switch (m_answering) {
    case Answering::AlwaysYes:
        WriteError(asked + Tr("y (--yes)") + "\n");
        return platform::MessageAnswer::Yes;
    case Answering::AlwaysNo:
        WriteError(asked + Tr("n (no terminal to ask; --yes answers y)") + "\n");
        return platform::MessageAnswer::No;
    case Answering::FromTerminal:
        break;
    }
    WriteError(asked);
    std::optional<std::string> reply = ReadReply();
    if (!reply) {
        // The "n" ends the prompt's line and shows the answer taken after Ctrl-C or the end of
        // input.
        WriteError("n\n");
        return platform::MessageAnswer::No;
    }
    // Anything not seen as yes, an empty line included, is No, as the [y/N] prompt shows.
    return IsYesReply(*reply) ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
}
