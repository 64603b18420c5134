#pragma once
// What the survey of a source file found, kept beside JobSettings and never
// stored. The survey fills every field; the record scan and the field selector
// read them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileStamp.h"
#include "platform/files/RecordBlock.h"
#include "platform/text/TextEncoding.h"

// The first records of a source file, each split into its own fields (as many
// as the record has, not padded to the file's largest count), held compactly:
// the text of all fields one after the other in one string, and where each
// field and each record ends. A record of two million empty fields costs its
// field ends, not two million strings.
class SampleRecordList {
public:
    int Count() const { return static_cast<int>(m_recordEnds.size()); }
    bool empty() const { return m_recordEnds.empty(); }
    void clear()
    {
        m_text.clear();
        m_fieldEnds.clear();
        m_recordEnds.clear();
    }

    // The number of fields of record (from 1); 0 for a record that is not held.
    int FieldCount(int record) const
    {
        if (record < 1 || record > Count())
            return 0;
        return static_cast<int>(m_recordEnds[record - 1] - FirstField(record));
    }

    // Field field (from 1) of record (from 1); an empty text beyond the
    // record's fields and for a record that is not held.
    std::string_view Field(int record, int field) const
    {
        if (field < 1 || field > FieldCount(record))
            return {};
        const std::size_t index = FirstField(record) + static_cast<std::size_t>(field - 1);
        const std::size_t begin = index == 0 ? 0 : m_fieldEnds[index - 1];
        return std::string_view(m_text).substr(begin, m_fieldEnds[index] - begin);
    }

    // Building: the text of the field being added, in as many pieces as
    // needed; EndField closes the field, EndRecord the record.
    void Append(std::string_view piece) { m_text.append(piece); }
    void EndField() { m_fieldEnds.push_back(m_text.size()); }
    void EndRecord() { m_recordEnds.push_back(m_fieldEnds.size()); }

    // Bytes a record of textBytes bytes in fieldCount fields adds.
    static std::size_t CostOf(std::size_t textBytes, std::size_t fieldCount)
    {
        return textBytes + fieldCount * sizeof(std::size_t);
    }
    // Bytes held, for the survey's bound on what the samples may cost.
    std::size_t Bytes() const { return CostOf(m_text.size(), m_fieldEnds.size()); }

private:
    std::size_t FirstField(int record) const { return record == 1 ? 0 : m_recordEnds[record - 2]; }

    std::string m_text;                     // every field's text, record after record
    std::vector<std::size_t> m_fieldEnds;   // end of each field in m_text
    std::vector<std::size_t> m_recordEnds;  // end of each record's fields in m_fieldEnds
};

struct SurveyValues {
    std::int64_t RecordCount = 0;    // records (lines) of the file, empty ones included
    std::int64_t MaxFieldCount = 0;  // largest field count of a record; every record is split into this many
    // The whole file as one block, its records found by their line ends, when
    // OnMemory is 1 in file mode, or when a directory run's survey read the
    // file once for its scan too (SourceHeld); empty otherwise.
    platform::RecordBlock SourceLines;
    // SourceLines holds the file the directory run's scan is to search.
    bool SourceHeld = false;
    // The file as it was when it was counted; nothing when the count did not
    // complete. A scan that finds the file otherwise ends it with a read error.
    std::optional<platform::FileStamp> SourceStamp;
    SampleRecordList SampleRecords;        // the first records (up to 101), each split into its own fields
    // The byte the file's records are split at; LF stands for no delimiter.
    // Kept here rather than process-wide so that each run reads the value its
    // own survey chose.
    char FieldDelimiter = '\n';
    // The file's encoding; the records of anything but code page 932 are read as UTF-8.
    platform::TextEncoding SourceEncoding = platform::TextEncoding::Cp932;

    // Forgets what a count found: no records, no fields, no block, no stamp.
    void ClearCounts()
    {
        RecordCount = 0;
        MaxFieldCount = 0;
        SourceLines.clear();
        SourceHeld = false;
        SourceStamp.reset();
    }

    // What the field selector reads. Records and fields count from 1; a field
    // beyond a record's own fields (up to MaxFieldCount) is an empty text.
    int SampleRecordCount() const { return SampleRecords.Count(); }
    int SampleFieldCount(int record) const { return SampleRecords.FieldCount(record); }
    std::string_view SampleField(int record, int field) const { return SampleRecords.Field(record, field); }
};
