// A run from the window writes the same bytes as lodestrel-cli on the same
// job: file mode with the source held in memory or read from the file, field
// output, tag jumps, a field search ignoring case, hits grouped by
// condition, and directory mode.
#include <QDir>
#include <QProcess>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/main/MainWindowFixture.h"

namespace {

using testing_support::Cp932;

// Records of three or four fields, quoted ones with commas among them, in code page 932.
std::string SourceRows(int first, int count)
{
    static const char* const prefectures[] = {"東京都", "大阪府", "北海道"};
    static const char* const notes[] = {"\"a,b\"", "Tokyo", "TOKYO", "\"東京都,港区\""};
    std::string rows;
    for (int n = first; n < first + count; ++n) {
        std::string row = std::to_string(n) + ",\"名前" + std::to_string(n) + "\"," + prefectures[n % 3] +
                          std::to_string(n % 7);
        if (n % 5 != 0)
            row += std::string(",") + notes[n % 4];
        rows += Cp932(row.c_str()) + "\r\n";
    }
    return rows;
}

struct JobCase {
    const char* name;
    std::function<void(JobSettings&)> window;  // the job's settings beyond the defaults
    std::vector<std::string> cli;              // the same as lodestrel-cli's options
};

// A condition as the window holds it and as lodestrel-cli is given it.
struct Condition {
    const char* search;      // UTF-8
    const char* exclusions;  // UTF-8, comma-separated; "" for none
};

// Stands for the searched folder among lodestrel-cli's options.
constexpr const char* DataFolder = "<data>";

const Condition Conditions[] = {{"*東京都3*", ""}, {"名前1", "名前10,名前11"}, {"tokyo", ""}, {"a,b", ""}};

class WindowAndCli : public MainWindowFixture, public testing::WithParamInterface<JobCase> {
protected:
    void SetUp() override
    {
        QDir(folder.path()).mkpath(QStringLiteral("data/sub"));
        WriteFile("data/one.csv", SourceRows(1, 150));
        WriteFile("data/sub/two.csv", SourceRows(150, 150));
        WriteFile("data/three.txt", SourceRows(300, 50));
        Job().SourceFile = PathOf("data/one.csv");
        Job().SearchDir = PathOf("data");
        Job().SearchFile = "*.csv";
        Job().ResultFile = PathOf("window.txt");
        Job().KeyCol = 1;
        for (const Condition& condition : Conditions) {
            AddCondition(condition.search);
            CSearchInf& added = Window().Conditions().At(Window().Conditions().Count() - 1);
            added.SkipStr = Cp932(condition.exclusions);
            added.SkipUse = added.SkipStr.empty() ? 0 : 1;
        }
        GetParam().window(Job());
    }

    // lodestrel-cli's result of the same job.
    std::string CliResult()
    {
        QStringList arguments;
        for (const std::string& option : GetParam().cli)
            arguments << QString::fromStdString(option == DataFolder ? PathOf("data") : option);
        if (Job().DirMode == 0)
            arguments << QString::fromStdString(PathOf("data/one.csv"));
        arguments << QStringLiteral("-o") << QString::fromStdString(PathOf("cli.txt"));
        for (const Condition& condition : Conditions) {
            arguments << QStringLiteral("-e") << QString::fromUtf8(condition.search);
            if (condition.exclusions[0] != '\0')
                arguments << QStringLiteral("--exclude") << QString::fromUtf8(condition.exclusions);
        }
        QProcess cli;
        cli.setStandardInputFile(QProcess::nullDevice());
        cli.start(QStringLiteral(LODESTREL_CLI_PATH), arguments);
        EXPECT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return ReadFile(PathOf("cli.txt"));
    }
};

TEST_P(WindowAndCli, WriteTheSameResult)
{
    // The survey at start sets the output field to 1, as a newly chosen source does.
    const int keyCol = Job().KeyCol;
    Window().Create();
    Type(1002, std::to_string(keyCol));
    Click(1);
    ASSERT_EQ(Window().LastRun().check, RunCheck::Passed);
    const std::string windowResult = ReadFile(PathOf("window.txt"));
    EXPECT_GT(Window().HitCount(), 10);
    EXPECT_EQ(windowResult, CliResult());
}

INSTANTIATE_TEST_SUITE_P(
    Job, WindowAndCli,
    testing::Values(
        JobCase{"FileModeInMemory", [](JobSettings&) {}, {}},
        JobCase{"FileModeFromTheFile", [](JobSettings& job) { job.OnMemory = 0; }, {"--no-memory"}},
        JobCase{"FieldOutput",
                [](JobSettings& job) {
                    job.PickMode = 2;
                    job.KeyCol = 3;
                },
                {"--output", "field", "--field", "3"}},
        JobCase{"TagJumps", [](JobSettings& job) { job.PickMode = 1; }, {"--output", "tag"}},
        JobCase{"FieldSearchIgnoringCase",
                [](JobSettings& job) {
                    job.SearchKind = 1;
                    job.SearchCol = "2,4";
                    job.UppChk = 0;
                },
                {"--fields", "2,4", "-i"}},
        JobCase{"ByConditionFromTheFile",
                [](JobSettings& job) {
                    job.ListSeq = 1;
                    job.OnMemory = 0;
                },
                {"--by-condition", "--no-memory"}},
        JobCase{"DirectoryMode",
                [](JobSettings& job) {
                    job.DirMode = 1;
                    job.SubDir = 1;
                },
                {"--dir", DataFolder, "--pattern", "*.csv", "-r"}},
        JobCase{"DirectoryModeTagJumpsWithoutMemory",
                [](JobSettings& job) {
                    job.DirMode = 1;
                    job.PickMode = 1;
                    job.OnMemory = 0;
                },
                {"--dir", DataFolder, "--pattern", "*.csv", "--output", "tag", "--no-memory"}}),
    [](const testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

}  // namespace
