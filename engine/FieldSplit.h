#pragma once
// Splitting a code page 932 record into fields at a one-byte delimiter, and
// counting its fields. A double-byte character is never split, and its bytes are
// never taken for a delimiter or a quote. Double quotes switch a quoted section
// on and off, in which the delimiter does not split. A doubled quote becomes
// one quote, except that it disappears at the end of the record or before a
// delimiter. The quotes that open and close a quoted section stay part of the
// field, or are left out when the job ignores them (DelQuot, "前後のﾀﾞﾌﾞﾙｺｰﾃｰｼｮﾝ
// 無視"); either way the field count is the same.

#include <string>
#include <string_view>
#include <vector>

#include "engine/FieldDelimiter.h"
#include "settings/JobSettings.h"

// What a split does with the double quotes that open and close a quoted section.
enum class QuoteMarks {
    Kept,     // they stay part of the field: "a,b" reads "a,b"
    Dropped,  // they are left out: "a,b" reads a,b, and "x""y" reads x"y
};

// The quote handling of field values for job (DelQuot) in a file split at
// delimiter. A file without a delimiter (plain text, chosen or detected) has
// no fields and no quoted sections: its lines keep their quotes.
inline QuoteMarks QuoteMarksOf(const JobSettings& job, char delimiter)
{
    return job.DelQuot == 1 && delimiter != NoDelimiter ? QuoteMarks::Dropped : QuoteMarks::Kept;
}

// Makes list exactly fieldCount entries: the fields of record in order, and
// empty entries for fields the record does not have. Fields beyond fieldCount
// are left out. The entries' storage is reused from call to call, so splitting
// record after record into the same list allocates nothing once it has grown.
// Returns the number of fields record holds (0 for an empty record), which may
// exceed fieldCount.
int SplitFields(std::string_view record, std::vector<std::string>& list, int fieldCount, char delimiter,
                QuoteMarks marks = QuoteMarks::Kept);

// Whether field 1 of record, split with its quotes kept, begins with byte:
// the comment test, which looks at the record as it stands whatever DelQuot
// says. Never true for an empty first field.
bool FirstFieldBeginsWith(std::string_view record, char delimiter, char byte);

// Whether the split with marks leaves a quote out between two bytes of one
// field: a quote mark inside a field (ab"cd"ef, "ab"cd) when marks are
// dropped, or a doubled quote that disappears before a delimiter inside a
// quoted section ("a"",b" reads a,b). Only then may a field hold a text
// without double quotes that the record itself does not hold.
bool LeftOutQuotesJoinText(std::string_view record, char delimiter, QuoteMarks marks);

// Receives the fields of a record in order: the bytes of each field, possibly
// in several pieces, then its end.
class FieldReceiver {
public:
    virtual ~FieldReceiver() = default;
    virtual void Append(std::string_view piece) = 0;
    virtual void EndField() = 0;
};

// Hands every field of record to receiver, at the record's own width (an
// empty record has none), its quotes handled as marks says. Returns the
// number of fields.
int SplitFieldsInto(std::string_view record, char delimiter, FieldReceiver& receiver,
                    QuoteMarks marks = QuoteMarks::Kept);

// The number of fields of record: 0 for an empty record, otherwise the number of
// delimiters outside quoted sections plus 1.
int CountFields(std::string_view record, char delimiter);
