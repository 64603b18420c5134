#include "engine/FieldSplit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "Sjis.h"

namespace {

using Fields = std::vector<std::string>;

// Records and fields are written with Q for the double quote, as they are easier
// to read that way.
std::string Q(std::string text)
{
    for (char& c : text) {
        if (c == 'Q')
            c = '"';
    }
    return text;
}

Fields Q(Fields fields)
{
    for (std::string& field : fields)
        field = Q(field);
    return fields;
}

Fields Split(std::string_view record, int fieldCount, char delimiter)
{
    Fields list;
    SplitFields(record, list, fieldCount, delimiter);
    return list;
}

}  // namespace

TEST(FieldSplit, QuotesAndDoubledQuotesFollowTheRules)
{
    const struct {
        std::string record;
        char delimiter;
        Fields fields;  // three of them
    } cases[] = {
        {"a,Qb,cQ,d", ',', {"a", "Qb,cQ", "d"}},
        {"QxQQyQ,z", ',', {"QxQyQ", "z", ""}},
        {"QQ,b", ',', {"", "b", ""}},
        {"aQQ", ',', {"a", "", ""}},
        {",,", ',', {"", "", ""}},
        {"", ',', {"", "", ""}},
        {"a\tQb\tcQ\td", '\t', {"a", "Qb\tcQ", "d"}},
        {"a;QQ;b", ';', {"a", "", "b"}},
        {"aQQb;c", ';', {"aQb", "c", ""}},
        // Plain text: one field, but doubled quotes still collapse, and vanish at the end.
        {"aQQbQQ", '\n', {"aQb", "", ""}},
        {"a,b", '\n', {"a,b", "", ""}},
        // A quote used as delimiter never splits.
        {"aQb", 'Q', {"aQb", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(Q(c.record), 3, Q(std::string(1, c.delimiter))[0]), Q(c.fields)) << c.record;
}

TEST(FieldSplit, DoubleByteCharactersAreNeverSplitOrTakenForQuotesOrDelimiters)
{
    // ポ is 0x83 0x7C, 表 0x95 0x5C.
    const std::string po = Sjis("ポ");
    EXPECT_EQ(Split(po + "|" + Sjis("表") + "|x", 3, '|'), (Fields{po, Sjis("表"), "x"}));
    EXPECT_EQ(CountFields(po + po + po, '|'), 1);
    // A lead byte takes whatever byte follows it, a quote or a delimiter too.
    EXPECT_EQ(Split("\x82\"a,b", 3, ','), (Fields{"\x82\"a", "b", ""}));
    EXPECT_EQ(Split("a,\x82,b", 3, ','), (Fields{"a", "\x82,b", ""}));
    // A lead byte at the very end stays in the last field.
    EXPECT_EQ(Split("a,\x82", 3, ','), (Fields{"a", "\x82", ""}));
    EXPECT_EQ(CountFields("a,\x82", ','), 2);
}

TEST(FieldSplit, CountFieldsCountsDelimitersOutsideQuotes)
{
    const struct {
        std::string record;
        char delimiter;
        int count;
    } cases[] = {
        {"", ',', 0},
        {"a", ',', 1},
        {",", ',', 2},
        {"a,Qb,cQ,d", ',', 3},
        {"QQ,b", ',', 2},
        {"Qa,b", ',', 1},  // an unclosed quote runs to the end
        {"a\tb\tc", '\t', 3},
        {"a,b", '\t', 1},
        {"a,b", '\n', 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountFields(Q(c.record), c.delimiter), c.count) << c.record;
}

TEST(FieldSplit, FieldsBeyondTheCountAskedForAreLeftOutAndReported)
{
    Fields list;
    EXPECT_EQ(SplitFields("a,b,c,d", list, 2, ','), 4);
    EXPECT_EQ(list, (Fields{"a", "b"}));
    EXPECT_EQ(SplitFields("a,b", list, 0, ','), 2);
    EXPECT_TRUE(list.empty());
}

TEST(FieldSplit, ReusingTheListKeepsNoTextOfTheRecordBefore)
{
    Fields list;
    SplitFields("long first field,second", list, 3, ',');
    SplitFields("x", list, 3, ',');
    EXPECT_EQ(list, (Fields{"x", "", ""}));
    SplitFields("a,b,c", list, 2, ',');
    EXPECT_EQ(list, (Fields{"a", "b"}));
}

TEST(FieldSplit, SplitterAndCounterAgreeOnRandomRecords)
{
    const char alphabet[] = {'a', ',', '"', '"', '\t', '|', '\x82', '\x7C', '\xA0'};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, sizeof alphabet - 1);
    std::uniform_int_distribution<int> length(0, 12);
    Fields list;
    Fields wider;
    for (int i = 0; i < 100000; ++i) {
        std::string record(length(random), ' ');
        for (char& c : record)
            c = alphabet[pick(random)];
        for (const char delimiter : {',', '|', '\t', '\n'}) {
            const int count = CountFields(record, delimiter);
            ASSERT_EQ(SplitFields(record, list, count, delimiter), count) << record;
            // Room for more fields changes none of them and adds empty ones.
            SplitFields(record, wider, count + 2, delimiter);
            ASSERT_EQ(Fields(wider.begin(), wider.begin() + count), list) << record;
            ASSERT_EQ(wider[count], "");
            ASSERT_EQ(wider[count + 1], "");
            // Less room keeps the first fields as they were.
            if (count > 1) {
                SplitFields(record, wider, count - 1, delimiter);
                ASSERT_EQ(wider, Fields(list.begin(), list.end() - 1)) << record;
            }
        }
    }
}

TEST(FieldSplit, BusinessPostalCodesSplitAtCommasAndNeverAtSecondBytes)
{
    // Many names in this file have 0x7C as a second byte, and none has a bar.
    const std::filesystem::path path = LODESTREL_CORPORA_DIR "/postal_csv/JIGYOSYO.CSV";
    std::ifstream file(path, std::ios::binary);
    if (!file)
        GTEST_SKIP() << "no corpus at " << path;
    Fields list;
    int records = 0;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ASSERT_EQ(CountFields(line, '|'), 1) << "record " << records + 1;
        const int count = CountFields(line, ',');
        ASSERT_EQ(SplitFields(line, list, count, ','), count);
        // Without doubled quotes (empty quoted fields), the fields joined by
        // commas give the record back.
        if (count > 0 && line.find("\"\"") == std::string::npos) {
            std::string joined = list.at(0);
            for (std::size_t i = 1; i < list.size(); ++i)
                joined += "," + list[i];
            ASSERT_EQ(joined, line) << "record " << records + 1;
        }
        ++records;
    }
    EXPECT_GT(records, 0);
}

namespace {

Fields SplitDroppingQuotes(std::string_view record, int fieldCount, char delimiter)
{
    Fields list;
    SplitFields(record, list, fieldCount, delimiter, QuoteMarks::Dropped);
    return list;
}

}  // namespace

TEST(FieldSplit, DroppedQuoteMarksLeaveEachFieldsTextWithTheCountUnchanged)
{
    // 表 is 0x95 0x5C: its second byte is a backslash, which escapes nothing.
    ASSERT_EQ(Sjis("表"), "\x95\x5C");
    const struct {
        const char* what;
        std::string record;
        Fields kept;     // fields 1 to 3 with the quote marks kept
        Fields dropped;  // and with them dropped
    } cases[] = {
        {"quoted", "Q060Q,Q札幌市Q,x", {"Q060Q", "Q札幌市Q", "x"}, {"060", "札幌市", "x"}},
        {"unquoted", "060,札幌市,x", {"060", "札幌市", "x"}, {"060", "札幌市", "x"}},
        {"doubled quotes inside", "Qa QQbQQ cQ,d", {"Qa QbQ cQ", "d", ""}, {"a QbQ c", "d", ""}},
        {"a doubled quote just before the closing one", "QaQQQ,b", {"QaQQ", "b", ""}, {"aQ", "b", ""}},
        {"an empty quoted field", "a,QQ,b", {"a", "", "b"}, {"a", "", "b"}},
        {"an empty quoted field at the end", "a,QQ", {"a", "", ""}, {"a", "", ""}},
        {"a quote in the middle of a field", "abQcdQef,g", {"abQcdQef", "g", ""}, {"abcdef", "g", ""}},
        {"a delimiter inside quotes", "Qa,bQ,c", {"Qa,bQ", "c", ""}, {"a,b", "c", ""}},
        {"two quoted sections in one field", "QaQ-QbQ,c", {"QaQ-QbQ", "c", ""}, {"a-b", "c", ""}},
        {"an unclosed quote runs to the end", "Qa,b", {"Qa,b", "", ""}, {"a,b", "", ""}},
        {"0x5C second byte before the closing quote", "Q表Q,Qa表Q", {"Q表Q", "Qa表Q", ""}, {"表", "a表", ""}},
    };
    for (const auto& c : cases) {
        const std::string record = Q(Sjis(c.record));
        Fields kept = Q(c.kept), dropped = Q(c.dropped);
        for (std::string& field : kept)
            field = Sjis(field);
        for (std::string& field : dropped)
            field = Sjis(field);
        EXPECT_EQ(Split(record, 3, ','), kept) << c.what;
        EXPECT_EQ(SplitDroppingQuotes(record, 3, ','), dropped) << c.what;
        Fields list;
        EXPECT_EQ(SplitFields(record, list, 3, ',', QuoteMarks::Dropped), CountFields(record, ',')) << c.what;
    }
}

TEST(FieldSplit, TheCommentTestSeesTheFirstFieldWithItsQuotesWhateverTheSplitDrops)
{
    const struct {
        std::string record;
        char delimiter;
        bool comment;  // field 1 begins with '#'
    } cases[] = {
        {"#a,b", ',', true},
        {"Q#aQ,b", ',', false},   // the field begins with its quote
        {"QQ#a,b", ',', false},   // a doubled quote before text is one quote
        {"QQ,#b", ',', false},    // an empty first field
        {",#b", ',', false},
        {"", ',', false},
        {"#", '\n', true},
        {"QQ", '\n', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstFieldBeginsWith(Q(c.record), c.delimiter, '#'), c.comment) << c.record;
}

TEST(FieldSplit, TheCommentTestAgreesWithTheFirstFieldOfTheSplitOnRandomRecords)
{
    std::mt19937 random(13);
    const char alphabet[] = {'"', ',', '#', 'a', '\x82', '\xA0', '\x5C'};
    for (int round = 0; round < 20000; ++round) {
        std::string record;
        for (int length = static_cast<int>(random() % 7); length > 0; --length)
            record += alphabet[random() % sizeof alphabet];
        for (char delimiter : {',', '"', '\n'}) {
            Fields list;
            SplitFields(record, list, 1, delimiter);
            for (char byte : {'#', '"'}) {
                const bool expected = !list[0].empty() && list[0][0] == byte;
                ASSERT_EQ(FirstFieldBeginsWith(record, delimiter, byte), expected) << record << " " << byte;
            }
            Fields dropped;
            ASSERT_EQ(SplitFields(record, dropped, 1, delimiter, QuoteMarks::Dropped), CountFields(record, delimiter));
        }
    }
}

TEST(FieldSplit, LeftOutQuotesJoinTextOnlyWhereAQuoteStoodInsideAField)
{
    const struct {
        std::string record;
        bool dropped;  // the quote marks left out or kept
        bool kept;
    } cases[] = {
        {"Q060Q,Q札幌市Q,0", false, false},  // quotes around fields only
        {"QaQQbQ,c", false, false},          // a doubled quote stays a quote
        {"abQcdQef,g", true, false},         // quote marks inside a field
        {"QabQcd,e", true, false},
        {"QaQQ,bQ,c", true, true},           // a doubled quote vanishes before a quoted delimiter
        {"a,bQQ", false, false},             // and at the end of the record
        {"QQ,a", false, false},
        {"plain,text", false, false},
    };
    for (const auto& c : cases) {
        const std::string record = Q(Sjis(c.record));
        EXPECT_EQ(LeftOutQuotesJoinText(record, ',', QuoteMarks::Dropped), c.dropped) << c.record;
        EXPECT_EQ(LeftOutQuotesJoinText(record, ',', QuoteMarks::Kept), c.kept) << c.record;
    }
}

TEST(FieldSplit, AFieldHoldsOnlyTextsTheRecordHoldsUnlessLeftOutQuotesJoinText)
{
    // Every piece of a field between its double quotes is in the record,
    // unless the record is one that LeftOutQuotesJoinText names.
    std::mt19937 random(29);
    const char alphabet[] = {'"', ',', 'a', 'b', '\x82', '\xA0'};
    int joined = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string record;
        for (int length = static_cast<int>(random() % 9); length > 0; --length)
            record += alphabet[random() % sizeof alphabet];
        for (QuoteMarks marks : {QuoteMarks::Dropped, QuoteMarks::Kept}) {
            if (LeftOutQuotesJoinText(record, ',', marks)) {
                ++joined;
                continue;
            }
            Fields fields;
            SplitFields(record, fields, CountFields(record, ','), ',', marks);
            for (const std::string& field : fields) {
                std::size_t begin = 0;
                while (begin <= field.size()) {
                    const std::size_t end = std::min(field.find('"', begin), field.size());
                    ASSERT_NE(record.find(field.substr(begin, end - begin)), std::string::npos) << record;
                    begin = end + 1;
                }
            }
        }
    }
    EXPECT_GT(joined, 1000);
}
