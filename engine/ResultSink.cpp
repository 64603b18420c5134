// The result sink: a text writer on the result file or on standard output.

#include "engine/ResultSink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/HeldFiles.h"
#include "platform/files/TextWriter.h"

namespace {

// Every call is forwarded to one TextWriter. CreateResultFile creates it on a path and
// OpenStandardOutput attaches it to the open descriptor, and each does so before the sink is
// handed out.
class FileSink : public ResultSink {
public:
    platform::FileResult Create(const std::string& path) { return m_writer.Create(path); }
    // The descriptor is used as it is (never reopened), so that output appended
    // to a file by the shell stays appended.
    void Attach(int fd, platform::FileHold hold, const std::string& name) { m_writer.Attach(fd, std::move(hold), name); }
    platform::FileResult Write(std::string_view bytes) override { return m_writer.Write(bytes); }
    platform::FileResult Close() override { return m_writer.Close(); }
    std::uint64_t WholeWrites() const override { return m_writer.WholeWrites(); }

private:
    platform::TextWriter m_writer;
};

// Every Write counts as whole and nothing is kept. WholeWrites is the number of Write calls, and
// neither Write nor Close reports an error.
class DiscardingSink : public ResultSink {
public:
    platform::FileResult Write(std::string_view) override
    {
        ++m_writes;
        return std::nullopt;
    }
    platform::FileResult Close() override { return std::nullopt; }
    std::uint64_t WholeWrites() const override { return m_writes; }

private:
    std::uint64_t m_writes = 0;
};

}  // namespace

std::unique_ptr<ResultSink> DiscardResult()
{
    return std::make_unique<DiscardingSink>();
}

std::unique_ptr<ResultSink> CreateResultFile(const std::string& path, platform::FileResult& error)
{
    auto sink = std::make_unique<FileSink>();
    // When Create fails, error keeps its failure and the sink is destroyed here. When it succeeds,
    // error holds Create's empty result.
    error = sink->Create(path);
    if (error)
        return nullptr;
    return sink;
}

std::unique_ptr<ResultSink> OpenStandardOutput(const std::string& name, platform::FileResult& error)
{
    struct stat status {};
    // A closed standard output fails fstat, and that failure is reported as an open error on name.
    if (::fstat(STDOUT_FILENO, &status) != 0) {
        error = platform::SystemFileError(platform::FileOperation::Open, errno, name);
        return nullptr;
    }
    // The device and inode identify the output's file, so the same file met later as a source of
    // the run is refused.
    auto hold = platform::FileHold::Take(platform::FileId{status.st_dev, status.st_ino}, platform::FileAccess::Write);
    if (!hold) {
        // The hold is refused when this process already holds the file, and that refusal is
        // reported as EBUSY.
        error = platform::SystemFileError(platform::FileOperation::Open, EBUSY, name);
        return nullptr;
    }
    // Nothing else on this path assigns error, so a value left in it by the caller must be
    // cleared.
    error.reset();
    auto sink = std::make_unique<FileSink>();
    sink->Attach(STDOUT_FILENO, std::move(*hold), name);
    return sink;
}
