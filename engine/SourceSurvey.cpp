// The survey of a source file.

#include "engine/SourceSurvey.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FieldDelimiter.h"
#include "engine/FieldSplit.h"
#include "engine/FileIdentity.h"
#include "engine/Messages.h"
#include "engine/ParallelCensus.h"
#include "engine/SourceEncoding.h"
#include "engine/SourceStretches.h"
#include "platform/files/RecordBlock.h"
#include "platform/system/AvailableMemory.h"
#include "platform/text/Cp932View.h"
#include "platform/text/TextEncoding.h"

using platform::MessageIcon;

namespace {

// The stretches from which the census of a mapped file is shared between processors.
constexpr std::uint64_t CountApartStretches = 4;

// The held candidates a census searches for: those of a block that stays
// mapped for the scan, when the pass over all conditions has a search.
HeldCandidates* SearchedWhileCounted(HeldCandidates* held, const SurveyValues& values,
                                     const platform::RecordReader& source, Kept kept)
{
    if (!held || kept != Kept::InSourceLines || !source.StretchesStay())
        return nullptr;
    const RecordBytes bytes
        = values.SourceEncoding == platform::TextEncoding::Cp932 ? RecordBytes::Cp932 : RecordBytes::Utf8;
    return held->Arm(bytes) ? held : nullptr;
}

}  // namespace

SurveyResult SurveySource(Survey kind, JobSettings& job, SurveyValues& values,
                          platform::Prompter& prompter, BusyIndicator& busy, HeldCandidates* held)
{
    if (!IdentifyFile(job.SourceFile)) {
        prompter.Tell(msg::MissingSource(job.SourceFile), MessageIcon::Stop);
        return SurveyResult::Missing;
    }
    values.SampleRecords.clear();
    values.SourceEncoding = DecideSourceEncoding(job, job.SourceFile);

    {
        // An open failure shows only in the memory check; detection then
        // finds nothing. Only the automatic kind reads the first lines.
        platform::RecordReader source;
        const bool opened = !source.Open(job.SourceFile, platform::Keep::Unread, platform::Accept::RegularFile,
                                         MarksFor(values.SourceEncoding));
        const bool detect = opened && job.FileKind == JobSettings::AutomaticKind;
        const bool utf8Records = values.SourceEncoding != platform::TextEncoding::Cp932;
        values.FieldDelimiter
            = ChooseFieldDelimiter(job, detect ? DetectDelimiter(source, utf8Records) : std::nullopt);
        if (job.OnMemory == 1) {
            const MemoryFit fit = CheckMemoryFit(source);
            if (fit == MemoryFit::NotOpen) {
                prompter.Tell(msg::SurveyOpen(job.SourceFile), MessageIcon::Stop);
                return SurveyResult::NotOpened;
            }
            if (fit == MemoryFit::MayNotFit && !prompter.Confirm(msg::Words(msg::MemoryQuestionText)))
                return SurveyResult::Declined;
        }
    }

    BusyScope busyScope(busy);
    const int counted = CountRecords(job, values, prompter, busy, held);
    BuildSampleRecords(job, values);
    if (kind == Survey::Interactive)
        job.KeyCol = 1;
    return counted == 0 ? SurveyResult::Done : SurveyResult::CountFailed;
}

SurveyResult SurveyHeldSource(JobSettings& job, SurveyValues& values, MemoryFigure& memory,
                              platform::Prompter& prompter, BusyIndicator& busy)
{
    values.SourceHeld = false;
    // Whatever this way cannot take (a file that does not open or read, one
    // with a byte-order mark to leave out or transcode) is surveyed file by
    // file as before, with the same messages; the scan then reads it itself.
    platform::RecordReader source;
    // The last file's memory, scanned by now, is read into again.
    source.ReuseMemoryOf(values.SourceLines);
    if (source.Open(job.SourceFile, platform::Keep::Held))
        return SurveySource(Survey::ForRun, job, values, prompter, busy);
    platform::EncodingDecision found;
    {
        // A file read into memory is read whole here, so that what follows goes back in memory.
        BusyScope reading(busy);
        found = DecideFromRecords(source, source.StretchesStay() ? SampleRead::AsFarAsNeeded : SampleRead::ToTheEnd);
    }
    // A reading the user stopped (StopRequest.h) ends the survey as the count's would.
    if (source.Failed() && source.Error()->code == ECANCELED) {
        values.ClearCounts();
        return SurveyResult::CountFailed;
    }
    const platform::TextEncoding encoding = DecideSourceEncoding(job, found);
    if (source.Failed() || (encoding != platform::TextEncoding::Cp932 && found.markLength > 0) || source.Rewind()) {
        source.Close();
        return SurveySource(Survey::ForRun, job, values, prompter, busy);
    }
    values.SampleRecords.clear();
    values.SourceEncoding = encoding;
    values.FieldDelimiter = ChooseFieldDelimiter(
        job, job.FileKind == JobSettings::AutomaticKind
                 ? DetectDelimiter(source, encoding != platform::TextEncoding::Cp932)
                 : std::nullopt);
    if (job.OnMemory == 1 && !memory.Fits(source.Size()) && !prompter.Confirm(msg::Words(msg::MemoryQuestionText)))
        return SurveyResult::Declined;
    BusyScope busyScope(busy);
    return CountOpenRecords(job, values, source, Kept::InSourceLines, prompter, busy) == 0 ? SurveyResult::Done
                                                                                          : SurveyResult::CountFailed;
}

bool MemoryFigure::Fits(std::uint64_t length)
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_readAt || now - *m_readAt > MaxAge || !FitsInMemory(2 * length, m_available)) {
        m_available = platform::AvailableMemory();
        m_readAt = now;
    }
    return FitsInMemory(length, m_available);
}

MemoryFit CheckMemoryFit(const platform::RecordReader& source)
{
    if (!source.IsOpen())
        return MemoryFit::NotOpen;
    return FitsInMemory(source.Size(), platform::AvailableMemory()) ? MemoryFit::Fits : MemoryFit::MayNotFit;
}

bool FitsInMemory(std::uint64_t length, std::optional<std::uint64_t> available)
{
    // length × 3 <= available, without overflowing the product.
    return length <= available.value_or(0) / 3;
}

int CountRecords(const JobSettings& job, SurveyValues& values, platform::Prompter& prompter, BusyIndicator& busy,
                 HeldCandidates* held)
{
    values.ClearCounts();
    // Only a file-mode scan in memory mode reads the records the survey
    // keeps; a directory run reads each file from disk. The records kept
    // are cut into the stretches the scan cuts.
    const bool keepRecords = job.OnMemory == 1 && job.DirMode == JobSettings::FileMode;
    platform::RecordReader source(keepRecords ? SourceStretches::Width() : platform::RecordReader::DefaultBlockSize);
    if (source.Open(job.SourceFile, keepRecords ? platform::Keep::Mapped : platform::Keep::Unread,
                    platform::Accept::RegularFile, MarksFor(values.SourceEncoding))) {
        prompter.Tell(msg::CountOpen(job.SourceFile), MessageIcon::Stop);
        return -1;
    }
    return CountOpenRecords(job, values, source, keepRecords ? Kept::InSourceLines : Kept::Nothing, prompter, busy,
                            held);
}

int CountOpenRecords(const JobSettings& job, SurveyValues& values, platform::RecordReader& source, Kept kept,
                     platform::Prompter& prompter, BusyIndicator& busy, HeldCandidates* held)
{
    values.ClearCounts();
    const bool keepRecords = kept == Kept::InSourceLines;
    // Stretches of a mapped file stay valid: those of a file of several are
    // counted on other processors while the reading goes on.
    const bool countApart = source.StretchesStay() && source.Size() > CountApartStretches * SourceStretches::Width();
    // UTF-16 is read as UTF-8 that is always well formed.
    ParallelCensus counting(values.FieldDelimiter,
                            job.FileKind == JobSettings::PlainTextKind ? RecordCensus::Fields::PlainText
                                                          : RecordCensus::Fields::Delimited,
                            countApart ? ParallelCensus::SpareProcessors() : 0,
                            values.SourceEncoding == platform::TextEncoding::Cp932 ? RecordCensus::Characters::Cp932
                                                                                   : RecordCensus::Characters::Utf8,
                            values.SourceEncoding == platform::TextEncoding::Utf8
                                ? ParallelCensus::Utf8Check::FirstInvalidLine
                                : ParallelCensus::Utf8Check::None,
                            SearchedWhileCounted(held, values, source, kept));
    std::string_view stretch;
    std::int64_t shownRecords = 0;
    const auto showReading = [&](std::int64_t records) {
        busy.ShowReading(job.SourceFile, records, std::min(source.Position(), source.Size()), source.Size());
        shownRecords = records;
    };
    while (source.NextStretch(stretch)) {
        counting.Add(stretch);
        showReading(counting.Records());
    }
    const RecordCensus census = counting.Finish();
    // The census's other threads read a mapping after the reader's own look
    // at the file's end: the file is looked at again once they are done.
    source.VerifyUnchanged();
    // The last stretches may have been counted only now.
    if (!source.Failed() && census.Records() != shownRecords)
        showReading(census.Records());
    if (source.Failed()) {
        // A reading the user stopped (ECANCELED, StopRequest.h) is no fault of the file.
        if (source.Error()->code != ECANCELED)
            prompter.Tell(msg::SourceRead(job.SourceFile, source.Error()->reason), MessageIcon::Stop);
        return -1;
    }
    values.RecordCount = census.Records();
    values.MaxFieldCount = census.LargestFieldCount();
    values.SourceStamp = source.Stamp();
    if (keepRecords)
        values.SourceLines = source.TakeBlock();
    values.SourceHeld = keepRecords && job.DirMode == JobSettings::DirectoryMode;
    source.Close();

    if (const std::int64_t invalidLine = counting.FirstInvalidUtf8Line(); invalidLine > 0)
        prompter.Tell(msg::InvalidUtf8(job.SourceFile, invalidLine), MessageIcon::Information);
    const std::int64_t smallest = census.SmallestFieldCount();
    if (job.DirMode == JobSettings::FileMode && values.MaxFieldCount != 0 && smallest != values.MaxFieldCount)
        prompter.Tell(msg::UnevenFields(smallest, values.MaxFieldCount), MessageIcon::Information);
    return 0;
}

void BuildSampleRecords(const JobSettings& job, SurveyValues& values, std::size_t byteLimit)
{
    // The list takes the fields as the splitter finds them.
    class SampleReceiver : public FieldReceiver {
    public:
        explicit SampleReceiver(SampleRecordList& list) : m_list(list) {}
        void Append(std::string_view piece) override { m_list.Append(piece); }
        void EndField() override { m_list.EndField(); }

    private:
        SampleRecordList& m_list;
    };

    values.SampleRecords.clear();
    SampleReceiver receiver(values.SampleRecords);
    const QuoteMarks marks = QuoteMarksOf(job, values.FieldDelimiter);
    std::string_view records = values.SourceLines.Bytes();
    std::string view;  // of a record in UTF-8: the list holds code page 932
    for (int count = 0; count < SampleRecordLimit && !records.empty(); ++count) {
        std::string_view record = platform::TakeRecord(records);
        if (values.SourceEncoding != platform::TextEncoding::Cp932) {
            view.clear();
            cp932::AppendView(record, view);
            record = view;
        }
        const auto fields = static_cast<std::size_t>(CountFields(record, values.FieldDelimiter));
        if (values.SampleRecords.Bytes() + SampleRecordList::CostOf(record.size(), fields) > byteLimit)
            break;
        SplitFieldsInto(record, values.FieldDelimiter, receiver, marks);
        values.SampleRecords.EndRecord();
    }
}
