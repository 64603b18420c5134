// End-to-end: field values without the quotes of their quoted sections (the
// default) and with them (--keep-quotes), on a small file and on the postal
// code file KEN_ALL.CSV, whose text fields are all quoted.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "tests/app/PostalCodes.h"

namespace clitest {
namespace {

TEST_F(CliTest, FieldSearchAndFieldOutputUseTheValueWithoutItsQuotesUnlessKeepQuotesIsGiven)
{
    // Field 2 is the quoted "060" in records 1 and 3. Record 3 starts with '#' but is still a
    // record, since no --comment is given. Field 3 of record 1 holds a doubled quote.
    WriteText("s.csv", "1,\"060\",\"a\"\"b\"\r\n2,\"061\",x\r\n#3,\"060\",y\r\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {"SearchDropped", {"--fields", "2", "-e", "060*"}, CrLfLines({"1,\"060\",\"a\"\"b\"", "#3,\"060\",y"})},
        {"SearchKept", {"--keep-quotes", "--fields", "2", "-e", "060*"}, ""},
        {"SearchKeptWithTheQuote", {"--keep-quotes", "--fields", "2", "-e", "\"060*"},
         CrLfLines({"1,\"060\",\"a\"\"b\"", "#3,\"060\",y"})},
        {"OutputDropped", {"--comment", "#", "--output", "field", "--field", "3", "-e", "1"}, CrLfLines({"a\"b", "x"})},
        {"OutputKept", {"--keep-quotes", "--output", "field", "--field", "3", "-e", "1"}, CrLfLines({"\"a\"b\"", "x"})},
        {"LinesAsTheyStand", {"-e", "\"060\""}, CrLfLines({"1,\"060\",\"a\"\"b\"", "#3,\"060\",y"})},
    };
    // Each case writes out.txt again, and an empty expected means no hit, which must end with
    // status 1.
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", "out.txt", "s.csv"});
        const CliResult result = Run(args);
        EXPECT_EQ(result.status, c.expected.empty() ? 1 : 0) << c.name << ": " << result.err;  // 1: no hit
        EXPECT_EQ(Read("out.txt"), c.expected) << c.name;
    }
}

TEST_F(PostalCodes, AQuotedFieldIsFoundByItsTextAndWrittenWithoutItsQuotes)
{
    ASSERT_EQ(m_records.size(), 124825u);
    const struct {
        int field;
        const char* condition;  // a prefix with '*'
    } searches[] = {{3, "060*"}, {8, "札幌市*"}};
    for (const auto& s : searches) {
        // The raw field starts with a quote, so the expected prefix is that quote plus the
        // condition, without its '*', converted with Sjis.
        const std::string prefix = "\"" + Sjis(std::string(s.condition, std::strlen(s.condition) - 1));
        std::string expected;
        int count = 0;
        // Each record whose raw field starts with the prefix is expected, with CR LF, in file
        // order.
        for (const std::string& record : m_records) {
            if (RawField(record, s.field).starts_with(prefix)) {
                expected += record + "\r\n";
                ++count;
            }
        }
        // More than ten matches keeps the comparison from resting on an empty or tiny result.
        ASSERT_GT(count, 10) << s.condition;
        const std::string fields = std::to_string(s.field);
        CliResult result = Search({"--fields", fields, "-e", s.condition});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Read("out.txt"), expected) << s.condition;
        EXPECT_NE(result.out.find(HitsInSummary(count)), std::string::npos) << result.out;

        // With quotes kept the field starts with '"', which the prefix condition cannot match, so
        // the run must find nothing.
        result = Search({"--keep-quotes", "--fields", fields, "-e", s.condition});
        ASSERT_EQ(result.status, 1) << result.err;  // no hit
        EXPECT_EQ(Read("out.txt"), "") << s.condition;
    }

    // Field 9 (the town) of every record whose town holds 千代田: written
    // without its quotes, or as it stands with --keep-quotes.
    std::string bare, quoted;
    for (const std::string& record : m_records) {
        const std::string town = RawField(record, 9);
        if (town.find(Sjis("千代田")) == std::string::npos)
            continue;
        ASSERT_TRUE(town.size() >= 2 && town.front() == '"' && town.back() == '"') << town;
        // bare drops the first and last byte, which the assertion above shows are quotes.
        bare += town.substr(1, town.size() - 2) + "\r\n";
        quoted += town + "\r\n";
    }
    ASSERT_FALSE(bare.empty());
    for (const bool keep : {false, true}) {
        std::vector<std::string> args = {"--fields", "9", "-e", "千代田", "--output", "field", "--field", "9"};
        if (keep)
            args.insert(args.begin(), "--keep-quotes");
        const CliResult result = Search(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Read("out.txt"), keep ? quoted : bare);
    }
}

}  // namespace
}  // namespace clitest
