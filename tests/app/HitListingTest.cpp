// End-to-end: what standard output shows of the hits: the result's bytes when
// -o is left out, converted to UTF-8 on a terminal, and the listings --json,
// --count and -l; -q leaves the summary out.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/app/CliTest.h"

namespace clitest {
namespace {

// Conditions 1 東京, 2 大阪 and 3 京都 (not where 府 is), and lines that
// each condition hits, several of them, none, or that an exclusion cancels.
const std::vector<std::string> Conditions{"-e", "東京", "-e", "大阪", "-e", "京都", "--exclude", "*府*"};

std::string Lines()
{
    return Sjis("東京と大阪\r\n"        // 1: conditions 1 and 2
                "なし\r\n"              // 2: none
                "京都\r\n"              // 3: condition 3
                "東京の京都府\r\n") +   // 4: condition 1; 3 is cancelled by its exclusion
           "\x80" + Sjis("大阪\r\n"     // 5: condition 2, with a byte that does not decode
                         "京都府\r\n"   // 6: condition 3, cancelled: a skip
                         "大阪と京都\r\n");  // 7: conditions 2 and 3
}

struct JsonHit {
    std::string file;
    std::int64_t line = 0;
    std::vector<int> conditions;
    std::string text;            // UTF-8
    std::optional<std::string> bytes;  // decoded from base64
    bool operator==(const JsonHit&) const = default;
};

void PrintTo(const JsonHit& hit, std::ostream* out)
{
    *out << hit.file << "(" << hit.line << ") [";
    for (int number : hit.conditions)
        *out << number << " ";
    *out << "] " << hit.text << (hit.bytes ? " +bytes" : "");
}

struct JsonCounts {
    std::int64_t files = -1, hits = -1, skips = -1, unreadable = -1;
    bool operator==(const JsonCounts&) const = default;
};

// The listing parsed back: every line one JSON object, the hits in order,
// then exactly one summary at the end.
struct JsonListingRead {
    std::vector<JsonHit> hits;
    std::optional<JsonCounts> summary;
    std::string fault;  // why the listing is not well-formed; empty when it is
};

JsonListingRead ParseListing(const std::string& out)
{
    JsonListingRead read;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        if (!document.isObject() || read.summary) {
            read.fault = "not one object per line, or a line after the summary: " + line;
            return read;
        }
        const QJsonObject object = document.object();
        if (object["type"].toString() == "summary") {
            read.summary = JsonCounts{object["files"].toInteger(-1), object["hits"].toInteger(-1),
                                      object["skips"].toInteger(-1), object["unreadable"].toInteger(-1)};
            continue;
        }
        JsonHit hit{object["file"].toString().toStdString(), object["line"].toInteger(-1), {},
                    object["text"].toString().toStdString(), std::nullopt};
        for (const QJsonValue number : object["conditions"].toArray())
            hit.conditions.push_back(number.toInt(-1));
        if (object.contains("bytes"))
            hit.bytes = QByteArray::fromBase64(object["bytes"].toString().toLatin1()).toStdString();
        read.hits.push_back(std::move(hit));
    }
    if (!read.summary)
        read.fault = "no summary object";
    return read;
}

// The counts of the summary text (UTF-8): files, hits, skips.
std::optional<JsonCounts> SummaryTextCounts(const std::string& text)
{
    static const std::regex summary(
        R"(Files searched: (\d+)\n Records written: (\d+) \(to .*\)\n Records skipped: (\d+)\n)");
    std::smatch found;
    if (!std::regex_search(text, found, summary))
        return std::nullopt;
    return JsonCounts{std::stoll(found[1]), std::stoll(found[2]), std::stoll(found[3]), 0};
}

class HitListing : public CliTest {
protected:
    CliResult RunWith(std::vector<std::string> args)
    {
        std::vector<std::string> all = Conditions;
        all.insert(all.end(), args.begin(), args.end());
        return Run(all);
    }
};

TEST_F(HitListing, JsonListsEveryHitOnceWithTheConditionsThatHitIt)
{
    WriteBytes("a.txt", Lines());
    const CliResult result = RunWith({"--json", "a.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    const JsonListingRead read = ParseListing(result.out);
    ASSERT_EQ(read.fault, "") << result.out;
    const std::string undecodable = "\x80" + Sjis("大阪");
    const std::vector<JsonHit> expected{
        {"a.txt", 1, {1, 2}, "東京と大阪", std::nullopt},
        {"a.txt", 3, {3}, "京都", std::nullopt},
        {"a.txt", 4, {1}, "東京の京都府", std::nullopt},
        {"a.txt", 5, {2}, "\xEF\xBF\xBD大阪", undecodable},
        {"a.txt", 7, {2, 3}, "大阪と京都", std::nullopt},
    };
    EXPECT_EQ(read.hits, expected);
    EXPECT_EQ(read.summary, (JsonCounts{1, 5, 1, 0}));
    // The summary text goes to standard error, with the same counts.
    const std::optional<JsonCounts> text = SummaryTextCounts(result.err);
    ASSERT_TRUE(text) << result.err;
    EXPECT_EQ((JsonCounts{text->files, text->hits, text->skips, 0}), (JsonCounts{1, 5, 1, 0}));
}

TEST_F(HitListing, JsonOfAUtf8ResultTakesItsTextAsUtf8InEitherEncodingOfTheResult)
{
    // A character without a code page 932 form, and a byte invalid in UTF-8 past the sample.
    const std::string source = "始め\n" + std::string(70 * 1024, 'x') + "\n東京😀\n東京\xFF\n";
    WriteBytes("u.txt", source);
    for (const char* encoding : {"source", "cp932"}) {
        SCOPED_TRACE(encoding);
        const CliResult result = Run({"-e", "東京", "--result-encoding", encoding, "--json", "u.txt"});
        EXPECT_EQ(result.status, 0) << result.err;
        const JsonListingRead read = ParseListing(result.out);
        ASSERT_EQ(read.fault, "") << result.out;
        const bool utf8 = std::string(encoding) == "source";
        const std::vector<JsonHit> expected{
            {"u.txt", 3, {1}, utf8 ? "東京😀" : "東京?", std::nullopt},
            {"u.txt", 4, {1}, utf8 ? "東京\xEF\xBF\xBD" : "東京?",
             utf8 ? std::optional<std::string>("東京\xFF") : std::nullopt},
        };
        EXPECT_EQ(read.hits, expected);
    }
}

TEST_F(HitListing, JsonOfAGroupedRunNamesTheConditionOfEachPass)
{
    WriteBytes("a.txt", Lines());
    const CliResult result = RunWith({"--json", "--by-condition", "-o", "out.txt", "a.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    const JsonListingRead read = ParseListing(result.out);
    ASSERT_EQ(read.fault, "") << result.out;
    std::vector<std::pair<std::int64_t, std::vector<int>>> seen;
    for (const JsonHit& hit : read.hits)
        seen.emplace_back(hit.line, hit.conditions);
    const std::vector<std::pair<std::int64_t, std::vector<int>>> expected{
        {1, {1}}, {4, {1}}, {1, {2}}, {5, {2}}, {7, {2}}, {3, {3}}, {7, {3}}};
    EXPECT_EQ(seen, expected);
    // The result file gets the hits as always; the summary's counts are its.
    const std::string written = Read("out.txt");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 7);
    const std::optional<JsonCounts> text = SummaryTextCounts(result.err);
    ASSERT_TRUE(text && read.summary) << result.err;
    EXPECT_EQ(read.summary->files, text->files);
    EXPECT_EQ(read.summary->hits, text->hits);
    EXPECT_EQ(read.summary->skips, text->skips);
}

TEST_F(HitListing, JsonOfAFieldSearchNamesTheConditionsOfEveryFieldSearched)
{
    WriteText("a.csv", "東京,大阪,京都\r\n大阪,名古屋,東京\r\n");
    const CliResult result = RunWith({"--json", "--fields", "1,2", "--output", "tag", "a.csv"});
    EXPECT_EQ(result.status, 0) << result.err;
    const JsonListingRead read = ParseListing(result.out);
    ASSERT_EQ(read.fault, "") << result.out;
    const std::vector<JsonHit> expected{
        {"a.csv", 1, {1, 2}, "a.csv(1):東京,大阪,京都", std::nullopt},
        {"a.csv", 2, {2}, "a.csv(2):大阪,名古屋,東京", std::nullopt},
    };
    EXPECT_EQ(read.hits, expected);
}

TEST_F(HitListing, JsonOfADirectoryRunNamesEachFileAndCountsTheUnreadable)
{
    std::filesystem::create_directories(Path("d"));
    WriteText("d/a.txt", "東京\r\n");
    WriteText("d/b.txt", "なし\r\n");
    WriteText("d/c.txt", "x\r\n大阪\r\n");
    // A pipe matching the pattern is a file that cannot be read.
    ASSERT_EQ(::mkfifo(Path("d/pipe.txt").c_str(), 0600), 0);
    const CliResult result = RunWith({"--json", "--dir", "d"});
    EXPECT_EQ(result.status, 3) << result.err;
    const JsonListingRead read = ParseListing(result.out);
    ASSERT_EQ(read.fault, "") << result.out;
    const std::vector<JsonHit> expected{{Path("d/a.txt"), 1, {1}, "東京", std::nullopt},
                                        {Path("d/c.txt"), 2, {2}, "大阪", std::nullopt}};
    EXPECT_EQ(read.hits, expected);
    EXPECT_EQ(read.summary, (JsonCounts{4, 2, 0, 1}));
}

TEST_F(HitListing, LeavingOutTheResultWritesItsBytesToStandardOutput)
{
    WriteBytes("a.txt", Lines());
    const CliResult toFile = RunWith({"-o", "out.txt", "a.txt"});
    const CliResult toOutput = RunWith({"a.txt"});
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_EQ(toOutput.out, Read("out.txt"));
    EXPECT_EQ(toOutput.out.substr(0, 12), Sjis("東京と大阪") + "\r\n");
    EXPECT_EQ(WithoutTimes(toOutput.err), SummaryText(1, 5, "standard output", 1));
}

TEST_F(HitListing, HitsOnATerminalAreShownInUtf8AndAPipeGetsTheResultsBytes)
{
    WriteBytes("a.txt", Sjis("1,山田,東京\r\n2,鈴木,大阪\r\n") + "3,\x1b[2J" + Sjis("東京\r\n"));
    CliLaunch launch = LaunchOf({"-e", "東京", "a.txt"});
    launch.outputStream = OutputStream::Terminal;
    const CliResult onTerminal = RunCli(launch);
    EXPECT_EQ(onTerminal.status, 0) << onTerminal.err;
    EXPECT_EQ(onTerminal.out, "1,山田,東京\n3,?[2J東京\n");
    const CliResult onPipe = Run({"-e", "東京", "a.txt"});
    EXPECT_EQ(onPipe.out, Sjis("1,山田,東京\r\n") + "3,\x1b[2J" + Sjis("東京\r\n"));
}

// d/ holds a.txt with two hits, b.txt with none and c.txt with one; the
// file-mode runs search d/a.txt.
struct ListingCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;       // standard output; <d>/ stands for the folder's full path
    bool summaryOnError;   // the summary on standard error (otherwise standard error is empty)
    int hitsInResult;      // lines of out.txt, -1 where there is none
};

class ListingForms : public HitListing, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListingForms, ShowWhatWasAskedAndTheSummaryWhereItBelongs)
{
    std::filesystem::create_directories(Path("d"));
    WriteText("d/a.txt", "東京\r\nなし\r\n大阪\r\n");
    WriteText("d/b.txt", "なし\r\n");
    WriteText("d/c.txt", "京都\r\n");
    const CliResult result = RunWith(GetParam().args);
    EXPECT_EQ(result.status, 0) << result.err;
    // A directory run names its files by the folder's full path, <d>/ here.
    EXPECT_EQ(result.out, std::regex_replace(GetParam().out, std::regex("<d>/"), Path("d/")));
    if (GetParam().summaryOnError)
        EXPECT_TRUE(SummaryTextCounts(result.err)) << result.err;
    else
        EXPECT_EQ(result.err, "");
    if (GetParam().hitsInResult >= 0) {
        const std::string written = Read("out.txt");
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), GetParam().hitsInResult);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ListingForms,
    ::testing::Values(
        ListingCase{"FileQuiet", {"-q", "-o", "out.txt", "d/a.txt"}, "", false, 2},
        ListingCase{"FileCount", {"--count", "d/a.txt"}, "2\n", true, -1},
        ListingCase{"FileCountQuietWithResult", {"--count", "-q", "-o", "out.txt", "d/a.txt"}, "2\n", false, 2},
        ListingCase{"FileFilesWithHits", {"-l", "d/a.txt"}, "d/a.txt\n", true, -1},
        ListingCase{"DirectoryQuiet", {"--quiet", "-o", "out.txt", "--dir", "d"}, "", false, 3},
        ListingCase{"DirectoryCount", {"--count", "--dir", "d"}, "<d>/a.txt:2\n<d>/b.txt:0\n<d>/c.txt:1\n", true, -1},
        ListingCase{"DirectoryFilesWithHitsQuiet", {"--files-with-hits", "-q", "--dir", "d"}, "<d>/a.txt\n<d>/c.txt\n",
                    false, -1},
        ListingCase{"DirectoryFilesWithHitsAndResult", {"-l", "-o", "out.txt", "--dir", "d"}, "<d>/a.txt\n<d>/c.txt\n",
                    true, 3}),
    CaseName());

TEST_F(HitListing, AListingAndTheResultCannotBothTakeStandardOutput)
{
    WriteText("a.txt", "東京\r\n");
    for (const char* listing : {"--json", "--count", "-l"}) {
        const CliResult result = RunWith({listing, "-o", "-", "a.txt"});
        EXPECT_EQ(result.status, 2) << listing;
        EXPECT_NE(result.err.find("write to standard output"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << listing;
    }
    const CliResult both = RunWith({"--json", "--count", "a.txt"});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("give only one of --json, --count and --files-with-hits"), std::string::npos) << both.err;
}

}  // namespace
}  // namespace clitest
