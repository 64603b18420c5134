// The window program's command line: one FILE at most, --help and --version.
#include <gtest/gtest.h>

#include <ostream>

#include "ui/app/StartArguments.h"

namespace {

// One row of the table. args holds only the arguments after the program's own name: an empty list
// means none were given, and a lone "data.csv" is read as the file.
struct ArgumentsCase {
    const char* name;
    QStringList args;
    StartAction action;
    QString file;
};

// gtest finds this overload by argument-dependent lookup and uses it when it prints a failing
// parameter, so a failure shows the case's name rather than the struct's raw bytes.
void PrintTo(const ArgumentsCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(StartArguments, AreReadAsTheUserMeantThem)
{
    const StartRequest request = ParseStartArguments(GetParam().args);
    EXPECT_EQ(request.action, GetParam().action);
    EXPECT_EQ(request.file, GetParam().file);
    // Ties the error text to the action: a refusal must carry a message, and every other action
    // must leave it empty.
    EXPECT_EQ(request.error.isEmpty(), request.action != StartAction::Refuse);
}

// The last argument names each instance after its case, so names must stay unique and use only
// letters and digits. "--" ends the options, which makes "-data.csv" and even "--help" plain file
// names. In the Version row, --version wins over a file given before it, so no file is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartArguments,
    testing::Values(ArgumentsCase{"Nothing", {}, StartAction::Run, {}},
                    ArgumentsCase{"OneFile", {QStringLiteral("data.csv")}, StartAction::Run, QStringLiteral("data.csv")},
                    ArgumentsCase{"AJapaneseName", {QStringLiteral("住所.csv")}, StartAction::Run, QStringLiteral("住所.csv")},
                    ArgumentsCase{"AFileAfterTheEndOfOptions",
                                  {QStringLiteral("--"), QStringLiteral("-data.csv")},
                                  StartAction::Run,
                                  QStringLiteral("-data.csv")},
                    ArgumentsCase{"TwoFiles", {QStringLiteral("a.csv"), QStringLiteral("b.csv")}, StartAction::Refuse, {}},
                    ArgumentsCase{"AnUnknownOption", {QStringLiteral("--kind"), QStringLiteral("a.csv")}, StartAction::Refuse, {}},
                    ArgumentsCase{"Help", {QStringLiteral("--help")}, StartAction::ShowHelp, {}},
                    ArgumentsCase{"ShortHelp", {QStringLiteral("-h")}, StartAction::ShowHelp, {}},
                    // Beside an option only Qt knows, which is taken out later.
                    ArgumentsCase{"HelpBesideOtherOptions",
                                  {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")},
                                  StartAction::ShowHelp,
                                  {}},
                    ArgumentsCase{"Version", {QStringLiteral("a.csv"), QStringLiteral("--version")}, StartAction::ShowVersion, {}},
                    ArgumentsCase{"HelpAsAFileName", {QStringLiteral("--"), QStringLiteral("--help")}, StartAction::Run, QStringLiteral("--help")}),
    [](const testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

// A refusal names what went wrong: the unknown option itself, or the number of files given (3 for
// a, b and c).
TEST(StartArgumentsRefusal, NamesWhatWasWrong)
{
    EXPECT_TRUE(ParseStartArguments({QStringLiteral("--kind")}).error.contains(QStringLiteral("--kind")));
    EXPECT_TRUE(ParseStartArguments({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
                    .error.contains(QStringLiteral("3")));
}

}  // namespace
