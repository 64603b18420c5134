// The man pages keep up with the programs: every option that --help lists is
// described in the OPTIONS section of the page, and nothing else is; the
// EXIT STATUS section of lodestrel-cli(1) holds the statuses --help lists.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "tests/app/CliProcess.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Help(const char* program)
{
    const clitest::CliResult result = clitest::RunCli(clitest::CliLaunch{{"--help"}, {}, {}, clitest::ErrorStream::Pipe, program});
    EXPECT_EQ(result.status, 0) << program;
    return result.out;
}

std::string ManPage(const char* page)
{
    return ReadFile(std::string(LODESTREL_SOURCE_DIR) + "/docs/man/" + page + ".scd");
}

// The text of a "# NAME" section of a page, up to the next section.
std::string Section(const std::string& page, const std::string& name)
{
    const std::size_t start = page.find("\n# " + name + "\n");
    if (start == std::string::npos)
        return {};
    const std::size_t end = page.find("\n# ", start + 1);
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::set<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

// The options --help lists: on lines that begin with a few blanks and a
// dash (a description's continuation lines are indented further), the option
// names before the description.
std::set<std::string> HelpOptions(const std::string& help)
{
    std::set<std::string> options;
    std::istringstream in(help);
    std::string line;
    const std::regex optionLine(R"(^ {1,8}(-[^ ].*?)( {2,}|$))");
    const std::regex name(R"((--?[A-Za-z][-A-Za-z]*))");
    while (std::getline(in, line)) {
        std::smatch head;
        if (std::regex_search(line, head, optionLine))
            for (const std::string& option : Matches(head[1].str(), name))
                options.insert(option);
    }
    return options;
}

// The options a page describes: the bold names on the head line of each
// item of its OPTIONS section (a line followed by the item's indented text).
std::set<std::string> PageOptions(const std::string& page)
{
    std::set<std::string> options;
    std::istringstream in(Section(page, "OPTIONS"));
    std::string line, next;
    const std::regex name(R"(\*(--?[A-Za-z][-A-Za-z]*)\*)");
    std::getline(in, line);
    while (std::getline(in, next)) {
        if (line.starts_with("*-") && next.starts_with("\t"))
            for (const std::string& option : Matches(line, name))
                options.insert(option);
        line = next;
    }
    return options;
}

TEST(ManPages, LodestrelCliDescribesEveryOptionOfItsHelpAndNoOther)
{
    const std::set<std::string> listed = HelpOptions(Help(LODESTREL_CLI_PATH));
    ASSERT_GT(listed.size(), 20u);
    EXPECT_EQ(PageOptions(ManPage("lodestrel-cli.1")), listed);
}

TEST(ManPages, LodestrelCliListsEveryExitStatusOfItsHelpAndNoOther)
{
    const std::string help = Help(LODESTREL_CLI_PATH);
    const std::size_t table = help.find("Exit status:");
    ASSERT_NE(table, std::string::npos);
    const std::set<std::string> listed = Matches(help.substr(table), std::regex(R"(\n\s+(\d+)\s)"));
    ASSERT_GE(listed.size(), 4u);
    EXPECT_EQ(Matches(Section(ManPage("lodestrel-cli.1"), "EXIT STATUS"), std::regex(R"(\n\*(\d+)\*\n)")), listed);
}

TEST(ManPages, LodestrelDescribesEveryOptionOfItsHelpAndNoOther)
{
    const std::set<std::string> listed = HelpOptions(Help(LODESTREL_WINDOW_PATH));
    EXPECT_EQ(listed, (std::set<std::string>{"-h", "--help", "--version"}));
    EXPECT_EQ(PageOptions(ManPage("lodestrel.1")), listed);
}

TEST(ManPages, TheOptionReadersFindAnOptionThatIsMissing)
{
    // Without this, two empty sets would agree.
    EXPECT_EQ(HelpOptions("  -o, --result FILE   the result\n      --kind KIND  how\nUsage: x\n"),
              (std::set<std::string>{"-o", "--result", "--kind"}));
    EXPECT_EQ(PageOptions("x\n# OPTIONS\n\n*-o*, *--result* _FILE_\n\tThe *--kind* of it.\n\n*-platform* and\n"
                          "*-style* in a sentence.\n\n# FILES\n*--x*\n\tx\n"),
              (std::set<std::string>{"-o", "--result"}));
}

}  // namespace
