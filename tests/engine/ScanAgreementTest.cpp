// The engine's scan against the plain record-by-record reference on randomly
// generated jobs: every mode and flag, keywords, wildcards, exclusion lists,
// delimiters that width folding joins to a neighbour, and code page 932 traps
// (second bytes 0x5C and 0x7C, lone and malformed lead bytes, quotes, lines
// without an end, 0x1A). The result file, HitCount, SkipCount and the pumps
// of the progress display must be the same byte for byte and count for count.
// And a file run that searches the source as its census counts it against
// one that searches it again after the census.

#include <gtest/gtest.h>

#include <filesystem>

#include "RandomText.h"
#include "ReferenceScan.h"
#include "RunHarness.h"
#include "TempTree.h"
#include "engine/FieldSplit.h"
#include "engine/Keywords.h"
#include "engine/SourceStretches.h"

namespace {

// Characters whose second bytes trap byte-wise searches (ソ, ポ, 表), both
// cases of letters single- and double-byte, delimiters, quotes, wildcard and
// comment characters, a lone lead byte before a delimiter or a quote, a CR,
// NUL and characters of the wider code page (0xFA40 ⅰ, 0xFA4A Ⅰ).
std::vector<std::string> JobPieces()
{
    std::vector<std::string> pieces;
    for (const char* utf8 : {"ソ", "ポ", "表", "ア", "ａ", "Ａ", "ｚ", "α", "Α", "я", "Я", "ⅰ", "Ⅰ", "ｱ", "山", "東", "ｶ",
                             "ﾞ", "ガ", "＂", "　"})
        pieces.push_back(Sjis(utf8));
    for (const char* bytes : {"a", "b", "A", "B", "x", "1", "2", " ", ",", ",", "\t", "|", "\"", "\"\"", "a\"\"b", "*", "?",
                              "#", "@", "\\", "\x82", "\x82,", "\x82\"", "\x83|", "\r"})
        pieces.push_back(bytes);
    pieces.push_back(std::string(1, '\0'));
    pieces.push_back("\xFA\x40");
    pieces.push_back("\xFA\x4A");
    return pieces;
}

class JobGenerator : public RandomText {
public:
    explicit JobGenerator(unsigned seed) : RandomText(seed, JobPieces()) {}

    // A source file: mostly short records, now and then many, CR LF or LF,
    // sometimes no line end at the end or a 0x1A part way.
    std::string Source(std::vector<std::string>& records)
    {
        // Around whole hundreds now and then: where the last pump falls.
        const int count = OneIn(4) ? 100 * Between(1, 4) + Between(-1, 1) : Between(0, 60);
        std::string bytes;
        for (int i = 0; i < count; ++i) {
            records.push_back(OneIn(10) ? std::string() : Text(1, 12));
            bytes += records.back() + (OneIn(3) ? "\r\n" : "\n");
        }
        if (OneIn(3))
            bytes += Text(1, 6) + (OneIn(3) ? "\r" : "");
        if (OneIn(12) && !bytes.empty())
            bytes.insert(static_cast<std::size_t>(Between(0, static_cast<int>(bytes.size()) - 1)), "\x1A");
        return bytes;
    }

    // A piece of some record, or of one of its fields as splitting makes it
    // (a doubled quote made one), so that conditions hit now and then.
    std::string PieceOf(const std::vector<std::string>& records)
    {
        if (records.empty() || OneIn(4))
            return Text(1, 3);
        std::string record = Pick(records);
        if (OneIn(2)) {
            std::vector<std::string> fields;
            SplitFields(record, fields, 4, OneIn(2) ? m_delimiter : Pick(std::vector<char>{',', '\t', '|'}),
                        OneIn(2) ? QuoteMarks::Dropped : QuoteMarks::Kept);
            record = Pick(fields);
        }
        if (record.empty())
            return Text(1, 2);
        // Now and then around a quote: a field's text there may not be in the raw line.
        if (const std::size_t quote = record.find('"'); quote != std::string::npos && OneIn(2))
            return record.substr(quote > 0 ? quote - 1 : 0, 3);
        const int start = Between(0, static_cast<int>(record.size()) - 1);
        const int length = Between(1, std::min(6, static_cast<int>(record.size()) - start));
        return record.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    }

    std::unique_ptr<CSearchInf> Condition(const std::vector<std::string>& records)
    {
        auto condition = std::make_unique<CSearchInf>();
        condition->WildMode = Between(0, 1);
        condition->SearchNotUse = OneIn(8) ? 1 : 0;
        switch (Between(0, 9)) {
        case 0:
            condition->SearchString = std::string(SpecialKeywords[static_cast<std::size_t>(Between(0, 18))].Text);
            break;
        case 1:
            condition->SearchString = "*" + PieceOf(records) + (OneIn(2) ? "*" : "");
            break;
        case 2:
            condition->SearchString = OneIn(3) ? std::string() : Pick(records.empty() ? Pieces() : records);
            break;
        default:
            condition->SearchString = PieceOf(records);
            break;
        }
        if (OneIn(3)) {
            condition->SkipUse = 1;
            for (int i = Between(1, 3); i > 0; --i) {
                if (!condition->SkipStr.empty())
                    condition->SkipStr += ',';
                condition->SkipStr += OneIn(2) ? "*" + PieceOf(records) + "*" : OneIn(2) ? PieceOf(records) : "";
            }
        }
        return condition;
    }

    // Settings a run accepts in any combination.
    void Settings(JobSettings& job)
    {
        job.UppChk = Between(0, 1);
        job.DelQuot = Between(0, 1);
        job.FileKind = OneIn(3) ? 1 : Between(0, 4);
        job.EtcDelim = Pick(std::vector<std::string>{"|", ";", "\"", "\x82", "", Sjis("ﾞ"), Sjis("ｶ")});
        job.SearchKind = job.FileKind != 3 && OneIn(2) ? 1 : 0;
        job.SearchCol = Pick(std::vector<std::string>{"1", "2,1", "3", "1,1", "5", "2"});
        job.PickMode = Between(0, 2);
        job.KeyCol = Between(1, 3);
        job.Coment = Between(0, 4);
        job.ComentChar = ComentCharFor(job.Coment);
        job.ListSeq = OneIn(4) ? 1 : 0;
        job.FindBreak = OneIn(6) ? 1 : 0;
        job.AllSkipNoUse = OneIn(6) ? 1 : 0;
        job.AllCond = OneIn(4) ? 1 : 0;
        job.WidthFold = OneIn(4) ? 1 : 0;
        job.OnMemory = Between(0, 1);
        job.DirMode = OneIn(5) ? 1 : 0;
        m_delimiter = job.FileKind == 2 ? '\t' : job.FileKind == 4 && !job.EtcDelim.empty() ? job.EtcDelim[0] : ',';
    }

private:
    char m_delimiter = ',';  // the delimiter the job's records are likely split at
};

TEST(ScanAgreement, EveryGeneratedJobGivesTheReferenceResultAndCounts)
{
    JobGenerator generate(932);
    int compared = 0;
    std::int64_t hits = 0;
    std::int64_t skips = 0;
    // Each run compiles its searches, which is slow under the sanitizers: a
    // few hundred rounds, many of them with many records.
    for (int round = 0; round < 250; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempTree tree;
        RunHarness run;
        run.job.ScrOFF = 0;
        generate.Settings(run.job);
        std::vector<std::string> records;
        std::vector<std::string> files;
        const int fileCount = run.job.DirMode == 1 ? generate.Between(1, 3) : 1;
        for (int n = 0; n < fileCount; ++n)
            files.push_back(tree.Write("data/f" + std::to_string(n) + ".txt", generate.Source(records)));
        // Many conditions now and then, often with widths folded: the search then folds the records.
        const int conditionCount
            = generate.OneIn(run.job.WidthFold != 0 ? 2 : 10) ? generate.Between(20, 120) : generate.Between(1, 8);
        for (int i = 0; i < conditionCount; ++i)
            run.list.Append(generate.Condition(records));
        run.job.SourceFile = files.front();
        run.job.SearchDir = tree.Path("data");
        run.job.SearchFile = "*.txt";
        run.job.ResultFile = tree.Path("result.txt");

        const RunOutcome outcome = run.Run();
        if (outcome.check == RunCheck::OutputFieldOutOfRange)
            continue;
        ASSERT_EQ(outcome.check, RunCheck::Passed);
        const ReferenceResult expected = ReferenceExtraction(run.job, run.list, files);
        ASSERT_EQ(TempTree::Read(run.job.ResultFile), expected.result);
        ASSERT_EQ(run.HitCount, expected.HitCount);
        ASSERT_EQ(run.SkipCount, expected.SkipCount);
        ASSERT_EQ(run.progress.pumps, expected.pumps);
        ++compared;
        hits += expected.HitCount;
        skips += expected.SkipCount;
    }
    // The generator makes jobs that hit and skip, not only empty results.
    EXPECT_GT(compared, 180);
    EXPECT_GT(hits, 1000);
    EXPECT_GT(skips, 50);
}

// Everything a run left behind that a user sees.
struct RunTrace {
    RunCheck check;
    bool resultExists;
    std::string result;
    std::int64_t hits;
    std::int64_t skips;
    std::vector<std::string> events;  // message boxes among the rest, in order
    std::vector<std::pair<std::int64_t, std::int64_t>> pumps;
    std::vector<std::int64_t> hitCounts;

    bool operator==(const RunTrace&) const = default;
};

// Runs the job of prototype (its settings and conditions) with filePasses;
// result is where it would write its hits, removed first.
RunTrace TraceRun(const RunHarness& prototype, FilePasses filePasses, std::size_t heldBytes, const std::string& result)
{
    RunHarness run;
    run.job = prototype.job;
    for (int i = 0; i < prototype.list.Count(); ++i)
        run.list.Append(std::make_unique<CSearchInf>(prototype.list.At(i)));
    std::filesystem::remove(result);
    RunOptions options;
    options.filePasses = filePasses;
    options.heldCandidateBytes = heldBytes;
    const RunOutcome outcome = run.Run(options);
    const bool exists = std::filesystem::exists(result);
    return {outcome.check, exists, exists ? TempTree::Read(result) : std::string(),
            run.HitCount, run.SkipCount, run.log.events, run.progress.readAndHitsAtPumps, run.progress.hitCounts};
}

// Stretch widths from a few records to the whole file, and budgets that hold
// nothing, some stretches or all of them.
constexpr std::size_t Widths[] = {1, 24, 90, 400, SourceStretches::StretchBytes};
constexpr std::size_t Budgets[] = {0, 300, 1500, 6000, HeldCandidates::DefaultBudget};

TEST(ScanAgreement, AFileSearchedAsItIsCountedGivesWhatASecondSearchGives)
{
    JobGenerator generate(2808);
    int hits = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempTree tree;
        RunHarness run;
        generate.Settings(run.job);
        run.job.DirMode = 0;
        run.job.OnMemory = generate.OneIn(8) ? 0 : 1;
        std::vector<std::string> records;
        std::string bytes;
        for (int part = generate.Between(1, 4); part > 0; --part)
            bytes += generate.Source(records);
        run.job.SourceFile = tree.Write("source.txt", bytes);
        run.job.ResultFile = tree.Path("result.txt");
        const int conditionCount = generate.OneIn(6) ? generate.Between(60, 100) : generate.Between(1, 8);
        for (int i = 0; i < conditionCount; ++i)
            run.list.Append(generate.Condition(records));
        const SourceStretches::ScopedWidth width(generate.Pick(std::vector(std::begin(Widths), std::end(Widths))));
        const std::size_t budget = generate.Pick(std::vector(std::begin(Budgets), std::end(Budgets)));
        SCOPED_TRACE("stretches of " + std::to_string(SourceStretches::Width()) + ", " + std::to_string(budget)
                     + " bytes held");

        const RunTrace twoPasses = TraceRun(run, FilePasses::Two, budget, run.job.ResultFile);
        const RunTrace onePass = TraceRun(run, FilePasses::One, budget, run.job.ResultFile);
        ASSERT_EQ(onePass.result, twoPasses.result);
        ASSERT_EQ(onePass, twoPasses);
        hits += static_cast<int>(onePass.hits);
    }
    EXPECT_GT(hits, 500);
}

// The checks made after the survey's census, each failing a job that would hit.
struct CheckAfterCensus {
    const char* name;
    void (*setUp)(RunHarness&, const TempTree&);
};

const CheckAfterCensus ChecksAfterCensus[] = {
    {"NoResultFile", [](RunHarness& r, const TempTree&) { r.job.ResultFile.clear(); }},
    {"OutputFieldBeyondTheFile", [](RunHarness& r, const TempTree&) { r.job.PickMode = 2; r.job.KeyCol = 4; }},
    {"FieldSearchInTextMode", [](RunHarness& r, const TempTree&) { r.job.FileKind = 3; r.job.SearchKind = 1; }},
    {"NoSearchFields", [](RunHarness& r, const TempTree&) { r.job.SearchKind = 1; r.job.SearchCol.clear(); }},
    {"BadSearchFields", [](RunHarness& r, const TempTree&) { r.job.SearchKind = 1; r.job.SearchCol = "2,0"; }},
    {"ResultIsTheSource", [](RunHarness& r, const TempTree&) { r.job.ResultFile = r.job.SourceFile; }},
    {"ResultInAMissingFolder", [](RunHarness& r, const TempTree& t) { r.job.ResultFile = t.Path("none/result.txt"); }},
};

TEST(ScanAgreement, ACheckFailingAfterAOnePassCensusLeavesNoResultAndTellsWhatTwoPassesTell)
{
    for (const std::size_t width : {std::size_t{16}, SourceStretches::StretchBytes}) {
        const SourceStretches::ScopedWidth narrowed(width);
        for (const CheckAfterCensus& check : ChecksAfterCensus) {
            SCOPED_TRACE(std::string(check.name) + ", stretches of " + std::to_string(width));
            TempTree tree;
            RunHarness run;
            std::string bytes;
            for (int i = 0; i < 200; ++i)
                bytes += "a" + std::to_string(i) + ",b,c\n";
            run.job.SourceFile = tree.Write("source.csv", bytes);
            run.job.ResultFile = tree.Path("result.txt");
            run.job.SearchCol = "2";
            run.Add("b");
            check.setUp(run, tree);

            const std::string result = tree.Path("result.txt");
            const RunTrace twoPasses = TraceRun(run, FilePasses::Two, HeldCandidates::DefaultBudget, result);
            const RunTrace onePass = TraceRun(run, FilePasses::One, HeldCandidates::DefaultBudget, result);
            EXPECT_NE(onePass.check, RunCheck::Passed);
            EXPECT_FALSE(onePass.resultExists);
            EXPECT_EQ(TempTree::Read(run.job.SourceFile), bytes);
            EXPECT_EQ(onePass, twoPasses);
        }
    }
}

}  // namespace
