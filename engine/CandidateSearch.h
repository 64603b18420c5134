#pragma once
// CandidateSearch: one multi-pattern search (Vectorscan) over a stretch of
// whole records finds the records in which some watched pattern occurs, and
// for each of them which conditions' patterns occur. It looks at raw bytes:
// it does not know character boundaries, line ends inside patterns or what
// splitting makes of a field, so it may name a record or a condition that a
// closer look rejects, but it never leaves out one whose pattern occurs in
// the record's bytes. With case folding the patterns are searched in every
// spelling that upper-cases to them; with width folding either in every
// spelling that folds to them, or, faster with many patterns, as they stand
// in the stretch folded first (FoldedStretch.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct hs_database;

// A pattern to watch for one condition: bytes of whole characters.
struct WatchedPattern {
    int condition;
    std::string bytes;
};

enum class CaseMatching {
    Exact,   // bytes as they stand
    Folded,  // the bytes are upper-cased; any spelling that upper-cases to them occurs
};

enum class WidthMatching {
    Exact,       // bytes as they stand
    Folded,      // the bytes are width-folded; any spelling that folds to them occurs
    FoldedText,  // the bytes are width-folded; they occur in the record's text folded
                 // as CompiledConditions folds it (not always in a field's: the
                 // fields must not be split where folding joins two bytes)
};

// What the searched records are: the patterns are code page 932 either way.
enum class RecordBytes {
    Cp932,
    // UTF-8, matched in its code page 932 view (Cp932View.h): each spelling
    // of a pattern is searched for as the UTF-8 text whose view it is, and a
    // spelling without one occurs in no view. A pattern holding NoFormByte
    // stands for characters no search can name: such patterns must be tried
    // on every record instead.
    Utf8,
};

// The records a search found in one stretch, in the order of the stretch,
// each with one bit per condition whose pattern occurs in it.
class CandidateRecords {
public:
    using Word = std::uint64_t;

    struct Record {
        std::size_t begin;  // offset of the record's first byte in the stretch
        std::size_t end;    // offset of its line end (LF), or the stretch's end
    };

    // Empties the list for a stretch searched for conditionCount conditions.
    void Reset(int conditionCount);

    std::size_t size() const { return m_records.size(); }
    const Record& At(std::size_t index) const { return m_records[index]; }
    // The conditions marked for record index: bit c % 64 of word c / 64.
    std::span<const Word> Marks(std::size_t index) const
    {
        return std::span(m_marks).subspan(index * m_words, m_words);
    }
    std::size_t Words() const { return m_words; }

    // Marks condition for the record that holds the byte at offset in
    // stretch; offsets may come in any order.
    void Mark(std::string_view stretch, std::size_t offset, int condition);
    // Puts the records in stretch order after marks out of order.
    void Finish();

    // Numbers the records found in stretch, which holds records records in
    // all (a last one without a line end included), so that a scan need not
    // count line ends to number them.
    void Number(std::string_view stretch, std::int64_t records);
    // Whether Number was called since the last Reset.
    bool Numbered() const { return m_numbered; }
    // Once numbered: the records of the stretch before record index, and in all.
    std::int64_t RecordsBefore(std::size_t index) const { return m_recordsBefore[index]; }
    std::int64_t Records() const { return m_recordCount; }

private:
    void Add(std::string_view stretch, std::size_t offset);

    std::vector<Record> m_records;
    std::vector<Word> m_marks;
    std::vector<std::int64_t> m_recordsBefore;  // by record, once numbered
    std::int64_t m_recordCount = 0;
    std::size_t m_words = 0;
    bool m_sorted = true;
    bool m_numbered = false;
};

class CandidateSearch {
public:
    // Working memory of a search: one for each thread that searches at once.
    struct Workspace;

private:
    struct FreeScratch {
        void operator()(Workspace* scratch) const;
    };

public:
    using Scratch = std::unique_ptr<Workspace, FreeScratch>;

    // Compiles the patterns (conditionCount is the number of conditions the
    // marks have room for). Ready() tells whether the library took them.
    CandidateSearch(std::span<const WatchedPattern> patterns, int conditionCount, CaseMatching caseMatching,
                    WidthMatching widthMatching = WidthMatching::Exact, RecordBytes recordBytes = RecordBytes::Cp932);

    // False when the library refused the patterns (or this processor); the
    // caller must then treat every record as a candidate for them.
    bool Ready() const { return m_ready; }

    // Fills records with the records of stretch that hold a watched pattern.
    void Find(std::string_view stretch, CandidateRecords& records) const;
    // The same with scratch, so that several threads may search at once.
    void Find(std::string_view stretch, CandidateRecords& records, Workspace* scratch) const;
    // Working memory for another thread's Find (null when there is no database
    // or the memory could not be had: Find then marks every record).
    Scratch NewScratch() const;

private:
    struct FreeDatabase {
        void operator()(hs_database* database) const;
    };

    std::vector<int> m_conditionOf;  // by pattern id
    int m_conditionCount;
    bool m_foldsText = false;  // WidthMatching::FoldedText: the stretch is folded and searched
    bool m_foldsCase = false;  // and its case is folded too
    bool m_asciiPatterns = false;  // every pattern is ASCII: only what folds to ASCII needs folding
    std::size_t m_longestMatch = 0;  // bytes of the longest text a pattern can match
    std::unique_ptr<hs_database, FreeDatabase> m_database;
    // Working memory of Find without a scratch of its own.
    Scratch m_scratch;
    bool m_ready = false;
};
