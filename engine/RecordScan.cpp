// The record scan: reading, candidate finding, record testing and output.

#include "engine/RecordScan.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/FieldNumbers.h"
#include "engine/FieldSplit.h"
#include "engine/Messages.h"
#include "engine/ResultEncoding.h"
#include "engine/SearchAhead.h"
#include "engine/SourceEncoding.h"
#include "platform/files/RecordBlock.h"
#include "platform/text/Cp932View.h"

namespace {

constexpr std::int64_t PumpInterval = 100;

// The record of a line found in stretch at [begin, end), end being its line
// end or the end of the stretch: without the CR of a CR LF.
std::string_view RecordAt(std::string_view stretch, std::size_t begin, std::size_t end)
{
    if (end < stretch.size() && end > begin && stretch[end - 1] == '\r')
        --end;
    return stretch.substr(begin, end - begin);
}

// Collects the source's bytes of one field of a UTF-8 record from the
// split of its view, whose pieces all lie in the view.
class SourceFieldReceiver : public FieldReceiver {
public:
    SourceFieldReceiver(std::string_view view, std::string_view source, int field, std::string& out)
        : m_view(view), m_source(source), m_wanted(field), m_out(out)
    {
    }
    void Append(std::string_view piece) override
    {
        if (m_field != m_wanted)
            return;
        const auto begin = static_cast<std::size_t>(piece.data() - m_view.data());
        const std::size_t from = cp932::SourceOffset(m_source, begin);
        m_out.append(m_source, from, cp932::SourceOffset(m_source, begin + piece.size()) - from);
    }
    void EndField() override { ++m_field; }

private:
    std::string_view m_view;
    std::string_view m_source;
    int m_wanted;
    std::string& m_out;
    int m_field = 1;
};

// The records in the rest of a stretch that starts at a record: its line
// ends, and a last record without one.
std::int64_t RecordsIn(std::string_view rest)
{
    if (rest.empty())
        return 0;
    return static_cast<std::int64_t>(platform::CountLineEnds(rest)) + (rest.back() != '\n' ? 1 : 0);
}

}  // namespace

void AppendTagJump(std::string& out, std::string_view path, std::int64_t recordNumber, std::string_view record)
{
    char number[24];
    const auto end = std::to_chars(number, number + sizeof number, recordNumber).ptr;
    // A line end in the name would split the line in two. LF is never a
    // byte of a double-byte character, so it is replaced byte by byte.
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t lineEnd = std::min(path.find('\n', from), path.size());
        out.append(path, from, lineEnd - from);
        if (lineEnd < path.size())
            out += "\\n";
        from = lineEnd + 1;
    }
    out += '(';
    out.append(number, end);
    out += "):";
    out += record;
}

RecordScan::RecordScan(const JobSettings& job, const SurveyValues& survey, const CompiledConditions& conditions,
                       ResultSink& result, ProgressMonitor& monitor, platform::Prompter& prompter,
                       std::int64_t& HitCount, std::int64_t& SkipCount)
    : m_job(job),
      m_survey(survey),
      m_conditions(conditions),
      m_result(result),
      m_monitor(monitor),
      m_prompter(prompter),
      m_hitCount(HitCount),
      m_skipCount(SkipCount),
      m_ownPasses(conditions)
{
}

ScanResult RecordScan::ExtractFile(const std::string& path, int fileNumber, int fileTotal)
{
    const ScanResult outcome = ScanPasses(path, fileNumber, fileTotal);
    if (!m_listener || outcome == ScanResult::WriteFailed)
        return outcome;
    const FileRead read = outcome == ScanResult::SourceFailed ? FileRead::NotOpened : FileRead::Read;
    if (platform::FileResult error = m_listener->FileEnds(path, read)) {
        m_writeError = std::move(error);
        return ScanResult::WriteFailed;
    }
    return outcome;
}

ScanResult RecordScan::ScanPasses(const std::string& path, int fileNumber, int fileTotal)
{
    if (!GroupsHitsByCondition(m_job))
        return ScanFile(path, fileNumber, fileTotal, -1);
    ScanResult outcome = ScanResult::Completed;
    for (int index = 0; index < m_conditions.Count(); ++index) {
        const ScanResult pass = ScanFile(path, fileNumber, fileTotal, index);
        if (pass == ScanResult::Cancelled || pass == ScanResult::WriteFailed || pass == ScanResult::ReadFailed)
            return pass;
        if (pass == ScanResult::SourceFailed)
            outcome = pass;
    }
    return outcome;
}

bool RecordScan::OpenSource(const std::string& path)
{
    if (MemoryMode() || m_survey.SourceHeld) {
        m_source.FromBlock(m_survey.SourceLines, path, m_survey.SourceStamp);
        return true;
    }
    if (m_source.FromFile(path, m_survey.SourceStamp, MarksFor(m_survey.SourceEncoding))) {
        m_prompter.Tell(msg::SourceOpen(path), platform::MessageIcon::Stop);
        return false;
    }
    return true;
}

void RecordScan::PreparePass(int conditionIndex)
{
    // Each file of a directory run has its own delimiter.
    m_quoteMarks = QuoteMarksOf(m_job, m_survey.FieldDelimiter);
    m_searchFields.clear();
    if (m_job.SearchKind != JobSettings::WholeLineSearch)
        m_searchFields = ParseFieldNumbers(m_job.SearchCol);
    // Split only as far as the comment test, the field search and the field
    // output look.
    int needed = m_job.Coment != JobSettings::NoComment ? 1 : 0;
    for (int number : m_searchFields)
        needed = std::max(needed, number);
    if (m_job.PickMode == JobSettings::FieldOutput)
        needed = std::max(needed, m_job.KeyCol);
    m_fieldsNeeded = static_cast<int>(std::min<std::int64_t>(needed, m_survey.MaxFieldCount));

    // The conditions do not change during a run: each pass's search is
    // compiled once and kept for every file; the census's held one is that
    // of its pass.
    const RecordBytes recordBytes = m_utf8Records ? RecordBytes::Utf8 : RecordBytes::Cp932;
    if (PassSearch* held = HeldCandidatesInUse() ? m_held->PassFor(conditionIndex, recordBytes) : nullptr) {
        m_pass = held;
        return;
    }
    auto [entry, fresh] = m_usedPasses.try_emplace(std::pair(conditionIndex, recordBytes));
    UsedPass& used = entry->second;
    if (fresh) {
        try {
            used.pass = &m_passes->For(conditionIndex, recordBytes);
            if (used.pass->search)
                used.scratch = used.pass->search->NewScratch();
        } catch (...) {
            m_usedPasses.erase(entry);
            throw;
        }
    }
    m_pass = used.pass;
    m_passScratch = used.scratch.get();
}

ScanResult RecordScan::ScanFile(const std::string& path, int fileNumber, int fileTotal, int conditionIndex)
{
    if (!OpenSource(path))
        return ScanResult::SourceFailed;
    m_utf8Records = m_survey.SourceEncoding != platform::TextEncoding::Cp932;
    PreparePass(conditionIndex);
    m_path = &path;
    m_resultEncoding = ResultEncodingFor(m_job, m_survey.SourceEncoding);
    m_resultPath.clear();
    AppendInEncoding(path, platform::TextEncoding::Cp932, m_resultEncoding, m_resultPath);
    m_monitor.SetFileInfo(path, fileNumber, fileTotal);
    m_monitor.SetFileEncoding(m_survey.SourceEncoding);
    m_monitor.SetRecordTotal(m_survey.RecordCount);
    m_index = 0;
    m_nextPump = 0;

    Step step = ScanStretches();
    // Before the pass counts as complete, the file must be the one counted,
    // whole; a pass that read it to its end, as many records as counted.
    if (step == Step::Go || step == Step::Stop) {
        const bool throughTheEnd = step == Step::Go && !m_source.Error();
        if (!m_source.EndPass(throughTheEnd ? std::optional(m_index) : std::nullopt, m_survey.RecordCount))
            step = Step::SourceFailed;
    }
    // The pump before the record after the last, when its number is due.
    if (step == Step::Go && !PumpBefore(m_index))
        step = Step::Cancelled;
    m_monitor.SetRecordPos(m_index + 1);

    ScanResult outcome = step == Step::Cancelled     ? ScanResult::Cancelled
                         : step == Step::WriteFailed ? ScanResult::WriteFailed
                                                     : ScanResult::Completed;
    // A reading the user stopped (StopRequest.h) ends the file as a cancel does.
    if (outcome == ScanResult::Completed && m_source.Error() && m_source.Error()->code == ECANCELED)
        outcome = ScanResult::Cancelled;
    if (outcome == ScanResult::Completed && m_source.Error()) {
        m_prompter.Tell(msg::SourceRead(path, m_source.Error()->reason), platform::MessageIcon::Stop);
        outcome = ScanResult::ReadFailed;
    }
    m_source.Close();
    return outcome;
}

RecordScan::Step RecordScan::ScanStretches()
{
    Step step = Step::Go;
    std::string_view stretch;
    if (m_pass->search && MemoryMode()) {
        SearchAhead search(*m_pass->search, m_source, HeldCandidatesInUse() ? m_held : nullptr);
        const CandidateRecords* candidates = nullptr;
        while (step == Step::Go && search.Next(stretch, candidates))
            step = ScanStretch(stretch, *candidates);
        return step;
    }
    while (step == Step::Go && m_source.Next(stretch)) {
        if (m_pass->search)
            m_pass->search->Find(stretch, m_candidates, m_passScratch);
        else
            m_candidates.Reset(m_conditions.Count());
        step = ScanStretch(stretch, m_candidates);
    }
    return step;
}

RecordScan::Step RecordScan::ScanStretch(std::string_view stretch, const CandidateRecords& candidates)
{
    // A record of another stretch may lie where the last view's record was.
    m_viewed = {};
    // In field search every record is looked at, for fields that join text.
    const bool everyRecord = m_pass->plan.triesEveryRecord || (m_job.SearchKind != JobSettings::WholeLineSearch && m_pass->search);
    const Step step = everyRecord ? ScanEveryRecord(stretch, candidates) : ScanCandidatesOnly(stretch, candidates);
    // The stretches searched ahead were looked at when they were taken, not
    // since: a file shortened after that has zeros in them now.
    return step == Step::Go && !m_source.Intact() ? Step::SourceFailed : step;
}

RecordScan::Step RecordScan::ScanCandidatesOnly(std::string_view stretch, const CandidateRecords& candidates)
{
    // Candidates numbered when they were found spare counting the line ends again.
    const std::int64_t first = m_index;
    std::size_t at = 0;  // the start of the record numbered m_index
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const CandidateRecords::Record& record = candidates.At(i);
        m_index = candidates.Numbered()
                      ? first + candidates.RecordsBefore(i)
                      : m_index + static_cast<std::int64_t>(platform::CountLineEnds(stretch.substr(at, record.begin - at)));
        if (!PumpBefore(m_index))
            return Step::Cancelled;
        const bool tried = m_conditions.MayHit(candidates.Marks(i));
        if (const Step step = tried ? TestRecord(RecordAt(stretch, record.begin, record.end), candidates.Marks(i))
                                    : Step::Go;
            step != Step::Go)
            return step;
        ++m_index;
        at = std::min(record.end + 1, stretch.size());
    }
    // The records after the last candidate hold no hit, but their pumps are due.
    m_index = candidates.Numbered() ? first + candidates.Records() : m_index + RecordsIn(stretch.substr(at));
    return m_index == 0 || PumpBefore(m_index - 1) ? Step::Go : Step::Cancelled;
}

RecordScan::Step RecordScan::ScanEveryRecord(std::string_view stretch, const CandidateRecords& candidates)
{
    std::size_t candidate = 0;
    for (std::size_t at = 0; at < stretch.size();) {
        const std::size_t lineEnd = std::min(stretch.find('\n', at), stretch.size());
        const std::string_view record = RecordAt(stretch, at, lineEnd);
        m_marks.assign(m_pass->plan.everyRecord.begin(), m_pass->plan.everyRecord.end());
        const auto orInto = [this](std::span<const CompiledConditions::Word> marks) {
            for (std::size_t word = 0; word < marks.size(); ++word)
                m_marks[word] |= marks[word];
        };
        if (candidate < candidates.size() && candidates.At(candidate).begin == at)
            orInto(candidates.Marks(candidate++));
        if (FieldsJoinText(record))
            orInto(m_pass->plan.watchedMarks);
        if (!PumpBefore(m_index))
            return Step::Cancelled;
        const bool tried = m_conditions.MayHit(m_marks);
        if (const Step step = tried ? TestRecord(record, m_marks) : Step::Go; step != Step::Go)
            return step;
        ++m_index;
        at = lineEnd + 1;
    }
    return Step::Go;
}

bool RecordScan::FieldsJoinText(std::string_view record)
{
    // Only conditions found on raw bytes can be missed where a field's text
    // differs from the record's.
    return m_job.SearchKind != JobSettings::WholeLineSearch && !m_pass->plan.watched.empty() &&
           record.find('"') != std::string_view::npos &&
           LeftOutQuotesJoinText(Viewed(record), m_survey.FieldDelimiter, m_quoteMarks);
}

bool RecordScan::PumpBefore(std::int64_t index)
{
    while (m_nextPump <= index) {
        // Every record tested so far lies before this one: the display shows
        // no hit of a record it does not count as read.
        m_monitor.SetRecordPos(m_nextPump + 1);
        m_monitor.PumpMessages();
        if (m_monitor.IsCanceled())
            return false;
        m_nextPump += PumpInterval;
    }
    return true;
}

RecordScan::Step RecordScan::TestRecord(std::string_view source, std::span<const CompiledConditions::Word> candidates)
{
    const std::string_view record = Viewed(source);
    if (m_fieldsNeeded > 0)
        SplitFields(record, m_fields, m_fieldsNeeded, m_survey.FieldDelimiter, m_quoteMarks);
    if (IsComment(record) || !IsHit(record, candidates))
        return Step::Go;
    BuildOutput(record, source);
    if (!m_source.MayWrite(m_output))
        return Step::SourceFailed;
    if (platform::FileResult error = m_result.Write(m_output)) {
        m_writeError = std::move(error);
        return Step::WriteFailed;
    }
    ++m_hitCount;
    if (m_outputReplaced == Replaced::Some)
        ++m_replacedHits;
    m_monitor.SetHitCount(m_hitCount);
    if (m_listener) {
        if (platform::FileResult error = ReportHit(record, candidates)) {
            m_writeError = std::move(error);
            return Step::WriteFailed;
        }
    }
    return m_job.FindBreak == 1 ? Step::Stop : Step::Go;
}

bool RecordScan::IsComment(std::string_view record) const
{
    if (m_job.Coment == JobSettings::NoComment || m_fieldsNeeded < 1 || m_job.ComentChar.empty())
        return false;
    // The comment test sees field 1 with its quotes, whatever the split dropped.
    if (m_quoteMarks == QuoteMarks::Dropped)
        return FirstFieldBeginsWith(record, m_survey.FieldDelimiter, m_job.ComentChar.front());
    const std::string& first = m_fields.front();
    return !first.empty() && first.front() == m_job.ComentChar.front();
}

std::string_view RecordScan::Field(int number) const
{
    // A field the record (or the file) does not have is an empty text.
    if (number < 1 || number > m_fieldsNeeded)
        return {};
    return m_fields[number - 1];
}

bool RecordScan::IsHit(std::string_view record, std::span<const CompiledConditions::Word> candidates)
{
    if (m_conditions.AllMustMatch()) {
        m_texts.clear();
        if (m_job.SearchKind == JobSettings::WholeLineSearch)
            m_texts.push_back(record);
        for (int number : m_searchFields)
            m_texts.push_back(Field(number));
        return m_conditions.MatchEvery(m_texts, candidates, m_skipCount, m_scratch);
    }
    if (m_job.SearchKind == JobSettings::WholeLineSearch)
        return m_conditions.MatchMarked(record, candidates, m_skipCount, m_scratch);
    for (int number : m_searchFields)
        if (m_conditions.MatchMarked(Field(number), candidates, m_skipCount, m_scratch))
            return true;
    return false;
}

platform::FileResult RecordScan::ReportHit(std::string_view record,
                                           std::span<const CompiledConditions::Word> candidates)
{
    // A pass per condition marks only its own condition, so the candidates
    // name it alone.
    m_hitConditions.clear();
    if (m_job.SearchKind == JobSettings::WholeLineSearch) {
        m_conditions.CollectHits(record, candidates, m_hitConditions, m_scratch);
    } else {
        for (int number : m_searchFields)
            m_conditions.CollectHits(Field(number), candidates, m_hitConditions, m_scratch);
        std::sort(m_hitConditions.begin(), m_hitConditions.end());
        m_hitConditions.erase(std::unique(m_hitConditions.begin(), m_hitConditions.end()), m_hitConditions.end());
    }
    const std::string_view text = std::string_view(m_output).substr(0, m_output.size() - 1);
    return m_listener->Hit(HitReport{*m_path, m_index + 1, m_hitConditions, text, m_resultEncoding});
}

std::string_view RecordScan::Viewed(std::string_view record)
{
    if (!m_utf8Records)
        return record;
    if (record.data() != m_viewed.data() || record.size() != m_viewed.size()) {
        m_view.clear();
        cp932::AppendView(record, m_view);
        m_viewed = record;
    }
    return m_view;
}

std::string_view RecordScan::OutputField(std::string_view record, std::string_view source)
{
    if (!m_utf8Records)
        return Field(m_job.KeyCol);
    m_field.clear();
    if (m_job.KeyCol >= 1 && m_job.KeyCol <= m_fieldsNeeded) {
        SourceFieldReceiver field(record, source, m_job.KeyCol, m_field);
        SplitFieldsInto(record, m_survey.FieldDelimiter, field, m_quoteMarks);
    }
    return m_field;
}

void RecordScan::BuildOutput(std::string_view record, std::string_view source)
{
    m_output.clear();
    std::string_view text = source;
    if (m_job.PickMode == JobSettings::TagJumpOutput)
        AppendTagJump(m_output, m_resultPath, m_index + 1, {});
    else if (m_job.PickMode == JobSettings::FieldOutput)
        text = OutputField(record, source);
    m_outputReplaced = AppendInEncoding(text, RecordsEncoding(m_survey.SourceEncoding), m_resultEncoding, m_output);
    m_output += '\n';
}
