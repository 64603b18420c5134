// Finding the program's data files: the current directory, then the
// program's folder, then its installation's data folder.
#include "platform/system/DataFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "TempTree.h"

namespace fs = std::filesystem;

namespace {

// Each test runs with its current directory set to the tree's fresh "work" folder. Members are
// initialised before the constructor body runs, so the tree exists when it is entered, and the
// destructor body runs before members are destroyed, so the previous directory is restored before
// the tree goes away.
class DataFiles : public testing::Test {
protected:
    DataFiles() : m_previous(fs::current_path())
    {
        fs::current_path(tree.MakeFolder("work"));
    }
    ~DataFiles() override { fs::current_path(m_previous); }

    // An installation under tree/usr: the program in bin, its data in share/lodestrel.
    std::vector<fs::path> Installed() const { return platform::DataFoldersOf(tree.Root() / "usr" / "bin"); }

    TempTree tree;

private:
    fs::path m_previous;
};

TEST_F(DataFiles, AnInstalledProgramLooksBesideItselfAndInShareLodestrel)
{
    // DataFoldersOf takes the program's folder and returns it, then the sibling data folder:
    // "/opt/x/bin" gives "/opt/x/bin" and "/opt/x/share/lodestrel".
    EXPECT_EQ(platform::DataFoldersOf("/opt/x/bin"), (std::vector<fs::path>{"/opt/x/bin", "/opt/x/share/lodestrel"}));
}

TEST_F(DataFiles, TheRunningProgramsOwnFolderComesFirst)
{
    const std::vector<fs::path> folders = platform::ProgramDataFolders();
    ASSERT_EQ(folders.size(), 2u);
    char self[4096] = {};
    // readlink writes no terminating zero; reading at most size - 1 bytes into a zeroed buffer
    // keeps one.
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_EQ(folders[0], fs::path(self).parent_path());
}

TEST_F(DataFiles, EveryCopyIsFoundCurrentDirectoryFirstThenBesideTheProgramThenTheDataFolder)
{
    const fs::path data = tree.Write("usr/share/lodestrel/Readme.txt", "data");
    const fs::path beside = tree.Write("usr/bin/Readme.txt", "beside");
    const fs::path current = tree.Write("work/Readme.txt", "current");
    // The fixture made "work" the current directory, so its copy comes first, then the program's
    // folder "usr/bin", then "usr/share/lodestrel".
    EXPECT_EQ(platform::FindDataFile("Readme.txt", Installed()), (std::vector<fs::path>{current, beside, data}));
}

TEST_F(DataFiles, TheDataFolderServesWhenNothingElseHoldsTheFile)
{
    const fs::path data = tree.Write("usr/share/lodestrel/Lodestrel.html", "<html>");
    tree.Write("work/Readme.txt", "another file");
    EXPECT_EQ(platform::FindDataFile("Lodestrel.html", Installed()), std::vector<fs::path>{data});
}

TEST_F(DataFiles, AFileThatIsNowhereGivesNothingAndAFolderOfThatNameIsNoFile)
{
    // A folder named like the file is not counted, and no other copy exists, so the list is empty.
    tree.MakeFolder("work/Readme.txt");
    EXPECT_TRUE(platform::FindDataFile("Readme.txt", Installed()).empty());
}

TEST_F(DataFiles, AFolderReachedTwiceGivesItsFileOnce)
{
    // Started from its own folder, a program's current directory and its own folder are one.
    const fs::path file = tree.Write("work/Readme.txt", "x");
    // The second path names the same folder through "..", yet only one entry is expected, so
    // duplicate folders are recognised even when spelled differently.
    const std::vector<fs::path> folders{tree.Root() / "work", tree.Root() / "work" / ".." / "work"};
    EXPECT_EQ(platform::FindDataFile("Readme.txt", folders), std::vector<fs::path>{file});
}

}  // namespace
