// Runs that compare with full-width and half-width forms folded (WidthFold):
// the same job in memory, from disk and over a directory, line and field
// search, voiced marks at the end of a record and of a field, fields split
// at a katakana or a mark, and records written as they stand.

#include <gtest/gtest.h>

#include <functional>

#include "RunHarness.h"
#include "TempTree.h"

namespace {

// Half-width katakana with marks, a mark at the end of a record and of a
// field, a katakana at the end of a record with a mark starting the next,
// full-width letters and the ideographic space.
std::vector<std::string> Records()
{
    return {"1,ｻｯﾎﾟﾛｼ,ＡＢＣ", "2,ｶﾞｽ,abc", "3,ｶ,ﾞ", "4,ﾊﾟﾝｶﾞ", "5,ｶ", "ﾞ6,東京　都,x", "7,カ,ｶﾞ"};
}

struct Job {
    const char* name;
    std::function<void(RunHarness&)> setUp;
    std::vector<std::string> expected;  // result lines, UTF-8
};

void PrintTo(const Job& job, std::ostream* out) { *out << job.name; }

enum class Mode { InMemory, FromDisk, Directory };

class WidthFolding : public ::testing::TestWithParam<Job> {};

TEST_P(WidthFolding, GivesTheSameHitsInEveryModeAndWritesRecordsAsTheyStand)
{
    std::string source;
    for (const std::string& record : Records())
        source += Sjis(record) + "\r\n";
    for (const Mode mode : {Mode::InMemory, Mode::FromDisk, Mode::Directory}) {
        SCOPED_TRACE(mode == Mode::InMemory ? "in memory" : mode == Mode::FromDisk ? "from disk" : "directory");
        TempTree tree;
        RunHarness run;
        run.job.WidthFold = 1;
        run.job.SourceFile = tree.Write("data/source.txt", source);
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
        for (const std::string& line : GetParam().expected)
            expected.push_back(Sjis(line));
        EXPECT_EQ(TempTree::Read(run.job.ResultFile), CrLfLines(expected));
    }
}

void SearchFields(RunHarness& r, const char* SearchCol)
{
    r.job.SearchKind = 1;
    r.job.SearchCol = SearchCol;
}

// Fields split at a half-width katakana or mark: folding the record would join
// what the split keeps apart. Twenty more conditions that hit nothing make the
// search one that would fold the records.
void SplitAt(RunHarness& r, const char* delimiter)
{
    r.job.FileKind = JobSettings::OtherKind;
    r.job.EtcDelim = Sjis(delimiter);
    for (int n = 0; n < 20; ++n)
        r.Add("qq" + std::to_string(n));
}

const Job Jobs[] = {
    {"FullWidthConditionFindsHalfWidth", [](RunHarness& r) { r.Add("サッポロシ"); }, {"1,ｻｯﾎﾟﾛｼ,ＡＢＣ"}},
    {"VoicedMarkTakenIn", [](RunHarness& r) { r.Add("ガ"); }, {"2,ｶﾞｽ,abc", "4,ﾊﾟﾝｶﾞ", "7,カ,ｶﾞ"}},
    {"VoicedMarkAtTheEndOfARecord", [](RunHarness& r) { r.Add("*ンガ"); }, {"4,ﾊﾟﾝｶﾞ"}},
    // Record 3: "ｶ" ends field 2, the mark begins field 3; record 5 ends with
    // "ｶ" and record 6 begins with the mark: neither is ガ.
    {"AKatakanaEndingAFieldOrARecordStaysPlain", [](RunHarness& r) { r.Add("カ"); },
     {"3,ｶ,ﾞ", "5,ｶ", "7,カ,ｶﾞ"}},
    {"AFieldThatIsOneKatakana", [](RunHarness& r) { SearchFields(r, "2"); r.Add("カ", "", 0); r.Add("?", "カ"); },
     {"3,ｶ,ﾞ", "5,ｶ", "7,カ,ｶﾞ"}},
    {"AFieldThatIsOneFoldedCharacter", [](RunHarness& r) { SearchFields(r, "3"); r.Add("?"); },
     {"3,ｶ,ﾞ", "ﾞ6,東京　都,x", "7,カ,ｶﾞ"}},
    {"IdeographicSpace", [](RunHarness& r) { SearchFields(r, "2"); r.Add("東京 都"); }, {"ﾞ6,東京　都,x"}},
    {"CaseAndWidth", [](RunHarness& r) { r.job.UppChk = 0; r.Add("ABC"); }, {"1,ｻｯﾎﾟﾛｼ,ＡＢＣ", "2,ｶﾞｽ,abc"}},
    {"KeywordClassSeesTheRecordUnfolded", [](RunHarness& r) { SearchFields(r, "3"); r.Add("#カナ#"); },
     {"3,ｶ,ﾞ", "7,カ,ｶﾞ"}},
    {"FieldsSplitAtAVoicedMark", [](RunHarness& r) { SplitAt(r, "ﾞ"); SearchFields(r, "1"); r.Add("カ"); },
     {"2,ｶﾞｽ,abc", "3,ｶ,ﾞ", "4,ﾊﾟﾝｶﾞ", "5,ｶ", "7,カ,ｶﾞ"}},
    {"FieldsSplitAtAKatakana", [](RunHarness& r) { SplitAt(r, "ｶ"); SearchFields(r, "2"); r.Add("゛"); },
     {"2,ｶﾞｽ,abc", "3,ｶ,ﾞ", "4,ﾊﾟﾝｶﾞ", "7,カ,ｶﾞ"}},
    {"AllConditionsToo", [](RunHarness& r) { r.job.AllCond = 1; r.Add("ｶﾞ"); r.Add("abc"); }, {"2,ｶﾞｽ,abc"}},
};

INSTANTIATE_TEST_SUITE_P(Jobs, WidthFolding, ::testing::ValuesIn(Jobs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
