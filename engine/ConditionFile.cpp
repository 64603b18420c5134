// Condition files: conditions to lines and lines back to conditions.

#include "engine/ConditionFile.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "engine/FieldSplit.h"
#include "engine/Messages.h"
#include "platform/files/RecordReader.h"
#include "platform/files/TextWriter.h"
#include "platform/text/Convert.h"
#include "platform/text/Cp932Literal.h"
#include "platform/text/LeadingInteger.h"
#include "platform/text/TextEncoding.h"
#include "settings/SearchList.h"

namespace {

constexpr char FieldSeparator = ',';

// Fields split at commas outside double quotes, as the record scan splits.
std::vector<std::string> QuotedFields(std::string_view line)
{
    std::vector<std::string> fields;
    SplitFields(line, fields, CountFields(line, FieldSeparator), FieldSeparator);
    return fields;
}

// Fields split at every comma; a comma is never the second byte of a
// double-byte character, so a byte search is enough.
std::vector<std::string> PlainFields(std::string_view line)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(FieldSeparator, start);
        fields.emplace_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

// A lone double quote opens a quoted section that swallows the commas after
// it; a line with balanced quotes was split as its author meant.
bool HasLoneQuote(std::string_view line)
{
    return std::count(line.begin(), line.end(), '"') % 2 != 0;
}

bool IsFlagAsWritten(const std::string& field)
{
    return field == "0" || field == "1";
}

std::optional<CSearchInf> ConditionFromFields(const std::vector<std::string>& fields)
{
    CSearchInf condition;
    switch (fields.size()) {
    case 0:
        return condition;  // an empty line: no search string
    case 2:
        return std::nullopt;
    case 1:
        condition.SearchString = fields[0];
        return condition;
    case 3:
        condition.SearchString = fields[0];
        condition.SkipUse = LeadingInteger(fields[1]);
        condition.SkipStr = fields[2];
        return condition;
    default:
        // Four fields as written, or more when the exclusion strings hold commas.
        if (fields.size() > 4 && !(IsFlagAsWritten(fields[0]) && IsFlagAsWritten(fields[2])))
            return std::nullopt;
        condition.SearchNotUse = LeadingInteger(fields[0]);
        condition.SearchString = fields[1];
        condition.SkipUse = LeadingInteger(fields[2]);
        condition.SkipStr = fields[3];
        for (std::size_t i = 4; i < fields.size(); ++i)
            condition.SkipStr += FieldSeparator + fields[i];
        return condition;
    }
}

bool SameAsWritten(const CSearchInf& read, const CSearchInf& written)
{
    return read.SearchNotUse == written.SearchNotUse && read.SearchString == written.SearchString &&
           read.SkipUse == written.SkipUse && read.SkipStr == written.SkipStr;
}

// Whether condition's line, as the file reader would hand it back, gives the
// condition again. A LF inside would end the line, a 0x1A the whole file.
bool ReadsBackAsItself(const CSearchInf& condition)
{
    std::string line = ConditionFileLine(condition);
    line.pop_back();
    if (line.find_first_of("\n\x1A") != std::string::npos)
        return false;
    const ConditionLine read = ConditionFromLine(line);
    return read.condition && SameAsWritten(*read.condition, condition);
}

UnsavableCondition::Reason WhyNotReadBack(const CSearchInf& condition)
{
    if (condition.SearchString.find(FieldSeparator) != std::string::npos)
        return UnsavableCondition::Reason::CommaInSearchString;
    if ((condition.SearchString + condition.SkipStr).find('"') != std::string::npos)
        return UnsavableCondition::Reason::DoubleQuotes;
    return UnsavableCondition::Reason::NotReadBack;
}

std::string NumberedName(std::string_view name, int lineNumber)
{
    return std::string(name) + "(" + std::to_string(lineNumber) + "): ";
}

std::string LineLimitPassed(int lineNumber)
{
    return "line " + std::to_string(lineNumber) + " is longer than " + std::to_string(ConditionLineLimit >> 10) +
           " KiB";
}

std::string SizeLimitPassed()
{
    return "more than " + std::to_string(ConditionFileSizeLimit >> 20) + " MiB of conditions";
}

// Which limit the reading has passed at line number of the file; empty
// while it is within them.
std::string LimitPassed(const platform::RecordReader& reader, std::string_view line, int number)
{
    if (line.size() > ConditionLineLimit)
        return LineLimitPassed(number);
    if (reader.Position() > ConditionFileSizeLimit)
        return SizeLimitPassed();
    if (number > ConditionFileLineLimit)
        return "more than " + std::to_string(ConditionFileLineLimit) + " lines of conditions";
    return {};
}

// Whether the lines are UTF-8: the file had a mark (UTF-16 has been read as
// UTF-8), or its start decides so as a source's would. Line ends are ASCII
// in both encodings, so the lines joined again stand for the file's start.
bool InUtf8(const ConditionFileLines& read, platform::TextEncoding marked)
{
    if (marked != platform::TextEncoding::Cp932)
        return true;
    std::string start;
    for (const ConditionFileLineAt& line : read.lines) {
        if (start.size() > platform::EncodingSampleBytes)
            break;
        start += line.text;
        start += '\n';
    }
    const auto end = start.size() > platform::EncodingSampleBytes ? platform::SampleEnd::CutShort
                                                                  : platform::SampleEnd::FileEnd;
    return platform::DecideEncoding(start, end).encoding == platform::TextEncoding::Utf8;
}

// The lines of a UTF-8 file in code page 932, which the condition list
// holds. A line with a character that has no such form (or bytes that are
// no UTF-8) refuses the whole file, naming the line.
void ConvertFromUtf8(ConditionFileLines& read, std::string_view path)
{
    for (ConditionFileLineAt& line : read.lines) {
        std::optional<std::string> converted = cp932::FromUtf8(line.text);
        if (!converted) {
            read.error = platform::FileError{platform::FileOperation::Read, EILSEQ,
                                             "line " + std::to_string(line.number) +
                                                 " holds a character that Shift_JIS cannot represent",
                                             std::string(path)};
            read.lines.clear();
            return;
        }
        line.text = std::move(*converted);
    }
}

}  // namespace

std::string ConditionFileLine(const CSearchInf& condition)
{
    return std::to_string(condition.SearchNotUse) + FieldSeparator + condition.SearchString + FieldSeparator +
           std::to_string(condition.SkipUse) + FieldSeparator + condition.SkipStr + "\n";
}

platform::FileResult WriteConditionFile(std::string_view path, const SearchList& list)
{
    platform::TextWriter writer;
    if (platform::FileResult error = writer.Create(path))
        return error;
    for (int position = 0; position < list.Count(); ++position) {
        if (writer.Write(ConditionFileLine(list.At(position))))
            break;
    }
    return writer.Close();
}

std::optional<UnsavableCondition> FindUnsavableCondition(const SearchList& list)
{
    for (int position = 0; position < list.Count(); ++position) {
        const CSearchInf& condition = list.At(position);
        if (!ReadsBackAsItself(condition))
            return UnsavableCondition{condition.SearchString, WhyNotReadBack(condition)};
    }
    return std::nullopt;
}

std::string UnsavableConditionMessage(const UnsavableCondition& unsavable)
{
    switch (unsavable.reason) {
    case UnsavableCondition::Reason::CommaInSearchString:
        return msg::FillIn("検索文字列(%s)はカンマを含むため、ファイルに保存できません。"_cp932,
                           {unsavable.searchString});
    case UnsavableCondition::Reason::DoubleQuotes:
        return msg::FillIn("検索文字列(%s)は二重引用符(\")の位置により同じ条件に読み戻せないため、"
                           "ファイルに保存できません。"_cp932,
                           {unsavable.searchString});
    case UnsavableCondition::Reason::NotReadBack: break;
    }
    return msg::FillIn("検索文字列(%s)は同じ条件に読み戻せないため、ファイルに保存できません。"_cp932,
                       {unsavable.searchString});
}

std::string WriteFailureMessage(const platform::FileError& error)
{
    if (error.operation == platform::FileOperation::Open)
        return msg::ResultOpen(error.path);
    return msg::ResultWrite(error.path, error.reason);
}

ConditionLine ConditionFromLine(std::string_view line)
{
    ConditionLine read;
    const std::vector<std::string> fields = QuotedFields(line);
    read.fieldCount = static_cast<int>(fields.size());
    read.condition = ConditionFromFields(fields);
    if (!read.condition && HasLoneQuote(line))
        read.condition = ConditionFromFields(PlainFields(line));
    read.refused = !read.condition;
    if (read.condition && read.condition->SearchString.empty())
        read.condition.reset();
    return read;
}

std::string UnsupportedFieldCountMessage(int fieldCount)
{
    return msg::FillIn(msg::UnsupportedFieldCountFormat, {std::to_string(fieldCount)});
}

ConditionFileLines ReadConditionFileLines(platform::RecordReader& reader, std::string_view path)
{
    ConditionFileLines read;
    std::string limit = reader.Size() > ConditionFileSizeLimit ? SizeLimitPassed() : std::string();
    try {
        std::string_view line;
        int number = 1;
        for (; limit.empty() && reader.Next(line); ++number) {
            limit = LimitPassed(reader, line, number);
            if (limit.empty() && !line.empty())
                read.lines.push_back({number, std::string(line)});
        }
        read.error = reader.Error();
        // The reader's own limit on a line is told the same way.
        if (limit.empty() && read.error && read.error->code == EFBIG)
            limit = LineLimitPassed(number);
    } catch (const std::bad_alloc&) {
        read.lines = {};
        read.error = platform::FileError{platform::FileOperation::Read, ENOMEM, "Out of memory", std::string(path)};
        return read;
    }
    if (!limit.empty())
        read.error = platform::FileError{platform::FileOperation::Read, EFBIG, std::move(limit), std::string(path)};
    if (!read.error && InUtf8(read, reader.MarkedEncoding()))
        ConvertFromUtf8(read, path);
    return read;
}

ConditionFileLines ReadConditionFileLines(std::string_view path)
{
    // "-" on the command line reads standard input, which may well be a pipe.
    platform::RecordReader reader(platform::RecordReader::DefaultBlockSize, ConditionLineLimit);
    if (platform::FileResult error
        = reader.Open(path, platform::Keep::Unread, platform::Accept::AnyFile, platform::Marks::Decide)) {
        ConditionFileLines read;
        read.error = std::move(error);
        return read;
    }
    return ReadConditionFileLines(reader, path);
}

std::string ReadFailureMessage(const platform::FileError& error)
{
    if (error.operation == platform::FileOperation::Open)
        return msg::ResultOpen(error.path);
    return msg::SourceRead(error.path, error.reason);
}

ConditionFileContents ConditionsFromLines(const ConditionFileLines& read, std::string_view name)
{
    ConditionFileContents contents;
    for (const ConditionFileLineAt& line : read.lines) {
        ConditionLine taken = ConditionFromLine(line.text);
        if (taken.refused) {
            contents.error = NumberedName(name, line.number) + UnsupportedFieldCountMessage(taken.fieldCount);
            return contents;
        }
        if (taken.condition)
            contents.conditions.push_back(std::move(*taken.condition));
    }
    if (read.error)
        contents.error = platform::Describe(*read.error);
    return contents;
}
