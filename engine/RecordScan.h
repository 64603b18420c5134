#pragma once
// RecordScan: the scan of source files. It reads a source as stretches of
// whole records (the block the survey kept in memory, cut into stretches, or
// the file itself in large reads), finds in each stretch with one
// multi-pattern search the records that may hold a hit, tests only those
// records with the exact rules, each condition in list order, and writes
// every hit to the result in the chosen form (the line, a tag-jump line
// "path(n):line", or one field); over a block in memory the search runs on
// other threads ahead of the testing. Conditions that a search on raw bytes cannot
// find (wildcard patterns, keywords, ...) are tried on every record, and only
// they. In field search, a record whose fields join text that a left-out
// quote separates in the record is tried with the watched conditions as
// well. Results, HitCount and SkipCount are exactly those of testing every
// record against every condition in turn. With AllCond a record is tested only
// when it holds a candidate of every condition the search watches. A file
// whose records are UTF-8 is searched in its own bytes for the UTF-8 forms of
// the patterns (RecordBytes::Utf8); only the records the scan tests are put
// into their code page 932 view (Cp932View.h), which is split and tested.
// Hits are written in the result's encoding (ResultEncoding.h).
//
// Records are numbered from 1 by line, empty and comment lines included.
// Before records 1, 101, 201, ... the progress monitor pumps, and a cancel
// seen there ends the pass before that record.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CandidateSearch.h"
#include "engine/CompiledConditions.h"
#include "engine/FieldSplit.h"
#include "engine/HeldCandidates.h"
#include "engine/HitListener.h"
#include "engine/PassSearch.h"
#include "engine/ProgressMonitor.h"
#include "engine/ResultEncoding.h"
#include "engine/ResultSink.h"
#include "engine/SourceStretches.h"
#include "engine/SurveyValues.h"
#include "platform/prompt/Prompter.h"
#include "settings/JobSettings.h"

enum class ScanResult {
    Completed,     // every pass ran to its end (or to its first hit with FindBreak)
    SourceFailed,  // the source could not be opened (told to the user); the run goes on
    ReadFailed,    // the source could not be read to its end, or changed while it was read (told to the
                   // user); the file's other passes are left out, the run goes on
    Cancelled,     // the user stopped the run (seen at a pump, or by the reader: StopRequest.h)
    WriteFailed,   // writing a hit failed; the run stops (WriteError() says why)
};

// Appends the tag-jump form of record to out: "path(n):record", n its line
// number in the file, from 1, in full whatever its size. An LF in path is
// written as the two characters "\n", so that the line stays one line.
void AppendTagJump(std::string& out, std::string_view path, std::int64_t recordNumber, std::string_view record);

class RecordScan {
public:
    // All arguments must outlive the scan. job and survey are read at every
    // file, so a run may survey the next file between two calls. prompter
    // reports unreadable sources.
    RecordScan(const JobSettings& job, const SurveyValues& survey, const CompiledConditions& conditions,
               ResultSink& result, ProgressMonitor& monitor, platform::Prompter& prompter, std::int64_t& HitCount,
               std::int64_t& SkipCount);

    // Tells listener of every hit and of every file's end from now on.
    void ReportHitsTo(HitListener& listener) { m_listener = &listener; }
    // A file-mode pass over all conditions in memory takes the candidates
    // the survey's census held (they must be of the block it surveyed) and
    // its search; held must outlive the scan.
    void TakeHeldCandidates(HeldCandidates& held) { m_held = &held; }
    // The passes this scan compiles, which other scans of the same conditions
    // may share (on other threads too) while this scan lives.
    PassSearches& Passes() { return *m_passes; }
    // Takes its passes from passes (compiled once for every scan that shares
    // them) instead of compiling its own; call before the first file.
    void SharePassesWith(PassSearches& passes) { m_passes = &passes; }

    // All passes over one file: one pass testing all conditions, or with
    // ListSeq one pass per condition in list order, the first pass that
    // fails to read the file ending them. fileNumber counts from 1.
    ScanResult ExtractFile(const std::string& path, int fileNumber, int fileTotal);

    // ExtractFile's passes, without telling the listener of the file's end.
    ScanResult ScanPasses(const std::string& path, int fileNumber, int fileTotal);

    // One pass: conditionIndex -1 tests all conditions, otherwise only that one.
    ScanResult ScanFile(const std::string& path, int fileNumber, int fileTotal, int conditionIndex);

    // The hits written with a character the result could not hold as "?".
    std::int64_t ReplacedHits() const { return m_replacedHits; }

    // The error that ended the scan with WriteFailed.
    const platform::FileResult& WriteError() const { return m_writeError; }

private:
    // How a stretch or a record left the pass.
    enum class Step { Go, Stop, SourceFailed, Cancelled, WriteFailed };

    bool MemoryMode() const { return m_job.OnMemory == 1 && m_job.DirMode == JobSettings::FileMode; }
    // Whether the pass scans the block whose candidates m_held holds.
    bool HeldCandidatesInUse() const { return m_held && MemoryMode(); }
    bool OpenSource(const std::string& path);
    // Settings and the candidate search of one pass.
    void PreparePass(int conditionIndex);
    Step ScanStretches();
    Step ScanStretch(std::string_view stretch, const CandidateRecords& candidates);
    Step ScanCandidatesOnly(std::string_view stretch, const CandidateRecords& candidates);
    Step ScanEveryRecord(std::string_view stretch, const CandidateRecords& candidates);
    // Whether the fields of record may hold a text the raw search cannot see.
    bool FieldsJoinText(std::string_view record);
    // The pumps due before the record of index (from 0); false when cancelled there.
    bool PumpBefore(std::int64_t index);
    // Tests the record source (in the file's own bytes) and writes it when it is a hit.
    Step TestRecord(std::string_view source, std::span<const CompiledConditions::Word> candidates);
    bool IsComment(std::string_view record) const;
    std::string_view Field(int number) const;
    bool IsHit(std::string_view record, std::span<const CompiledConditions::Word> candidates);
    // The record as the conditions see it: with UTF-8 records, its code page
    // 932 view, made once for the record however often it is asked for.
    std::string_view Viewed(std::string_view record);
    // The output field of record (the view of source), in the source's own bytes.
    std::string_view OutputField(std::string_view record, std::string_view source);
    // The output of a hit, in the result's encoding: record is the view of source.
    void BuildOutput(std::string_view record, std::string_view source);
    // Tells the listener of the hit just written for record.
    platform::FileResult ReportHit(std::string_view record, std::span<const CompiledConditions::Word> candidates);

    const JobSettings& m_job;
    const SurveyValues& m_survey;
    const CompiledConditions& m_conditions;
    ResultSink& m_result;
    ProgressMonitor& m_monitor;
    platform::Prompter& m_prompter;
    HitListener* m_listener = nullptr;
    std::int64_t& m_hitCount;
    std::int64_t& m_skipCount;

    SourceStretches m_source;
    const std::string* m_path = nullptr;  // the file of the pass, for tag-jump lines
    std::vector<int> m_searchFields;      // SearchCol's field numbers
    int m_fieldsNeeded = 0;               // fields each record is split into (0: never split)
    QuoteMarks m_quoteMarks = QuoteMarks::Kept;  // the quote handling of field values (DelQuot), per file
    // Each pass's plan and search, kept for every file of the run: this
    // scan's own, or those it shares with the other scans of a run.
    PassSearches m_ownPasses;
    PassSearches* m_passes = &m_ownPasses;
    // The passes this scan has used, by condition index (-1 for all
    // conditions) and the bytes of the records, each with this thread's
    // scratch for its search.
    struct UsedPass {
        const PassSearch* pass = nullptr;
        CandidateSearch::Scratch scratch;
    };
    std::map<std::pair<int, RecordBytes>, UsedPass> m_usedPasses;
    const PassSearch* m_pass = nullptr;  // the pass under way
    CandidateSearch::Workspace* m_passScratch = nullptr;  // its scratch on this thread
    HeldCandidates* m_held = nullptr;
    CandidateRecords m_candidates;  // of the stretch, when the search runs on the scan's thread
    std::vector<CompiledConditions::Word> m_marks;  // candidates of the record being tested
    std::int64_t m_index = 0;      // records of the file before the current stretch position
    std::int64_t m_nextPump = 0;   // index of the record the next pump comes before
    std::vector<std::string> m_fields;
    std::vector<std::string_view> m_texts;  // the texts of the record being tested, with AllCond
    CompiledConditions::Scratch m_scratch;
    std::string m_output;
    bool m_utf8Records = false;        // the file's records are UTF-8, tested in their view
    std::string m_view;                // the view of a record
    std::string_view m_viewed;         // the record of the view
    platform::TextEncoding m_resultEncoding = platform::TextEncoding::Cp932;  // of the file's hits
    std::string m_resultPath;          // the file's path in the result's encoding
    std::string m_field;               // the output field of a UTF-8 record, in its bytes
    Replaced m_outputReplaced = Replaced::None;  // whether m_output holds a "?" for a character
    std::int64_t m_replacedHits = 0;
    std::vector<int> m_hitConditions;  // of the hit being reported
    platform::FileResult m_writeError;
};
