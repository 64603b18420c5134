// The version block: the build puts it into every program file, and it is
// read back from the file; a file without it, or with parts of it missing,
// gives the fallback texts.
#include "platform/system/VersionBlock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempTree.h"

namespace {

using platform::ReadVersionBlock;

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A copy of this test program with every occurrence of from replaced by to (of the same length).
std::string PatchedCopy(const TempTree& tree, const std::string& from, const std::string& to)
{
    std::string bytes = ReadAll(platform::RunningProgramFile());
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return tree.Write("program-without-" + from, bytes);
}

TEST(VersionBlock, TheRunningProgramCarriesTheProjectsVersionAndTheMakersNotice)
{
    const platform::VersionTexts texts = ReadVersionBlock(platform::RunningProgramFile());
    EXPECT_EQ(texts.FileVersion, LODESTREL_PROJECT_VERSION);
    EXPECT_TRUE(texts.LegalCopyright.starts_with("Copyright (C) ")) << texts.LegalCopyright;
    EXPECT_NE(texts.LegalCopyright, platform::BuiltInCopyright);
}

TEST(VersionBlock, VersionTextNamesTheProgramItsVersionAndTheNotice)
{
    const platform::VersionTexts texts = ReadVersionBlock(platform::RunningProgramFile());
    EXPECT_EQ(platform::VersionText("lodestrel"),
              "lodestrel " LODESTREL_PROJECT_VERSION "\n" + texts.LegalCopyright + "\n");
}

TEST(VersionBlock, FilesWithoutABlockOrWithPartsMissingGiveTheFallbacks)
{
    TempTree tree;
    const struct {
        const char* name;
        std::string file;
        std::string version;
        std::string copyright;
    } cases[] = {
        {"no such file", tree.Path("missing"), "Not Install", "Copyright (C) Orvik"},
        {"not a program file", tree.Write("text.txt", std::string_view("FileVersion\0" "9.9\0", 16)), "Not Install", "Copyright (C) Orvik"},
        {"a program without the block", PatchedCopy(tree, ".lodestrel.version", ".lodestrel.vXrsion"), "Not Install",
         "Copyright (C) Orvik"},
        {"a block without a version", PatchedCopy(tree, "FileVersion", "FileVXrsion"), "Not Install",
         "Copyright (C) Orvik"},
        {"a block without a notice", PatchedCopy(tree, "LegalCopyright", "LegalCopyrXght"), LODESTREL_PROJECT_VERSION,
         "Copyright (C) Orvik"},
    };
    for (const auto& c : cases) {
        const platform::VersionTexts texts = ReadVersionBlock(c.file);
        EXPECT_EQ(texts.FileVersion, c.version) << c.name;
        EXPECT_EQ(texts.LegalCopyright, c.copyright) << c.name;
    }
}

}  // namespace
