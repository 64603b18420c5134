#pragma once
// RecordCensus: the survey's count of a source file, taken over stretches of
// whole records as they are read: the number of records and the smallest and
// largest field count among them, each record's count exactly that of
// CountFields. The bytes are looked at 64 at a time: line ends, delimiters,
// double quotes and the lead-byte range become bit masks, from which the
// second bytes of double-byte characters and the quoted sections are worked
// out without visiting the bytes one by one; the masks are made with the
// widest vector instructions the processor runs (SSE2, AVX2 or AVX-512).
// Delimiters the masks cannot judge (a lead-range byte, a double quote, CR)
// are counted record by record with CountFields.
//
// UTF-8 records are counted as their code page 932 view (Cp932View.h) would
// be: in UTF-8 no byte of a character of more than one byte is ASCII, and the
// view keeps every ASCII byte and turns every other character into bytes
// that are no delimiter, quote or line end. So their own bytes are counted,
// no byte starting a double-byte character; with a delimiter the masks cannot
// judge, each record's view is counted with CountFields.

#include <cstdint>
#include <string_view>

class RecordCensus {
public:
    // How records are counted into fields: by their delimiters, or each one
    // field as plain text (the empty ones too).
    enum class Fields { Delimited, PlainText };
    // What the records' bytes are.
    enum class Characters { Cp932, Utf8 };

    // The vector instructions the masks are made with: the widest the
    // processor runs, unless a test asks for others.
    enum class Instructions { Widest, Sse2, Avx2, Avx512 };
    static bool Runs(Instructions instructions);

    RecordCensus(char delimiter, Fields fields, Characters characters = Characters::Cp932,
                 Instructions instructions = Instructions::Widest);

    // Counts the records of stretch: whole records with their line ends; only
    // the last stretch of a file may end in a record without one.
    void Add(std::string_view stretch);
    // Adds the records another census of the same file counted: records are
    // counted the same in any order, so stretches may be counted apart.
    void Merge(const RecordCensus& other);

    std::int64_t Records() const { return m_records; }
    // The largest and smallest field count of a record with at least one
    // field; both 0 when no record has one.
    std::int64_t LargestFieldCount() const { return m_largest; }
    std::int64_t SmallestFieldCount() const { return m_smallest == INT64_MAX ? 0 : m_smallest; }

private:
    void AddByMasks(std::string_view stretch);
    void AddRecordByRecord(std::string_view stretch);
    void CountRecord(std::int64_t fields);

    Instructions m_instructions;  // never Widest
    char m_delimiter;
    Fields m_fields;
    Characters m_characters;
    bool m_byMasks;  // the delimiter is one the masks can judge
    std::int64_t m_records = 0;
    std::int64_t m_largest = 0;
    std::int64_t m_smallest = INT64_MAX;
};
