// The survey of a source file: its messages and their order, the counts, the
// records kept in memory and the sample records.

#include "engine/SourceSurvey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"
#include "platform/files/RecordReader.h"

namespace {

// Survey runs SurveySource on the fixture's job and values. The prompter and the busy indicator
// write into one EventLog, so tests can check messages and busy begin and end in order.
class SourceSurvey : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tree.Valid()); }
    SurveyResult Survey(::Survey kind = ::Survey::Interactive)
    {
        return SurveySource(kind, job, values, prompter, busy);
    }
    // Each call rewrites the same source.dat and points the job at it, so a test can survey
    // several contents in turn.
    void Source(const std::string& bytes) { job.SourceFile = tree.Write("source.dat", bytes); }
    // The fields sample record (from 1) holds, at its own width.
    std::vector<std::string> SampleFields(int record) const
    {
        // Stops at the record's own field count rather than MaxFieldCount, so short records are
        // not padded with empty fields.
        std::vector<std::string> fields;
        for (int field = 1; field <= values.SampleFieldCount(record); ++field)
            fields.emplace_back(values.SampleField(record, field));
        return fields;
    }

    TempTree tree;
    JobSettings job;
    SurveyValues values;
    EventLog log;
    LoggingPrompter prompter{log};
    LoggingBusy busy{log};
};

TEST_F(SourceSurvey, CountsRecordsAndTheLargestFieldCountAndKeepsTheRecords)
{
    // Three records with the middle one empty. The quoted "e,f" is one field, so the largest count
    // is 3, not 4.
    Source("a,b,c\r\n\r\nd,\"e,f\",g\n");
    EXPECT_EQ(Survey(), SurveyResult::Done);
    EXPECT_EQ(values.RecordCount, 3);
    EXPECT_EQ(values.MaxFieldCount, 3);
    EXPECT_EQ(values.FieldDelimiter, ',');
    EXPECT_EQ(RecordsOf(values.SourceLines), (std::vector<std::string>{"a,b,c", "", "d,\"e,f\",g"}));
    ASSERT_EQ(values.SampleRecordCount(), 3);
    EXPECT_EQ(SampleFields(2), std::vector<std::string>{});
    // DelQuot is on: the samples are the fields as the search sees them.
    EXPECT_EQ(SampleFields(3), (std::vector<std::string>{"d", "e,f", "g"}));
    // Empty lines count as records, not as field counts: no uneven-count message.
    EXPECT_TRUE(prompter.prompts.empty());
    // Only the busy indicator's begin and end, with no message between them.
    EXPECT_EQ(log.events, (std::vector<std::string>{"busy begin", "busy end"}));
}

TEST_F(SourceSurvey, TellsHowFarItHasReadAsItGoes)
{
    struct Reading {
        std::string path;
        std::int64_t records;
        std::uint64_t bytesRead, size;
    };
    // Keeps each progress report so the order of reports can be checked.
    struct RecordingBusy : BusyIndicator {
        void Begin() override {}
        void End() override {}
        void ShowReading(const std::string& path, std::int64_t records, std::uint64_t bytesRead,
                         std::uint64_t size) override
        {
            readings.push_back({path, records, bytesRead, size});
        }
        std::vector<Reading> readings;
    } reading;
    // Large enough that memory mode shares the count between processors.
    std::string bytes;
    // 600,000 records of 8 bytes, 4,800,000 bytes in all.
    for (int i = 0; i < 600'000; ++i)
        bytes += "abc,def\n";
    // Both modes run on the same bytes. Source rewrites the file, and the readings are cleared
    // between passes.
    for (int OnMemory : {1, 0}) {
        Source(bytes);
        job.OnMemory = OnMemory;
        reading.readings.clear();
        ASSERT_EQ(SurveySource(::Survey::ForRun, job, values, prompter, reading), SurveyResult::Done);
        ASSERT_GE(reading.readings.size(), 2u) << "a file of several reads";
        // Each report moves forward in bytes or in records, and neither ever goes back.
        for (std::size_t i = 1; i < reading.readings.size(); ++i) {
            // Records counted on other threads may catch up after the reading.
            EXPECT_GE(reading.readings[i].bytesRead, reading.readings[i - 1].bytesRead);
            EXPECT_GE(reading.readings[i].records, reading.readings[i - 1].records);
            EXPECT_TRUE(reading.readings[i].bytesRead > reading.readings[i - 1].bytesRead ||
                        reading.readings[i].records > reading.readings[i - 1].records);
        }
        // The last report covers the whole file: every record, and as many bytes read as the
        // file's size.
        const Reading& last = reading.readings.back();
        EXPECT_EQ(last.path, job.SourceFile);
        EXPECT_EQ(last.records, 600'000);
        EXPECT_EQ(last.bytesRead, bytes.size());
        EXPECT_EQ(last.size, bytes.size());
    }
}

TEST_F(SourceSurvey, UnevenFieldCountsAreToldWithTheSmallestAndLargest)
{
    // Records of 3 and 5 fields give one message that names both counts.
    Source("a,b,c\na,b,c,d,e\n");
    Survey();
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, Sjis("項目数が不揃いです。最小(3列)、最大(5列)です。"));
    EXPECT_EQ(prompter.prompts[0].icon, platform::MessageIcon::Information);
}

TEST_F(SourceSurvey, UnevenFieldCountsAreNotToldInDirectoryMode)
{
    Source("a,b,c\na,b,c,d,e\n");
    // In directory mode, a run survey gives no message, but the largest count is still kept.
    job.DirMode = 1;
    Survey(::Survey::ForRun);
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_EQ(values.MaxFieldCount, 5);
}

TEST_F(SourceSurvey, AnEmptyFileHasNoRecordsAndNoFields)
{
    // Counts set to 9 beforehand show that an empty file resets them to 0.
    values.RecordCount = 9;
    values.MaxFieldCount = 9;
    Source("");
    EXPECT_EQ(Survey(), SurveyResult::Done);
    EXPECT_EQ(values.RecordCount, 0);
    EXPECT_EQ(values.MaxFieldCount, 0);
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST_F(SourceSurvey, PlainTextCountsEveryRecordAsOneField)
{
    Source("a,b\n\nc\n");
    // Kind 3 uses '\n' as its delimiter, so a record never splits and "a,b" stays one field.
    job.FileKind = 3;
    Survey();
    EXPECT_EQ(values.MaxFieldCount, 1);
    EXPECT_EQ(values.FieldDelimiter, '\n');
    EXPECT_EQ(SampleFields(1), std::vector<std::string>{"a,b"});
}

TEST_F(SourceSurvey, TheDelimiterFollowsTheFileKind)
{
    Source("a\tb|c,d\n");
    // Kinds 0 and 2 both give a tab. Each kind is surveyed on the same line "a\tb|c,d".
    const std::pair<int, char> kinds[] = {{0, '\t'}, {1, ','}, {2, '\t'}, {3, '\n'}, {4, '|'}};
    for (const auto& [kind, delimiter] : kinds) {
        job.FileKind = kind;
        Survey();
        EXPECT_EQ(values.FieldDelimiter, delimiter) << "kind " << kind;
    }
}

TEST_F(SourceSurvey, TheDelimiterOfAUtf8SourceIsFoundAsInItsCodePage932Twin)
{
    // Read as code page 932, the bytes of ～ (EF BD 9E) would take the bar
    // after them as a second byte; those of ア (E3 82 A2) hold no delimiter.
    const std::pair<std::string, char> cases[] = {
        {"b～|aA　?　\n", '|'}, {"～\tア,\n", '\t'}, {"\xEF\xBB\xBFア,b\n", ','}, {"アイ\nウ|\n", '|'}, {"アイ\n", '\n'}};
    for (const auto& [utf8, delimiter] : cases) {
        Source(utf8);
        EXPECT_EQ(Survey(), SurveyResult::Done);
        EXPECT_EQ(values.SourceEncoding, platform::TextEncoding::Utf8) << utf8;
        EXPECT_EQ(values.FieldDelimiter, delimiter) << utf8;
        // Every case ends each record with '\n', including the one with a byte order mark, so the
        // count of '\n' is the record count.
        EXPECT_EQ(values.RecordCount, std::count(utf8.begin(), utf8.end(), '\n')) << utf8;
    }
}

TEST_F(SourceSurvey, WithoutMemoryModeNoRecordsAreKeptAndNoSamplesBuilt)
{
    Source("a,b\nc,d\n");
    // SourceLines is filled beforehand so the survey visibly empties it. Without memory mode,
    // nothing from an earlier survey is left behind.
    job.OnMemory = 0;
    values.SourceLines = BlockOf({"old"});
    Survey();
    EXPECT_EQ(values.RecordCount, 2);
    EXPECT_TRUE(values.SourceLines.empty());
    EXPECT_TRUE(values.SampleRecords.empty());
}

TEST_F(SourceSurvey, KeepsExactly101SampleRecords)
{
    // 150 records "1,x" to "150,x". Only the first 101 are sampled, and record 102 reads empty.
    std::string bytes;
    for (int n = 1; n <= 150; ++n)
        bytes += std::to_string(n) + ",x\n";
    Source(bytes);
    Survey();
    ASSERT_EQ(values.SampleRecordCount(), 101);
    EXPECT_EQ(values.SampleField(101, 1), "101");
    EXPECT_EQ(values.SampleField(102, 1), "");
}

TEST_F(SourceSurvey, SampleRecordsKeepTheirOwnWidthAndReadEmptyBeyondIt)
{
    // The first record unquotes to a, b,"c" and d. Then come "x", an empty record and ",,", which
    // has three empty fields.
    Source("a,\"b,\"\"c\"\"\",d\nx\n\n,,\n");
    Survey();
    EXPECT_EQ(values.MaxFieldCount, 3);
    ASSERT_EQ(values.SampleRecordCount(), 4);
    EXPECT_EQ(SampleFields(1), (std::vector<std::string>{"a", "b,\"c\"", "d"}));
    EXPECT_EQ(SampleFields(2), std::vector<std::string>{"x"});
    EXPECT_EQ(SampleFields(3), std::vector<std::string>{});
    EXPECT_EQ(SampleFields(4), (std::vector<std::string>{"", "", ""}));
    // Up to MaxFieldCount and beyond, a field the record lacks is empty.
    EXPECT_EQ(values.SampleField(2, 2), "");
    EXPECT_EQ(values.SampleField(2, 3), "");
    EXPECT_EQ(values.SampleField(1, 0), "");
    EXPECT_EQ(values.SampleField(0, 1), "");
    // Past the last sample record, the count is 0.
    EXPECT_EQ(values.SampleFieldCount(5), 0);
}

TEST_F(SourceSurvey, ARecordOfTwoMillionCommasIsSampledAtItsOwnWidth)
{
    // Two million commas make 2,000,001 fields: "head", then empty fields, then "tail".
    std::string bytes = "head" + std::string(2'000'000, ',') + "tail\r\nshort,record\r\n";
    Source(bytes);
    EXPECT_EQ(Survey(), SurveyResult::Done);
    EXPECT_EQ(values.MaxFieldCount, 2'000'001);
    ASSERT_EQ(values.SampleRecordCount(), 2);
    EXPECT_EQ(values.SampleFieldCount(1), 2'000'001);
    EXPECT_EQ(values.SampleField(1, 1), "head");
    EXPECT_EQ(values.SampleField(1, 1'000'000), "");
    EXPECT_EQ(values.SampleField(1, 2'000'001), "tail");
    EXPECT_EQ(values.SampleFieldCount(2), 2);
    EXPECT_EQ(values.SampleField(2, 2), "record");
    EXPECT_EQ(values.SampleField(2, 2'000'001), "");
    // Its fields cost their text and one end each, not a string each.
    EXPECT_LT(values.SampleRecords.Bytes(), 20'000'000u);
}

// The samples hold the fields as the search sees them: without the quotes of
// their quoted sections when DelQuot is on, except in a file without a delimiter.
TEST(SampleRecords, HoldTheFieldsAsTheSearchSeesThem)
{
    // DelQuot and delimiter are the inputs. field1 and field2 are the first two sample fields
    // expected from the record "0600000","a""b".
    struct Case {
        int DelQuot;
        char delimiter;
        std::string field1;
        std::string field2;
    };
    // With DelQuot on, the quotes go and the doubled quote becomes one. With it off, the outer
    // quotes stay. With '\n' as the delimiter, the whole record is one field and the second field
    // is empty.
    const Case cases[] = {
        {1, ',', "0600000", "a\"b"},
        {0, ',', "\"0600000\"", "\"a\"b\""},
        // A doubled quote reads as one even where quotes are kept.
        {1, '\n', "\"0600000\",\"a\"b\"", ""},
    };
    for (const Case& c : cases) {
        SurveyValues values;
        values.FieldDelimiter = c.delimiter;
        values.SourceLines = BlockOf({"\"0600000\",\"a\"\"b\""});
        JobSettings job;
        job.DelQuot = c.DelQuot;
        // Called directly on values filled by hand, without a survey.
        BuildSampleRecords(job, values);
        EXPECT_EQ(values.SampleField(1, 1), c.field1) << c.DelQuot << c.delimiter;
        EXPECT_EQ(values.SampleField(1, 2), c.field2) << c.DelQuot << c.delimiter;
    }
}

TEST(SampleRecords, ARecordThatWouldPassTheByteLimitEndsThem)
{
    SurveyValues values;
    values.FieldDelimiter = ',';
    values.SourceLines = BlockOf({"a,b", "cc,dd", "e"});
    // The records held cost their fields' text and one end per field; the
    // next one is reckoned at its whole length before it is split.
    const std::size_t firstTwo = SampleRecordList::CostOf(2, 2) + SampleRecordList::CostOf(5, 2);
    // At exactly the cost of the first two records, both are kept and "e" is not.
    BuildSampleRecords(JobSettings{}, values, firstTwo);
    EXPECT_EQ(values.SampleRecordCount(), 2);
    EXPECT_EQ(values.SampleField(2, 2), "dd");
    // One byte less, and the second record no longer fits.
    BuildSampleRecords(JobSettings{}, values, firstTwo - 1);
    EXPECT_EQ(values.SampleRecordCount(), 1);
    BuildSampleRecords(JobSettings{}, values, 0);
    EXPECT_EQ(values.SampleRecordCount(), 0);
}

TEST_F(SourceSurvey, OnlyAnInteractiveSurveySetsTheOutputFieldToOne)
{
    Source("a,b,c\n");
    // A run survey keeps KeyCol at 3, and only the interactive one resets it to 1.
    job.KeyCol = 3;
    Survey(::Survey::ForRun);
    EXPECT_EQ(job.KeyCol, 3);
    Survey(::Survey::Interactive);
    EXPECT_EQ(job.KeyCol, 1);
}

TEST_F(SourceSurvey, AMissingFileIsToldAndChangesNothing)
{
    job.SourceFile = tree.Path("none.csv");
    // Values set beforehand show that a missing file leaves the count and the samples as they
    // were.
    values.RecordCount = 4;
    values.SampleRecords.Append("x");
    values.SampleRecords.EndField();
    values.SampleRecords.EndRecord();
    EXPECT_EQ(Survey(), SurveyResult::Missing);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{job.SourceFile + Sjis("は存在しません。再確認して下さい。")});
    EXPECT_EQ(prompter.prompts[0].icon, platform::MessageIcon::Stop);
    EXPECT_EQ(values.RecordCount, 4);
    EXPECT_EQ(values.SampleRecordCount(), 1);
    // The message is the only event, so the busy indicator never started.
    EXPECT_TRUE(log.events.size() == 1);  // the message; no busy indicator
}

TEST_F(SourceSurvey, AFileThatCannotBeOpenedIsToldByTheMemoryCheckOrByTheCount)
{
    // A folder given a .csv name exists but cannot be opened as a file.
    job.SourceFile = tree.MakeFolder("folder.csv");
    values.RecordCount = 4;
    // With the default settings, the memory check reports it with one message and leaves the count
    // as it was.
    EXPECT_EQ(Survey(), SurveyResult::NotOpened);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{job.SourceFile + Sjis(" OPENエラー")});
    EXPECT_EQ(values.RecordCount, 4);

    prompter.prompts.clear();
    // Without memory mode, the count step reports it with its own message and sets the count to 0.
    job.OnMemory = 0;
    EXPECT_EQ(Survey(), SurveyResult::CountFailed);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{job.SourceFile + Sjis(" ファイルOPENエラー")});
    EXPECT_EQ(values.RecordCount, 0);
}

TEST_F(SourceSurvey, AReadErrorIsToldAndLeavesNoCounts)
{
    // Reading /proc/self/mem from its start fails with an I/O error.
    job.SourceFile = "/proc/self/mem";
    job.FileKind = 1;
    EXPECT_EQ(Survey(), SurveyResult::CountFailed);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, msg::SourceRead(job.SourceFile, "Input/output error"));
    EXPECT_EQ(values.RecordCount, 0);
}

TEST_F(SourceSurvey, ARecordOfTheLimitIsReadAndOneByteMoreIsAReadErrorNamingTheFile)
{
    // With the line limit set to 100, both modes are tried: a 100-byte record is read and a
    // 101-byte one fails.
    const platform::ScopedRecordLimit limit(100);
    for (const int OnMemory : {1, 0}) {
        SCOPED_TRACE(OnMemory == 1 ? "in memory" : "from disk");
        job.OnMemory = OnMemory;
        prompter.prompts.clear();
        Source("short,a\r\n" + std::string(100, 'x') + "\r\nlast");
        EXPECT_EQ(Survey(), SurveyResult::Done);
        EXPECT_EQ(values.RecordCount, 3);
        // Records of 2, 1 and 1 fields may bring the uneven-count message, which is only
        // Information.
        EXPECT_TRUE(prompter.prompts.empty() || prompter.prompts[0].icon == platform::MessageIcon::Information);

        prompter.prompts.clear();
        Source("short,a\r\n" + std::string(101, 'x') + "\r\nlast");
        EXPECT_EQ(Survey(), SurveyResult::CountFailed);
        EXPECT_EQ(prompter.Texts(), std::vector<std::string>{msg::SourceRead(job.SourceFile, "a line is longer than 100 bytes")});
        EXPECT_EQ(values.RecordCount, 0);
        // A failed count keeps no records in memory.
        EXPECT_TRUE(values.SourceLines.empty());
    }
}

// (An endless device is not read at all: only a regular file is a source.)
TEST_F(SourceSurvey, AFileWithoutLineEndsStopsAtTheLimit)
{
    // 5,000 bytes with no line end pass the limit of 1,000, and that fails in both modes.
    const platform::ScopedRecordLimit limit(1000);
    Source(std::string(5000, 'x'));
    for (const int OnMemory : {1, 0}) {
        job.OnMemory = OnMemory;
        prompter.prompts.clear();
        EXPECT_EQ(Survey(), SurveyResult::CountFailed);
        EXPECT_EQ(prompter.Texts(),
                  std::vector<std::string>{msg::SourceRead(job.SourceFile, "a line is longer than 1000 bytes")});
    }
}

TEST_F(SourceSurvey, AFileTooLargeForMemoryAsksAndStopsUnlessTheAnswerIsYes)
{
    Source("a,b\n");
    // The file becomes 2^43 bytes as a sparse file, so no disk space is used for it.
    std::filesystem::resize_file(job.SourceFile, std::uintmax_t{1} << 43);  // sparse
    job.FileKind = 1;
    values.RecordCount = 4;
    // The answer No stops the survey and leaves the count as it was.
    prompter.defaultAnswer = platform::MessageAnswer::No;
    EXPECT_EQ(Survey(), SurveyResult::Declined);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, Sjis("全件メモリに読み込めない可能性があります。続行しますか？"));
    EXPECT_EQ(prompter.prompts[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(prompter.prompts[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(values.RecordCount, 4);
}

// length is the file's size and available is the free memory, or nullopt when unknown. fits is the
// expected answer.
struct FitCase {
    std::uint64_t length;
    std::optional<std::uint64_t> available;
    bool fits;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.length << " in " << (c.available ? std::to_string(*c.available) : "unknown");
}

class MemoryFitCases : public ::testing::TestWithParam<FitCase> {};

// Fits when three times the length is at most what is available. For example, 100 fits in 300 but
// not in 299.
TEST_P(MemoryFitCases, AFileFitsWhenThreeTimesItsLengthIsAvailable)
{
    EXPECT_EQ(FitsInMemory(GetParam().length, GetParam().available), GetParam().fits);
}

// Three times UINT64_MAX / 2 does not fit in 64 bits. The case expects false, so the product is
// not wrapped to a small figure. An unknown amount of memory never fits.
INSTANTIATE_TEST_SUITE_P(Cases, MemoryFitCases,
                         ::testing::Values(FitCase{100, 300, true}, FitCase{100, 299, false}, FitCase{0, 0, true},
                                           // Figures beyond 32 bits are taken whole.
                                           FitCase{3'000'000'000, 9'000'000'000, true},
                                           FitCase{3'000'000'001, 9'000'000'000, false},
                                           FitCase{UINT64_MAX / 2, UINT64_MAX, false},
                                           FitCase{1, std::nullopt, false}));

TEST(MemoryFit, AReaderThatIsNotOpenCannotBeExamined)
{
    // A reader on which Open was never called is reported as not open.
    platform::RecordReader closed;
    EXPECT_EQ(CheckMemoryFit(closed), MemoryFit::NotOpen);
}

}  // namespace
