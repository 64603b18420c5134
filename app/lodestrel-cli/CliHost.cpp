// The command-line program's side of a run.

#include "app/lodestrel-cli/CliHost.h"

#include <cerrno>
#include <cstdio>

#include "app/lodestrel-cli/CheckMessages.h"
#include "app/lodestrel-cli/TerminalText.h"
#include "platform/bus/SessionBusInhibitor.h"
#include "platform/text/Convert.h"

// The progress display of one run: the terminal progress line for as long as
// the run holds it. Letting it go clears the line and marks the run's end.
class CliHost::Lease final : public ProgressMonitor {
public:
    explicit Lease(CliHost& host) : m_host(host) {}
    // Clearing the line and setting m_progressClosed happen whenever the run drops its monitor, so
    // the next Ok-only information message is taken by SummaryRouter as the summary.
    ~Lease() override
    {
        m_host.m_line.Clear();
        m_host.m_progressClosed = true;
    }

    void SetFileInfo(const std::string& path, int fileNumber, int fileTotal) override
    {
        m_host.m_progress.SetFileInfo(path, fileNumber, fileTotal);
    }
    void SetFileEncoding(platform::TextEncoding encoding) override { m_host.m_progress.SetFileEncoding(encoding); }
    void SetRecordTotal(std::int64_t recordCount) override { m_host.m_progress.SetRecordTotal(recordCount); }
    void SetRecordPos(std::int64_t recordNumber) override { m_host.m_progress.SetRecordPos(recordNumber); }
    void SetHitCount(std::int64_t hitCount) override { m_host.m_progress.SetHitCount(hitCount); }
    void PumpMessages() override { m_host.m_progress.PumpMessages(); }
    bool IsCanceled() const override { return m_host.m_progress.IsCanceled(); }

private:
    CliHost& m_host;
};

CliHost::CliHost(Answering answering, SummaryStream summaryStream, StatusLineMode statusLineMode,
                 ScreenSaverUse screenSaverUse)
    : m_line(statusLineMode),
      m_prompter(m_line, answering),
      m_summaryStream(summaryStream)
{
    // The inhibitor is built only when the run will switch the screen saver off; otherwise
    // GetScreenSaver hands out the do-nothing m_noScreenSaver.
    if (screenSaverUse == ScreenSaverUse::SwitchedOffDuringRun)
        m_screenSave.emplace(std::make_unique<platform::SessionBusInhibitor>("lodestrel-cli", "extracting records"));
}

ScreenSaverSwitch& CliHost::GetScreenSaver()
{
    if (m_screenSave)
        return *m_screenSave;
    return m_noScreenSaver;
}

std::unique_ptr<ProgressMonitor> CliHost::OpenProgress(const std::string&)
{
    // Resetting the flag on open means an information message shown while progress is showing
    // still goes to the terminal prompter, not to the summary stream.
    m_progressClosed = false;
    return std::make_unique<Lease>(*this);
}

std::string CliHost::CheckMessage(RunCheck check, const JobState& state)
{
    std::string text = CommandLineCheckMessage(check, state);
    // An empty text means the command line has no wording of its own for this check.
    return text.empty() ? RunHost::CheckMessage(check, state) : text;
}

void CliHost::WriteSummary(const std::string& text)
{
    if (m_summaryStream == SummaryStream::Nowhere)
        return;
    const bool toOutput = m_summaryStream == SummaryStream::StandardOutput;
    std::FILE* stream = toOutput ? stdout : stderr;
    // errno is cleared first so that a failure which sets no errno is reported as EIO rather than
    // with a stale code.
    errno = 0;
    const bool written = std::fputs(ForStream(stream, cp932::ToUtf8Lossy(text) + "\n").c_str(), stream) >= 0;
    // fflush runs even after fputs failed, and either failure records the error. A later summary
    // that is written successfully does not clear it, because m_summaryError is only ever assigned
    // on failure.
    if (std::fflush(stream) != 0 || !written)
        m_summaryError = platform::SystemFileError(platform::FileOperation::Write, errno != 0 ? errno : EIO,
                                                   toOutput ? "standard output" : "standard error");
}

platform::MessageAnswer CliHost::SummaryRouter::Ask(const std::string& text, platform::MessageIcon icon,
                                                    platform::MessageButtons buttons)
{
    // Only the first Ok-only information message after a lease closes becomes the summary.
    // Clearing m_progressClosed sends any later one, and every question, to the terminal prompter.
    if (m_host.m_progressClosed && icon == platform::MessageIcon::Information &&
        buttons == platform::MessageButtons::Ok) {
        m_host.m_progressClosed = false;
        m_host.WriteSummary(text);
        return platform::MessageAnswer::Ok;
    }
    return m_host.m_prompter.Ask(text, icon, buttons);
}
