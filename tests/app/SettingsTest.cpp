// End-to-end: --settings starts from the job and conditions the window program
// stored (in the configuration folder of the test), and the options given
// beside it override single settings.

#include <gtest/gtest.h>

#include <fstream>

#include "settings/store/RegStore.h"
#include "settings/store/StoreLocation.h"
#include "tests/app/CliTest.h"
#include "tests/settings/store/RawStore.h"

namespace clitest {
namespace {

class StoredJob : public CliTest {
protected:
    std::filesystem::path StoreFile() const { return StoreFileFor(Path("config").c_str(), nullptr); }

    // A job as the window program would leave it: tag output, case ignored,
    // file names kept, one condition with an exclusion.
    void StoreJob()
    {
        JobSettings job;
        job.FileSaveRest = 1;
        job.SourceFile = Sjis("元.txt");
        job.ResultFile = "stored.txt";
        job.PickMode = 1;
        job.UppChk = 0;
        SearchList list;
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchString = "abc";
        condition->SkipUse = 1;
        condition->SkipStr = "ABCX";
        list.Append(std::move(condition));
        CRegStore store(StoreFile());
        ASSERT_EQ(store.Save(job, list), 0);
    }

    void SetUp() override
    {
        CliTest::SetUp();
        WriteText("元.txt", "ABC\r\nabcx\r\nxyz\r\n");
    }
};

TEST_F(StoredJob, AStoredJobThatMustMatchEveryConditionRefusesGroupingByCondition)
{
    JobSettings job;
    job.AllCond = 1;
    ASSERT_EQ(CRegStore(StoreFile()).Save(job, SearchList()), 0);
    CliResult result = Run({"--settings", "--by-condition", "-e", "a", "-e", "b", "-o", "out.txt", "元.txt"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--by-condition and --all-conditions cannot be used together"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("the stored job"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

TEST_F(StoredJob, RunsTheStoredJobAsItIs)
{
    StoreJob();
    CliResult result = Run({"--settings"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("stored.txt"), CrLfLines({"元.txt(1):ABC"}));
    EXPECT_EQ(WithoutTimes(result.out), SummaryText(1, 1, "stored.txt", 1));
}

TEST_F(StoredJob, OptionsOverrideSingleSettingsAndAddConditions)
{
    StoreJob();
    CliResult result = Run({"--settings", "--output", "line", "-e", "XYZ", "--no-exclusions", "-o", "other.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("other.txt"), CrLfLines({"ABC", "abcx", "xyz"}));
    EXPECT_FALSE(std::filesystem::exists(Path("stored.txt")));
}

TEST_F(StoredJob, IsNeverChangedByARun)
{
    StoreJob();
    Run({"--settings", "--output", "line", "-e", "XYZ", "-o", "other.txt"});
    JobSettings job;
    SearchList list;
    CRegStore(StoreFile()).Load(job, list);
    EXPECT_EQ(job.ResultFile, "stored.txt");
    EXPECT_EQ(job.PickMode, 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).SearchString, "abc");
}

TEST_F(StoredJob, WithoutAStoreIsReportedAsUnavailable)
{
    CliResult result = Run({"--settings", "-e", "abc", "-o", "out.txt", "元.txt"});
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with("lodestrel-cli: no stored job is available: " + StoreFile().string() +
                                       " does not exist"))
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

TEST_F(StoredJob, SaveConditionsWritesTheStoredConditionsBeforeThoseGiven)
{
    StoreJob();
    CliResult result = Run({"--settings", "-e", "XYZ", "--save-conditions", "saved.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Read("saved.txt"), CrLfLines({"0,abc,1,ABCX", "0,XYZ,0,"}));
    EXPECT_FALSE(std::filesystem::exists(Path("stored.txt")));
}

// The window program's store is only read: a damaged one is reported and left
// where it is, for the window program to keep aside.
TEST_F(StoredJob, ADamagedStoreIsReportedAndLeftAsItIs)
{
    std::filesystem::create_directories(StoreFile().parent_path());
    std::ofstream(StoreFile(), std::ios::binary) << "These are not the settings.\n";
    CliResult result = Run({"--settings", "-e", "abc", "-o", "out.txt", "元.txt"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "lodestrel-cli: the stored job cannot be read: " + StoreFile().string() +
                              " is damaged (file is not a database); the window program will keep it aside and start"
                              " afresh\n");
    EXPECT_EQ(Read(StoreFile().string()), "These are not the settings.\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(StoreFile().parent_path()))
        ++files;
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

// A store written by a later version of the window program is not read as if
// it were ours: it is reported, naming what makes it newer, and left as it is.
TEST_F(StoredJob, AStoreOfANewerFormatIsReportedAndLeftAsItIs)
{
    StoreJob();
    RawStore(StoreFile()).Execute("PRAGMA user_version = 3");
    const std::string bytes = Read(StoreFile().string());
    CliResult result = Run({"--settings", "-o", "out.txt", "元.txt"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "lodestrel-cli: the stored job cannot be read: " + StoreFile().string() +
                              " is of a newer format (its format version is 3), written by a later version of the"
                              " window program\n");
    EXPECT_TRUE(Read(StoreFile().string()) == bytes);
    EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
}

}  // namespace
}  // namespace clitest
