// The record-by-record reference extraction.

#include "ReferenceScan.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/ConditionMatch.h"
#include "engine/FieldDelimiter.h"
#include "engine/FieldNumbers.h"
#include "engine/FieldSplit.h"

namespace {

// The records of a file read as text: cut at LF, a CR before the LF dropped,
// a last line without a line end kept, nothing read after a 0x1A.
std::vector<std::string> ReadRecords(const std::string& path)
{
    // Binary mode keeps every CR, so only the CR just before an LF is dropped below.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With no 0x1A, find returns npos and substr(0, npos) keeps all the bytes.
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> records;
    std::size_t start = 0;
    // An empty file gives no records; bytes ending in LF leave start equal to the size, so no
    // empty last record is added.
    while (start < bytes.size()) {
        const std::size_t lineEnd = bytes.find('\n', start);
        if (lineEnd == std::string::npos) {
            records.push_back(bytes.substr(start));
            break;
        }
        std::string record = bytes.substr(start, lineEnd - start);
        // Only one CR is removed: "a\r\r\n" becomes "a\r".
        if (!record.empty() && record.back() == '\r')
            record.pop_back();
        records.push_back(std::move(record));
        start = lineEnd + 1;
    }
    return records;
}

// Detection looks at no more than DetectLineLimit records, and only when FileKind is 0; other
// kinds pass nullopt, so ChooseFieldDelimiter decides from job alone.
char DelimiterOf(const JobSettings& job, const std::vector<std::string>& records)
{
    std::vector<std::string_view> firstLines(records.begin(),
                                             records.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(records.size(), DetectLineLimit)));
    return ChooseFieldDelimiter(job, job.FileKind == 0 ? DetectDelimiter(firstLines) : std::nullopt);
}

// With FileKind 3 every record counts as one field; with no records the result is 0.
int LargestFieldCount(const JobSettings& job, const std::vector<std::string>& records, char delimiter)
{
    int largest = 0;
    for (const std::string& record : records)
        largest = std::max(largest, job.FileKind == 3 ? 1 : CountFields(record, delimiter));
    return largest;
}

// AllCond: every enabled condition hits one of texts uncancelled; a record
// that misses only because exclusion strings cancelled hits counts one skip.
bool MatchesEveryCondition(const JobSettings& job, const SearchList& list, const std::vector<std::string>& texts,
                           std::int64_t& skips)
{
    bool anyEnabled = false;
    bool cancelled = false;
    for (int i = 0; i < list.Count(); ++i) {
        const CSearchInf& condition = list.At(i);
        if (condition.SearchNotUse != 0)
            continue;
        anyEnabled = true;
        bool hit = false;
        bool excluded = false;
        // Texts are tried until one hits; cancels from every text tried, including texts tried
        // before the hit, set excluded. Match works on a copy because it takes a modifiable
        // string.
        for (const std::string& text : texts) {
            std::string copy = text;
            std::int64_t cancels = 0;
            hit = Match(condition, copy, job, cancels);
            excluded = excluded || cancels > 0;
            if (hit)
                break;
        }
        // A condition missed with no cancel fails the record at once and counts no skip; a
        // condition missed only through cancels lets the loop go on, so a later plain miss still
        // decides.
        if (!hit && !excluded)
            return false;
        cancelled = cancelled || !hit;
    }
    // At most one skip per record, however many conditions were cancelled; with no enabled
    // condition the record fails without a skip.
    if (cancelled)
        ++skips;
    return anyEnabled && !cancelled;
}

// One pass over one file: all conditions (index -1) or one.
bool Pass(const JobSettings& job, const SearchList& list, const std::string& path,
          const std::vector<std::string>& records, char delimiter, int fieldCount, int conditionIndex,
          ReferenceResult& out)
{
    const std::vector<int> searchFields = job.SearchKind != 0 ? ParseFieldNumbers(job.SearchCol) : std::vector<int>{};
    std::int64_t skips = 0;
    bool stopped = false;
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (index % 100 == 0)
            ++out.pumps;
        const std::string& record = records[index];
        std::vector<std::string> fields;
        SplitFields(record, fields, fieldCount, delimiter, QuoteMarksOf(job, delimiter));
        // The comment test sees field 1 with its quotes.
        std::vector<std::string> first;
        // This split passes no quote marks, so field 1 keeps its quotes for the comment test; min
        // gives 0 fields when fieldCount is 0.
        SplitFields(record, first, std::min(fieldCount, 1), delimiter);
        // A comment record is skipped before matching but still counts toward the pump index.
        if (job.Coment != 0 && !first.empty() && !first[0].empty() && !job.ComentChar.empty()
            && first[0][0] == job.ComentChar[0])
            continue;
        std::vector<std::string> texts;
        if (job.SearchKind == 0) {
            texts.push_back(record);
        } else {
            for (const int number : searchFields)
                texts.push_back(number >= 1 && number <= fieldCount ? fields[number - 1] : std::string());
        }
        bool hit = false;
        if (job.AllCond != 0) {
            hit = MatchesEveryCondition(job, list, texts, skips);
        } else {
            for (const std::string& text : texts) {
                std::string copy = text;
                // Index -1 tests every condition through MatchAnyCondition, which adds its own
                // skips; otherwise only the given condition is tested, and a disabled one never
                // hits.
                if (conditionIndex < 0) {
                    hit = MatchAnyCondition(list, job, copy, skips);
                } else {
                    const CSearchInf& condition = list.At(conditionIndex);
                    hit = condition.SearchNotUse == 0 && Match(condition, copy, job, skips);
                }
                if (hit)
                    break;
            }
        }
        if (!hit)
            continue;
        if (job.PickMode == 1)
            out.result += path + "(" + std::to_string(index + 1) + "):" + record;
        else if (job.PickMode == 2)
            out.result += job.KeyCol >= 1 && job.KeyCol <= fieldCount ? fields[job.KeyCol - 1] : std::string();
        else
            out.result += record;
        out.result += "\r\n";
        ++out.HitCount;
        // FindBreak ends only this pass, after its first hit, and skips the pump after the loop;
        // later passes and files still run.
        if (job.FindBreak == 1) {
            stopped = true;
            break;
        }
    }
    if (!stopped && records.size() % 100 == 0)
        ++out.pumps;
    out.SkipCount += skips;
    return true;
}

}  // namespace

ReferenceResult ReferenceExtraction(const JobSettings& job, const SearchList& list,
                                    const std::vector<std::string>& files)
{
    ReferenceResult out;
    // A directory run's walk asks the progress display once before the one
    // directory it lists (a cancel there stops the walk).
    if (job.DirMode == 1)
        ++out.pumps;
    for (const std::string& path : files) {
        const std::vector<std::string> records = ReadRecords(path);
        const char delimiter = DelimiterOf(job, records);
        const int fieldCount = LargestFieldCount(job, records, delimiter);
        // With ListSeq set and AllCond off, each condition gets its own pass in list order. A
        // record hitting two conditions is therefore written twice. Records, delimiter and field
        // count are worked out once per file and shared by the passes.
        if (job.ListSeq == 0 || job.AllCond != 0) {
            Pass(job, list, path, records, delimiter, fieldCount, -1, out);
        } else {
            for (int index = 0; index < list.Count(); ++index)
                Pass(job, list, path, records, delimiter, fieldCount, index, out);
        }
    }
    return out;
}
