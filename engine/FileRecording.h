#pragma once
// What the survey and the scan of one file of a directory run tell the
// program around them (messages, the busy indicator, the progress display,
// the hits written and the hit listener), recorded in their order by a
// worker thread that searches the file, and replayed on the run's own thread
// when the file is due in the walk's order. The run then writes the same
// bytes and tells the same things, from the same thread, as a run that
// searches one file after the other.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/BusyIndicator.h"
#include "engine/HitListener.h"
#include "engine/ProgressMonitor.h"
#include "engine/ResultSink.h"
#include "platform/prompt/Prompter.h"

// One call a worker's survey or scan made.
struct RecordedCall {
    enum class Kind : std::uint8_t {
        Message,      // a message box with an OK button: text, number (the icon)
        BusyBegin,
        BusyEnd,
        Reading,      // the survey's reading: text (the path), count (records), read and size
        FileInfo,     // text (the path), number (the file's), total (the files')
        Encoding,     // number (the encoding)
        RecordTotal,  // count
        RecordPos,    // count
        Pump,         // the progress display pumped, and was asked whether the run is cancelled
        SurveyEnds,   // the survey is over, the scan follows: the run asks whether it is cancelled
        Write,        // one hit's bytes to the result: text
        Hit,          // the hit listener told of the hit just written: text, count (the line), conditions
        FileEnds,     // the hit listener told of the file's end: number (FileRead)
    };
    Kind kind;
    int number = 0;
    int total = 0;
    std::int64_t count = 0;
    std::uint64_t read = 0;
    std::uint64_t size = 0;
    std::size_t textBegin = 0;  // in FileRecording::texts
    std::size_t textSize = 0;
    std::size_t conditionsBegin = 0;  // in FileRecording::conditions
    std::size_t conditionsSize = 0;
    // The file's counts when the call was made, for a run that stops there.
    std::int64_t skips = 0;     // condition hits cancelled by an exclusion string
    std::int64_t replaced = 0;  // hits written with "?" for a character
};

// A stretch of recorded calls with their texts.
struct FileRecording {
    std::vector<RecordedCall> calls;
    std::string texts;
    std::vector<int> conditions;

    // The memory the recording holds, for the bound on what a worker keeps.
    std::size_t Bytes() const
    {
        return texts.size() + calls.size() * sizeof(RecordedCall) + conditions.size() * sizeof(int);
    }
    bool empty() const { return calls.empty(); }
    void clear()
    {
        calls.clear();
        texts.clear();
        conditions.clear();
    }
    std::string_view Text(const RecordedCall& call) const
    {
        return std::string_view(texts).substr(call.textBegin, call.textSize);
    }
};

// A question (a message box with Yes and No) cannot be recorded: its answer
// decides what follows. The recorder throws this, and the file is searched
// on the run's own thread instead.
struct QuestionNeedsRunThread {};

// Records every call of a worker's survey and scan into a recording. It is
// all five services at once, so that their calls keep one order.
class CallRecorder final : public platform::Prompter,
                           public BusyIndicator,
                           public ProgressMonitor,
                           public ResultSink,
                           public HitListener {
public:
    // What the recorder asks of the worker around it: whether the run has
    // been stopped, and what to do after a hit, a pump or a file's start
    // (pass the recording on when it has grown, or when it shows).
    struct Hooks {
        std::function<bool()> stopped;
        std::function<void(RecordedCall::Kind)> recorded;
    };

    CallRecorder(FileRecording& recording, Hooks hooks) : m_recording(recording), m_hooks(std::move(hooks)) {}

    // Where the file's counts the calls are stamped with are read.
    void CountFrom(std::function<std::int64_t()> skips, std::function<std::int64_t()> replaced)
    {
        m_skips = std::move(skips);
        m_replaced = std::move(replaced);
    }

    platform::MessageAnswer Ask(const std::string& text, platform::MessageIcon icon,
                                platform::MessageButtons buttons) override;

    void Begin() override { Add(RecordedCall::Kind::BusyBegin); }
    void End() override { Add(RecordedCall::Kind::BusyEnd); }
    void ShowReading(const std::string& path, std::int64_t records, std::uint64_t bytesRead,
                     std::uint64_t size) override;

    void SetFileInfo(const std::string& path, int fileNumber, int fileTotal) override;
    void SetFileEncoding(platform::TextEncoding encoding) override;
    void SetRecordTotal(std::int64_t recordCount) override;
    void SetRecordPos(std::int64_t recordNumber) override;
    void SetHitCount(std::int64_t) override {}  // the replay counts the run's hits itself
    void PumpMessages() override;
    bool IsCanceled() const override { return m_hooks.stopped(); }

    platform::FileResult Write(std::string_view bytes) override;
    platform::FileResult Close() override { return std::nullopt; }
    std::uint64_t WholeWrites() const override { return 0; }

    platform::FileResult Hit(const HitReport& hit) override;
    platform::FileResult FileEnds(const std::string& path, FileRead read) override;

    // Marks the end of the survey.
    void SurveyEnds() { Add(RecordedCall::Kind::SurveyEnds); }
    // The file's counts as they stand.
    std::int64_t Skips() const { return m_skips ? m_skips() : 0; }
    std::int64_t Replaced() const { return m_replaced ? m_replaced() : 0; }

private:
    RecordedCall& Add(RecordedCall::Kind kind, std::string_view text = {});
    // Tells the hook once a call is complete.
    void Recorded(RecordedCall::Kind kind);

    FileRecording& m_recording;
    Hooks m_hooks;
    std::function<std::int64_t()> m_skips;
    std::function<std::int64_t()> m_replaced;
};

// The run's own services a recording is replayed to, and its hit count.
struct ReplayTarget {
    const std::string& path;  // the file of the recording
    platform::Prompter& prompter;
    BusyIndicator& busy;
    ProgressMonitor& monitor;
    ResultSink& result;
    HitListener* listener;
    std::int64_t& HitCount;
};

// How a replay ended.
struct Replayed {
    enum class Stop { None, Cancelled, WriteFailed };
    Stop stop = Stop::None;
    platform::FileResult writeError;  // of the result or the listener, with WriteFailed
    // The file's counts at the call it stopped at.
    std::int64_t skips = 0;
    std::int64_t replaced = 0;
};

// Makes the calls of recording again on target, in their order, up to a
// cancel that the progress display reports at a pump (the listener is then
// told of the file's end, as a scan tells it) or at the survey's end, or a
// write that fails. Each hit written counts in HitCount.
Replayed ReplayCalls(const FileRecording& recording, ReplayTarget& target);
