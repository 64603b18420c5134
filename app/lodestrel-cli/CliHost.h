#pragma once
// What the extraction run needs from the command-line program: messages and
// questions on the terminal, the progress line, the screen-saver switch. The
// run's summary is not a message here but the program's output: it goes to
// standard output, or to standard error when the hits themselves go to
// standard output.

#include <memory>
#include <optional>

#include "app/lodestrel-cli/StatusLine.h"
#include "app/lodestrel-cli/TerminalProgress.h"
#include "app/lodestrel-cli/TerminalPrompter.h"
#include "engine/CScreenSave.h"
#include "engine/ExtractionRun.h"
#include "platform/files/FileError.h"

// Where the run's summary goes: standard output, or standard error when the
// hits themselves (or a listing of them) go to standard output, or nowhere (-q).
enum class SummaryStream { StandardOutput, StandardError, Nowhere };
enum class ScreenSaverUse { Untouched, SwitchedOffDuringRun };

class CliHost final : public RunHost {
public:
    CliHost(Answering answering, SummaryStream summaryStream, StatusLineMode statusLineMode,
            ScreenSaverUse screenSaverUse);

    platform::Prompter& GetPrompter() override { return m_summaryRouter; }
    BusyIndicator& GetBusyIndicator() override { return m_busy; }
    ScreenSaverSwitch& GetScreenSaver() override;
    std::unique_ptr<ProgressMonitor> OpenProgress(const std::string& message) override;
    // The checks name the options rather than the window's controls.
    std::string CheckMessage(RunCheck check, const JobState& state) override;

    // Why the summary could not be written (its path names the stream, UTF-8);
    // nullopt when it was, or when the run printed none.
    const platform::FileResult& SummaryError() const { return m_summaryError; }

private:
    // The run shows its summary as an information message once its progress
    // display is closed; that one message becomes the program's output, every
    // other goes to the terminal prompter.
    class SummaryRouter final : public platform::Prompter {
    public:
        explicit SummaryRouter(CliHost& host) : m_host(host) {}
        platform::MessageAnswer Ask(const std::string& text, platform::MessageIcon icon,
                                    platform::MessageButtons buttons) override;

    private:
        CliHost& m_host;
    };

    class Lease;

    // The survey's reading shows on the progress line; the walk, short next
    // to it, shows nothing.
    class ReadingDisplay final : public BusyIndicator {
    public:
        explicit ReadingDisplay(TerminalProgress& progress) : m_progress(progress) {}
        void Begin() override {}
        void End() override {}
        void ShowReading(const std::string& path, std::int64_t records, std::uint64_t bytesRead,
                         std::uint64_t size) override
        {
            m_progress.ShowReading(path, records, bytesRead, size);
        }

    private:
        TerminalProgress& m_progress;
    };

    // ScrOFF 0: the run never calls the switch.
    class NoScreenSaver final : public ScreenSaverSwitch {
    public:
        void SwitchOff() override {}
        void Restore() override {}
    };

    void WriteSummary(const std::string& text);

    StatusLine m_line;
    TerminalPrompter m_prompter;
    SummaryRouter m_summaryRouter{*this};
    TerminalProgress m_progress{m_line};
    ReadingDisplay m_busy{m_progress};
    std::optional<CScreenSave> m_screenSave;  // captured at start, only when it will be used
    NoScreenSaver m_noScreenSaver;
    SummaryStream m_summaryStream;
    bool m_progressClosed = false;
    platform::FileResult m_summaryError;
};
