#pragma once
// The survey of a source file: it checks that the file exists, chooses the
// field delimiter, warns when the file may not fit into memory, counts the
// records and their largest field count, keeps the records in memory when
// OnMemory is 1 (file mode) and splits the first ones for the field selector.
// It works on job.SourceFile and fills the survey values.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/BusyIndicator.h"
#include "engine/HeldCandidates.h"
#include "engine/SurveyValues.h"
#include "platform/files/RecordReader.h"
#include "platform/prompt/Prompter.h"
#include "settings/JobSettings.h"

// Who started the survey: the main window (a file was chosen or reloaded) or
// the extraction run. Only an interactive survey resets the output field to 1.
enum class Survey { Interactive, ForRun };

enum class SurveyResult {
    Done,
    Missing,      // the file does not exist; nothing changed
    NotOpened,    // the file could not be opened for the memory check; counts unchanged
    Declined,     // the memory question was answered No; counts unchanged
    CountFailed,  // the file could not be read for counting; counts are 0
};

enum class MemoryFit { NotOpen, Fits, MayNotFit };

// The number of records split into SampleRecords.
inline constexpr int SampleRecordLimit = 101;
// What the sample records may cost at most: a record that would pass it ends
// them, so that a file of a few giant records is not held twice.
inline constexpr std::size_t SampleByteLimit = std::size_t{32} << 20;

// Every step reports its own failure to prompter; the result says how it ended.
// With held, the records kept in memory are searched as they are counted (CountRecords).
SurveyResult SurveySource(Survey kind, JobSettings& job, SurveyValues& values,
                          platform::Prompter& prompter, BusyIndicator& busy, HeldCandidates* held = nullptr);

// The memory the system could still give, as a directory run's surveys ask
// it: read again only when it is over MaxAge old or a file would take more
// than half of it, so that a run over many small files does not read the
// system's figures for each one.
class MemoryFigure {
public:
    static constexpr std::chrono::seconds MaxAge{1};
    // Whether a file of length bytes fits, as FitsInMemory decides it.
    bool Fits(std::uint64_t length);

private:
    std::optional<std::uint64_t> m_available;
    std::optional<std::chrono::steady_clock::time_point> m_readAt;
};

// The survey of one file of a directory run, with SurveySource's steps,
// messages and values, from one open and one read of the file: the encoding,
// the delimiter, the memory check (memory) and the count all work from the
// bytes read (a large file mapped), which SourceLines then holds for the scan
// (SourceHeld). A file that cannot be opened or read, or that has a
// byte-order mark to leave out, is surveyed by SurveySource instead.
SurveyResult SurveyHeldSource(JobSettings& job, SurveyValues& values, MemoryFigure& memory,
                              platform::Prompter& prompter, BusyIndicator& busy);

// Whether the file open in source fits: its length × 3 is at most the
// memory the system could still give (available memory plus free swap).
MemoryFit CheckMemoryFit(const platform::RecordReader& source);

// The same decision on the figures; an unknown figure counts as nothing available.
bool FitsInMemory(std::uint64_t length, std::optional<std::uint64_t> available);

// Counts the records of job.SourceFile and their largest field count, and
// keeps the whole file as one block in SourceLines when OnMemory is 1 in file
// mode (SurveyHeldSource keeps a directory run's file): the file mapped, which
// costs no copy (a file that cannot be mapped is read into memory). 0 when
// read, -1 when the file could not be opened or read, a record over the
// reader's limit included (reported; counts 0, SourceLines empty). busy is
// shown how far the reading has come. With held, a file kept mapped has each
// stretch searched for held right after it is counted, cut as the scan cuts
// the block (SourceStretches::Width).
int CountRecords(const JobSettings& job, SurveyValues& values, platform::Prompter& prompter, BusyIndicator& busy,
                 HeldCandidates* held = nullptr);

// Where CountOpenRecords leaves the file's bytes.
enum class Kept { Nothing, InSourceLines };

// CountRecords on the file open in source, read from where it stands (its
// start): SourceLines takes the reader's block when kept says so, and in a
// directory run SourceHeld is then set.
int CountOpenRecords(const JobSettings& job, SurveyValues& values, platform::RecordReader& source, Kept kept,
                     platform::Prompter& prompter, BusyIndicator& busy, HeldCandidates* held = nullptr);

// SampleRecords from the first SampleRecordLimit entries of SourceLines, each
// split into its own fields at FieldDelimiter, as many as fit in
// SampleByteLimit. The fields are those the search sees under job's DelQuot.
void BuildSampleRecords(const JobSettings& job, SurveyValues& values, std::size_t byteLimit = SampleByteLimit);
