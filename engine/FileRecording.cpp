// Recording a worker's calls and replaying them on the run's thread.

#include "engine/FileRecording.h"

// Appends one call: its text goes into the recording's shared texts buffer, found again by begin
// and size. The skip and replacement counts reached so far are stamped on the call, so a replay
// that stops at it reports the counts of that moment.
RecordedCall& CallRecorder::Add(RecordedCall::Kind kind, std::string_view text)
{
    RecordedCall& call = m_recording.calls.emplace_back();
    call.kind = kind;
    call.textBegin = m_recording.texts.size();
    call.textSize = text.size();
    m_recording.texts.append(text);
    call.skips = Skips();
    call.replaced = Replaced();
    return call;
}

// Only FileInfo, Pump and Write calls tell the optional recorded hook.
void CallRecorder::Recorded(RecordedCall::Kind kind)
{
    if (m_hooks.recorded)
        m_hooks.recorded(kind);
}

platform::MessageAnswer CallRecorder::Ask(const std::string& text, platform::MessageIcon icon,
                                          platform::MessageButtons buttons)
{
    // An answer cannot wait for a replay, so a question with other buttons throws
    // QuestionNeedsRunThread; a plain message is recorded with its icon and answered Ok at once.
    if (buttons != platform::MessageButtons::Ok)
        throw QuestionNeedsRunThread{};
    Add(RecordedCall::Kind::Message, text).number = static_cast<int>(icon);
    return platform::MessageAnswer::Ok;
}

void CallRecorder::ShowReading(const std::string& path, std::int64_t records, std::uint64_t bytesRead,
                               std::uint64_t size)
{
    RecordedCall& call = Add(RecordedCall::Kind::Reading, path);
    call.count = records;
    call.read = bytesRead;
    call.size = size;
}

void CallRecorder::SetFileInfo(const std::string& path, int fileNumber, int fileTotal)
{
    RecordedCall& call = Add(RecordedCall::Kind::FileInfo, path);
    call.number = fileNumber;
    call.total = fileTotal;
    Recorded(RecordedCall::Kind::FileInfo);
}

void CallRecorder::SetFileEncoding(platform::TextEncoding encoding)
{
    Add(RecordedCall::Kind::Encoding).number = static_cast<int>(encoding);
}

void CallRecorder::SetRecordTotal(std::int64_t recordCount)
{
    Add(RecordedCall::Kind::RecordTotal).count = recordCount;
}

void CallRecorder::SetRecordPos(std::int64_t recordNumber)
{
    Add(RecordedCall::Kind::RecordPos).count = recordNumber;
}

void CallRecorder::PumpMessages()
{
    Add(RecordedCall::Kind::Pump);
    Recorded(RecordedCall::Kind::Pump);
}

platform::FileResult CallRecorder::Write(std::string_view bytes)
{
    // The bytes are kept for replay and success is reported now; a write error only appears when
    // the replay writes them to the result.
    Add(RecordedCall::Kind::Write, bytes);
    Recorded(RecordedCall::Kind::Write);
    return std::nullopt;
}

platform::FileResult CallRecorder::Hit(const HitReport& hit)
{
    RecordedCall& call = Add(RecordedCall::Kind::Hit, hit.text);
    call.count = hit.lineNumber;
    call.number = static_cast<int>(hit.encoding);
    // The hit's condition numbers go into the shared conditions vector; the call keeps only their
    // offset and count.
    call.conditionsBegin = m_recording.conditions.size();
    call.conditionsSize = hit.conditions.size();
    m_recording.conditions.insert(m_recording.conditions.end(), hit.conditions.begin(), hit.conditions.end());
    return std::nullopt;
}

// The path is not recorded: replay reports the target's path.
platform::FileResult CallRecorder::FileEnds(const std::string&, FileRead read)
{
    Add(RecordedCall::Kind::FileEnds).number = static_cast<int>(read);
    return std::nullopt;
}

namespace {

// The result of a replay stopped at call, carrying the skip and replacement counts recorded with
// that call.
Replayed StoppedAt(const RecordedCall& call, Replayed::Stop stop, platform::FileResult error = std::nullopt)
{
    return Replayed{stop, std::move(error), call.skips, call.replaced};
}

}  // namespace

// Replays the calls in recorded order onto the target's prompter, busy indicator, monitor, result
// and listener. The first cancel or failed write stops it, and the later calls are never replayed.
// A replay that runs through returns a default Replayed.
Replayed ReplayCalls(const FileRecording& recording, ReplayTarget& target)
{
    using Kind = RecordedCall::Kind;
    for (const RecordedCall& call : recording.calls) {
        const std::string_view text = recording.Text(call);
        platform::FileResult error;
        switch (call.kind) {
        case Kind::Message: target.prompter.Tell(text, static_cast<platform::MessageIcon>(call.number)); break;
        case Kind::BusyBegin: target.busy.Begin(); break;
        case Kind::BusyEnd: target.busy.End(); break;
        case Kind::Reading: target.busy.ShowReading(std::string(text), call.count, call.read, call.size); break;
        case Kind::FileInfo: target.monitor.SetFileInfo(std::string(text), call.number, call.total); break;
        case Kind::Encoding: target.monitor.SetFileEncoding(static_cast<platform::TextEncoding>(call.number)); break;
        case Kind::RecordTotal: target.monitor.SetRecordTotal(call.count); break;
        case Kind::RecordPos: target.monitor.SetRecordPos(call.count); break;
        // Pump is where a cancel is noticed: the monitor is pumped first, then asked whether the
        // user cancelled.
        case Kind::Pump:
            target.monitor.PumpMessages();
            if (!target.monitor.IsCanceled())
                break;
            // A scan stopped by a cancel still ends its file for the listener.
            if (target.listener && (error = target.listener->FileEnds(target.path, FileRead::Read)))
                return StoppedAt(call, Replayed::Stop::WriteFailed, std::move(error));
            return StoppedAt(call, Replayed::Stop::Cancelled);
        // SurveyEnds only checks for a cancel and ends no file for the listener.
        case Kind::SurveyEnds:
            if (target.monitor.IsCanceled())
                return StoppedAt(call, Replayed::Stop::Cancelled);
            break;
        // Each write that succeeds counts as one record written: HitCount rises by 1 and the
        // monitor shows the new count.
        case Kind::Write:
            if ((error = target.result.Write(text)))
                return StoppedAt(call, Replayed::Stop::WriteFailed, std::move(error));
            ++target.HitCount;
            target.monitor.SetHitCount(target.HitCount);
            break;
        case Kind::Hit: {
            // The span views the recording's own vector, so the hit's conditions are not copied.
            const auto conditions
                = std::span<const int>(recording.conditions).subspan(call.conditionsBegin, call.conditionsSize);
            const HitReport hit{target.path, call.count, conditions, text,
                                static_cast<platform::TextEncoding>(call.number)};
            if (target.listener && (error = target.listener->Hit(hit)))
                return StoppedAt(call, Replayed::Stop::WriteFailed, std::move(error));
            break;
        }
        case Kind::FileEnds:
            // The worker's FileRead is passed on as recorded; a listener error stops the replay as
            // a failed write.
            if (target.listener && (error = target.listener->FileEnds(target.path, static_cast<FileRead>(call.number))))
                return StoppedAt(call, Replayed::Stop::WriteFailed, std::move(error));
            break;
        }
    }
    return {};
}
