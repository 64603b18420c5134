// The engine's scan against the plain record-by-record reference on randomly
// generated jobs: every mode and flag, keywords, wildcards, exclusion lists,
// delimiters that width folding joins to a neighbour, and code page 932 traps
// (second bytes 0x5C and 0x7C, lone and malformed lead bytes, quotes, lines
// without an end, 0x1A). The result file, HitCount, SkipCount and the pumps
// of the progress display must be the same byte for byte and count for count.

#include <gtest/gtest.h>

#include "RandomText.h"
#include "ReferenceScan.h"
#include "RunHarness.h"
#include "TempTree.h"
#include "engine/FieldSplit.h"
#include "engine/Keywords.h"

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

}  // namespace
