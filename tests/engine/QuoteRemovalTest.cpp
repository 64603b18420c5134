// "前後のﾀﾞﾌﾞﾙｺｰﾃｰｼｮﾝ無視" (DelQuot): with it on, a field's value for the field
// search and the field output loses the opening and closing quote of every
// quoted section, and a doubled quote reads as one; with it off, fields keep
// their quotes. Line search, line output, tag-jump output, the comment test
// and the field count never change. Each case runs in memory and from disk.

#include <gtest/gtest.h>

#include <tuple>

#include "RunHarness.h"
#include "TempTree.h"

namespace {

enum class Quotes { Dropped, Kept };

struct SearchCase {
    const char* name;
    const char* record;     // UTF-8; the file holds it in code page 932
    const char* fields;     // SearchCol
    const char* condition;  // with wildcards
    bool hitDropped;        // DelQuot 1
    bool hitKept;           // DelQuot 0
};

const SearchCase kSearchCases[] = {
    {"QuotedField", R"("060","札幌市",x)", "1", "060*", true, false},
    {"QuotedFieldEight", R"("060","札幌市",x)", "2", "札幌市*", true, false},
    {"UnquotedField", R"(060,札幌市,x)", "1", "060*", true, true},
    {"DoubledQuotesInside", R"("a ""b"" c",x)", "1", R"(a "b" ?)", true, false},
    // Two doubled quotes: the first pair is one quote, the second vanishes before the comma.
    {"DoubledQuotesOnly", R"("""",x)", "1", R"(")", true, true},
    {"EmptyQuotedField", R"("",x)", "1", "?*", false, false},
    {"QuoteInTheMiddle", R"(0"6"3,x)", "1", "063", true, false},
    {"DelimiterInsideQuotes", R"("06,4",x)", "1", "06,?", true, false},
    // "?" stands for one byte: ソ (0x83 0x5C) is two.
    {"TrailByte5CBeforeTheClosingQuote", R"("表","ソ",x)", "2", "??", true, false},
    {"TwoQuotedSectionsInOneField", R"("ab"-"cd",x)", "1", "b-c", true, false},
    // The doubled quote vanishes before the quoted comma: the field holds a,b, the line does not.
    {"DoubledQuoteVanishingBeforeAQuotedDelimiter", R"("a"",b",x)", "1", "a,b", true, true},
};

class QuoteRemoval : public ::testing::TestWithParam<std::tuple<Quotes, int>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tree.Valid());
        run.job.DelQuot = Dropped() ? 1 : 0;
        run.job.OnMemory = std::get<1>(GetParam());
        run.job.ResultFile = tree.Path("result.txt");
    }
    bool Dropped() const { return std::get<0>(GetParam()) == Quotes::Dropped; }
    // A run with this test's settings over a source of the one record.
    void SetUpRun(RunHarness& harness, const char* record)
    {
        harness.job.DelQuot = run.job.DelQuot;
        harness.job.OnMemory = run.job.OnMemory;
        harness.job.ResultFile = run.job.ResultFile;
        harness.job.SourceFile = tree.Write("source.csv", LfLines({Sjis(record)}));
    }
    void Source(const std::vector<std::string>& utf8Lines)
    {
        std::vector<std::string> lines;
        for (const std::string& line : utf8Lines)
            lines.push_back(Sjis(line));
        run.job.SourceFile = tree.Write("source.csv", LfLines(lines));
    }
    std::string Result() const { return TempTree::Read(run.job.ResultFile); }

    TempTree tree;
    RunHarness run;
};

TEST_P(QuoteRemoval, FieldSearchTestsTheFieldsValue)
{
    for (const SearchCase& c : kSearchCases) {
        RunHarness fresh;
        SetUpRun(fresh, c.record);
        fresh.job.SearchKind = 1;
        fresh.job.SearchCol = c.fields;
        fresh.Add(c.condition);
        const RunOutcome outcome = fresh.Run();
        ASSERT_EQ(outcome.check, RunCheck::Passed) << c.name;
        const bool expected = Dropped() ? c.hitDropped : c.hitKept;
        EXPECT_EQ(fresh.HitCount, expected ? 1 : 0) << c.name;
        EXPECT_EQ(Result(), expected ? CrLfLines({Sjis(c.record)}) : "") << c.name;
    }
}

struct OutputCase {
    const char* record;   // UTF-8
    int field;
    const char* dropped;  // the line written with DelQuot 1
    const char* kept;     // and with DelQuot 0
};

const OutputCase kOutputCases[] = {
    {R"("千代田","x")", 1, "千代田", R"("千代田")"},
    {R"(千代田,"x")", 1, "千代田", "千代田"},
    {R"("a ""b"" c",x)", 1, R"(a "b" c)", R"("a "b" c")"},
    {R"("",x)", 1, "", ""},
    {R"(0"6"3,x)", 1, "063", R"(0"6"3)"},
    {R"("06,4",x)", 1, "06,4", R"("06,4")"},
    {R"("表","ソ")", 2, "ソ", R"("ソ")"},
    {R"(x,"a""")", 2, R"(a")", R"("a"")"},
};

TEST_P(QuoteRemoval, FieldOutputWritesTheFieldsValue)
{
    for (const OutputCase& c : kOutputCases) {
        RunHarness fresh;
        SetUpRun(fresh, c.record);
        fresh.job.PickMode = 2;
        fresh.job.KeyCol = c.field;
        fresh.Add("*");
        fresh.Run();
        EXPECT_EQ(Result(), CrLfLines({Sjis(Dropped() ? c.dropped : c.kept)})) << c.record;
    }
}

TEST_P(QuoteRemoval, LineSearchLineOutputAndTagJumpsUseTheRecordAsItStands)
{
    const std::vector<std::string> lines = {R"("060","札幌市")", R"(061,"小樽市")"};
    Source(lines);
    run.Add(R"("060")");  // found in the record, quotes and all
    run.Add("061*");      // the whole record begins with 061
    run.Run();
    EXPECT_EQ(Result(), CrLfLines({Sjis(lines[0]), Sjis(lines[1])}));

    run.job.PickMode = 1;
    run.Run();
    const std::string& path = run.job.SourceFile;
    EXPECT_EQ(Result(), CrLfLines({path + "(1):" + Sjis(lines[0]), path + "(2):" + Sjis(lines[1])}));
}

TEST_P(QuoteRemoval, TheCommentTestAndTheFieldCountIgnoreTheOption)
{
    // The first field of record 2 begins with its quote, so it is no comment.
    Source({"#c,ABC", R"("#q","A,B,C")", "a,ABC"});
    run.job.Coment = 1;
    run.job.SearchKind = 1;
    run.job.SearchCol = "2";
    run.job.PickMode = 2;
    run.job.KeyCol = 1;
    run.Add("*B*");
    run.Run();
    EXPECT_EQ(Result(), CrLfLines({Dropped() ? "#q" : R"("#q")", "a"}));
    EXPECT_EQ(run.survey.MaxFieldCount, 2);
}

// A file without a delimiter has no quoted fields, whether its kind was chosen
// as plain text or detected (no TAB, comma or bar in its first lines): field
// 1 is the line, quotes and all.
TEST_P(QuoteRemoval, PlainTextChosenOrDetectedKeepsItsQuotes)
{
    const std::vector<std::string> lines = {R"("060" 札幌市)", R"(x"y"z)"};
    for (const int FileKind : {0, 3}) {
        Source(lines);
        run.job.FileKind = FileKind;
        run.job.PickMode = 2;
        run.job.KeyCol = 1;
        run.list.DeleteAll();
        run.Add(R"("060"*)");
        run.Add(R"(*"y"*)");
        ASSERT_EQ(run.Run().check, RunCheck::Passed) << FileKind;
        EXPECT_EQ(Result(), CrLfLines({Sjis(lines[0]), Sjis(lines[1])})) << FileKind;
    }
    // The field search of a detected plain text file tests the line as it stands.
    run.job.FileKind = 0;
    run.job.SearchKind = 1;
    run.job.SearchCol = "1";
    run.Run();
    EXPECT_EQ(run.HitCount, 2);
}

// In a directory each file is split as its own first lines say: the CSV file
// loses its quotes, the plain text file next to it keeps them.
TEST_P(QuoteRemoval, EachFileOfADirectoryRunIsSplitByItsOwnDelimiter)
{
    tree.Write("data/a.csv", LfLines({R"("060",x)"}));
    tree.Write("data/b.csv", LfLines({R"("061" y)"}));
    run.job.DirMode = 1;
    run.job.SearchDir = tree.Path("data");
    run.job.SearchFile = "*.csv";
    run.job.PickMode = 2;
    run.job.KeyCol = 1;
    run.Add("*");
    ASSERT_EQ(run.Run().check, RunCheck::Passed);
    EXPECT_EQ(Result(), CrLfLines({Dropped() ? "060" : R"("060")", R"("061" y)"}));
}

INSTANTIATE_TEST_SUITE_P(QuotesAndMemory, QuoteRemoval,
                         ::testing::Combine(::testing::Values(Quotes::Dropped, Quotes::Kept), ::testing::Values(1, 0)),
                         [](const ::testing::TestParamInfo<std::tuple<Quotes, int>>& info) {
                             return std::string(std::get<0>(info.param) == Quotes::Dropped ? "QuotesDropped"
                                                                                           : "QuotesKept") +
                                    (std::get<1>(info.param) == 1 ? "InMemory" : "FromDisk");
                         });

}  // namespace
