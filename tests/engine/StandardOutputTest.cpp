// A run that writes its hits to the standard output, as the command-line
// program does for the result "-".

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "RunHarness.h"
#include "TempTree.h"
#include "engine/Messages.h"

namespace {

// Points descriptor 1 at path while it lives.
class StandardOutputTo {
public:
    // Flushes stdout first so bytes already buffered go to the old target, keeps a duplicate of
    // descriptor 1 for the destructor, then moves the opened file onto descriptor 1; the temporary
    // descriptor is closed because descriptor 1 now holds the file, and the mode 0644 only matters
    // when the flags include O_CREAT.
    StandardOutputTo(const std::string& path, int flags)
    {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        const int fd = ::open(path.c_str(), flags, 0644);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    // Flushes what the run wrote through stdout so it reaches the file before descriptor 1 is
    // pointed back at the saved copy.
    ~StandardOutputTo()
    {
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }

private:
    // The duplicate of the original descriptor 1, restored and closed by the destructor.
    int m_saved = -1;
};

class ToStandardOutput : public ::testing::Test {
protected:
    // The source has three records and the single condition "A" hits A1 and A2 but not B.
    void SetUp() override
    {
        ASSERT_TRUE(tree.Valid());
        run.job.SourceFile = tree.Write("source.txt", "A1\nB\nA2\n");
        run.job.ResultFile = "-";
        run.Add("A");
    }
    RunOutcome Run()
    {
        RunOptions options;
        options.destination = ResultDestination::StandardOutput;
        return run.Run(options);
    }

    TempTree tree;
    RunHarness run;
};

TEST_F(ToStandardOutput, WritesTheHitsWithCrLfAfterWhatTheShellAlreadyAppended)
{
    // The file already holds a line and is opened with O_APPEND, as a shell's ">>" would, so the
    // hits must follow that line rather than replace it.
    const std::string out = tree.Write("out.txt", "earlier\n");
    RunOutcome outcome;
    {
        // The inner block ends the redirection before the file is read, so the destructor's flush
        // has already happened.
        StandardOutputTo redirect(out, O_WRONLY | O_APPEND);
        outcome = Run();
    }
    EXPECT_EQ(outcome.check, RunCheck::Passed);
    EXPECT_EQ(TempTree::Read(out), "earlier\nA1\r\nA2\r\n");
    EXPECT_EQ(run.Prompts().back(), msg::Summary(1, 2, "-", 0, "09:00:00", "09:00:05"));
}

TEST_F(ToStandardOutput, IsRefusedWhenItIsTheSourceFile)
{
    RunOutcome outcome;
    {
        // Descriptor 1 is the source file itself; the run must refuse it and leave the source
        // unchanged.
        StandardOutputTo redirect(run.job.SourceFile, O_WRONLY | O_APPEND);
        outcome = Run();
    }
    EXPECT_EQ(outcome.check, RunCheck::ResultIsSource);
    EXPECT_EQ(TempTree::Read(run.job.SourceFile), "A1\nB\nA2\n");
}

TEST_F(ToStandardOutput, AFileInsideTheSearchedTreeIsNotReadAsASource)
{
    tree.Write("data/a.txt", "A\n");
    const std::string out = tree.Write("data/out.txt", "A old\n");
    run.job.DirMode = 1;
    run.job.SearchDir = tree.Path("data");
    run.job.SearchFile = "*.txt";
    RunOutcome outcome;
    {
        // out.txt lies in the searched folder and matches "*.txt"; O_TRUNC empties it, so only the
        // hit from a.txt may appear.
        StandardOutputTo redirect(out, O_WRONLY | O_TRUNC);
        outcome = Run();
    }
    // Left out by design, not counted as a source that could not be read.
    EXPECT_EQ(outcome.unreadableSources, 0);
    EXPECT_EQ(outcome.filesDone, 2);
    EXPECT_EQ(TempTree::Read(out), "A\r\n");
}

TEST_F(ToStandardOutput, NeverStartsTheCompanionProgram)
{
    // The companion program is enabled and points at a file that does not exist, yet the run must
    // show only its one prompt.
    run.job.AplExec = 1;
    run.job.AplName = tree.Path("missing-viewer");
    {
        StandardOutputTo redirect(tree.Path("out.txt"), O_WRONLY | O_CREAT | O_TRUNC);
        Run();
    }
    EXPECT_EQ(run.Prompts().size(), 1u);
}

}  // namespace
