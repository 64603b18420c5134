// Runs in which a record must match every enabled condition (AllCond): the
// same job through memory mode, reading from disk and a directory run, with
// line and field search, every output form, disabled conditions, exclusion
// strings (one skip per record an exclusion kept out) and one condition alone.

#include <gtest/gtest.h>

#include <functional>

#include "RunHarness.h"
#include "TempTree.h"

namespace {

std::string Source()
{
    return LfLines({"id,name,city,note", "1,Tanaka,Tokyo,ab", "2,Suzuki,Osaka,abc", "3,Tanaka,Osaka,x",
                    "#4,Tanaka,Osaka,ab", "5,Sato,Tokyo,abc", "6,Tom,Kobe,apple"});
}

struct Job {
    const char* name;
    std::function<void(RunHarness&)> setUp;
    std::vector<std::string> expected;  // result lines; "@" stands for the source path
    int skips;
};

void PrintTo(const Job& job, std::ostream* out) { *out << job.name; }

enum class Mode { InMemory, FromDisk, Directory };

class AllConditions : public ::testing::TestWithParam<Job> {};

TEST_P(AllConditions, GiveTheSameHitsAndSkipsInEveryMode)
{
    for (const Mode mode : {Mode::InMemory, Mode::FromDisk, Mode::Directory}) {
        SCOPED_TRACE(mode == Mode::InMemory ? "in memory" : mode == Mode::FromDisk ? "from disk" : "directory");
        TempTree tree;
        const std::string source = tree.Write("data/source.txt", Source());
        RunHarness run;
        run.job.AllCond = 1;
        run.job.SourceFile = source;
        run.job.ResultFile = tree.Path("result.txt");
        run.job.OnMemory = mode == Mode::InMemory ? 1 : 0;
        if (mode == Mode::Directory) {
            run.job.DirMode = 1;
            run.job.SearchDir = tree.Path("data");
            run.job.SearchFile = "*.txt";
        }
        GetParam().setUp(run);
        ASSERT_EQ(run.Run().check, RunCheck::Passed);
        std::vector<std::string> expected;
        for (std::string line : GetParam().expected)
            expected.push_back(line.front() == '@' ? source + line.substr(1) : line);
        EXPECT_EQ(TempTree::Read(run.job.ResultFile), CrLfLines(expected));
        EXPECT_EQ(run.HitCount, static_cast<int>(expected.size()));
        EXPECT_EQ(run.SkipCount, GetParam().skips);
    }
}

void SearchFields(RunHarness& r, const char* SearchCol)
{
    r.job.SearchKind = 1;
    r.job.SearchCol = SearchCol;
}

const Job Jobs[] = {
    {"LinesHoldingBoth", [](RunHarness& r) { r.Add("Tanaka"); r.Add("Osaka"); },
     {"3,Tanaka,Osaka,x", "#4,Tanaka,Osaka,ab"}, 0},
    {"CommentsSkipped", [](RunHarness& r) { r.job.Coment = 1; r.Add("Tanaka"); r.Add("Osaka"); },
     {"3,Tanaka,Osaka,x"}, 0},
    {"IgnoringCase", [](RunHarness& r) { r.job.UppChk = 0; r.Add("tanaka"); r.Add("OSAKA"); },
     {"3,Tanaka,Osaka,x", "#4,Tanaka,Osaka,ab"}, 0},
    {"EachConditionOnAnyListedField", [](RunHarness& r) { SearchFields(r, "2,3"); r.Add("Tanaka"); r.Add("Tokyo"); },
     {"1,Tanaka,Tokyo,ab"}, 0},
    {"FieldOutput",
     [](RunHarness& r) { SearchFields(r, "2,3"); r.job.PickMode = 2; r.job.KeyCol = 4; r.Add("T*"); r.Add("Osaka"); },
     {"x", "ab"}, 0},
    {"TagJump", [](RunHarness& r) { r.job.PickMode = 1; r.Add("Osaka"); r.Add("abc"); }, {"@(3):2,Suzuki,Osaka,abc"}, 0},
    {"WildcardAndKeyword", [](RunHarness& r) { r.Add("*Tokyo*"); r.Add("#数字#"); r.Add("*c"); },
     {"5,Sato,Tokyo,abc"}, 0},
    {"GroupingByConditionHasNoMeaning", [](RunHarness& r) { r.job.ListSeq = 1; r.Add("Osaka"); r.Add("Tanaka"); },
     {"3,Tanaka,Osaka,x", "#4,Tanaka,Osaka,ab"}, 0},
    {"FirstHitOnly", [](RunHarness& r) { r.job.FindBreak = 1; r.Add("Tanaka"); r.Add("Osaka"); },
     {"3,Tanaka,Osaka,x"}, 0},
    {"DisabledConditionLeftOut", [](RunHarness& r) { r.Add("Tanaka"); r.Add("nowhere").SearchNotUse = 1; },
     {"1,Tanaka,Tokyo,ab", "3,Tanaka,Osaka,x", "#4,Tanaka,Osaka,ab"}, 0},
    {"NoEnabledConditionHitsNothing", [](RunHarness& r) { r.Add("a").SearchNotUse = 1; }, {}, 0},
    // Records 1 and #4: both conditions hit and both are cancelled: one skip each.
    {"ExclusionCountsOncePerRecord", [](RunHarness& r) { r.Add("Tanaka", "*ab"); r.Add("a", "*ab"); },
     {"3,Tanaka,Osaka,x"}, 2},
    // Record 1: the first condition is cancelled, the second misses: no skip.
    {"AMissingConditionIsNoSkip", [](RunHarness& r) { r.Add("Tanaka", "*ab"); r.Add("Sato"); }, {}, 0},
    // Field 4 "ab" is cancelled, but the condition is tried on field 2 as well.
    {"ACancelledFieldLeavesTheOtherFields",
     [](RunHarness& r) { SearchFields(r, "4,2"); r.Add("a*", "ab"); r.Add("T*"); },
     {"6,Tom,Kobe,apple"}, 2},
    {"ExclusionsSwitchedOff",
     [](RunHarness& r) { r.job.AllSkipNoUse = 1; r.Add("Tanaka", "*ab"); r.Add("a", "*ab"); },
     {"1,Tanaka,Tokyo,ab", "3,Tanaka,Osaka,x", "#4,Tanaka,Osaka,ab"}, 0},
    // One condition alone gives the plain run: the same hits, a skip per cancelled hit.
    {"OneConditionAlone", [](RunHarness& r) { r.Add("a", "*abc"); },
     {"id,name,city,note", "1,Tanaka,Tokyo,ab", "3,Tanaka,Osaka,x", "#4,Tanaka,Osaka,ab", "6,Tom,Kobe,apple"}, 2},
};

INSTANTIATE_TEST_SUITE_P(Jobs, AllConditions, ::testing::ValuesIn(Jobs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AllConditionsAlone, OneConditionGivesThePlainRunsHitsInEveryForm)
{
    for (const int PickMode : {0, 1, 2}) {
        for (const int SearchKind : {0, 1}) {
            TempTree tree;
            const std::string source = tree.Write("source.txt", Source());
            std::string results[2];
            std::int64_t skips[2];
            for (const int AllCond : {0, 1}) {
                RunHarness run;
                run.job.AllCond = AllCond;
                run.job.SourceFile = source;
                run.job.ResultFile = tree.Path("result.txt");
                run.job.PickMode = PickMode;
                run.job.KeyCol = 2;
                run.job.SearchKind = SearchKind;
                run.job.SearchCol = SearchKind == 1 ? "4,2" : "";
                run.Add("*a*", "*ab");
                ASSERT_EQ(run.Run().check, RunCheck::Passed);
                results[AllCond] = TempTree::Read(run.job.ResultFile);
                skips[AllCond] = run.SkipCount;
            }
            EXPECT_FALSE(results[0].empty());
            EXPECT_GT(skips[0], 0);
            EXPECT_EQ(results[1], results[0]) << PickMode << " " << SearchKind;
            // A record counts one skip when an exclusion kept it out; the plain
            // run counts every cancelled test, also of a record another field
            // then makes a hit (record 1: field 4 "ab" cancelled, field 2 hits).
            EXPECT_EQ(skips[1], SearchKind == 0 ? skips[0] : skips[0] - 2) << PickMode << " " << SearchKind;
        }
    }
}

}  // namespace
