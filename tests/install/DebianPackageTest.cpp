// The Debian package built by cpack: its control fields and dependencies, its
// files, its copyright file and changelog, what lintian says of it, and the
// programs of a copy unpacked into a temporary folder (the package is never
// installed on the machine).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "TempTree.h"
#include "tests/install/Installed.h"

namespace {

using namespace installed;

// Returns the first ".deb" in the package folder in the iterator's order, or an empty path when
// there is none, which makes the tests below fail on its name or on dpkg-deb.
fs::path Package()
{
    for (const fs::directory_entry& entry : fs::directory_iterator(LODESTREL_PACKAGE_DIR))
        if (entry.path().extension() == ".deb")
            return entry.path();
    return {};
}

// dpkg-deb --info indents each control field by one space; returns the rest of the first line of
// the field, skipping the space, name, colon and space, so "Package" drops 7 + 3 = 10 characters,
// and continuation lines are not joined.
std::string Field(const std::string& control, const std::string& name)
{
    std::istringstream in(control);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(" " + name + ": "))
            return line.substr(name.size() + 3);
    return {};
}

// The names of a Depends field, without versions.
std::set<std::string> PackageNames(const std::string& depends)
{
    std::set<std::string> names;
    std::istringstream in(depends);
    std::string item;
    while (std::getline(in, item, ',')) {
        // Items are split at commas; leading spaces are skipped and the name ends at the first
        // space or "(", so " libc6 (>= 2.34)" gives "libc6", and an alternative "a | b" gives only
        // "a".
        const std::size_t start = item.find_first_not_of(' ');
        const std::size_t end = item.find_first_of(" (", start);
        // When neither a space nor "(" follows, end is npos and the rest of the item is taken.
        names.insert(item.substr(start, end - start));
    }
    return names;
}

TEST(DebianPackage, IsNamedAfterTheProgramItsVersionAndTheMachine)
{
    // dpkg prints the architecture followed by a newline; only the first line is put into the
    // expected name.
    const clitest::CliResult architecture = RunCommand({"dpkg", "--print-architecture"});
    ASSERT_EQ(architecture.status, 0);
    EXPECT_EQ(Package().filename().string(),
              "lodestrel_" LODESTREL_DEBIAN_VERSION "_" + architecture.out.substr(0, architecture.out.find('\n')) + ".deb");
}

TEST(DebianPackage, ItsControlFieldsDescribeItAndNameEverySharedLibraryAndTheFonts)
{
    const clitest::CliResult info = RunCommand({"dpkg-deb", "--info", Package().string()});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(Field(info.out, "Package"), "lodestrel");
    EXPECT_EQ(Field(info.out, "Version"), LODESTREL_DEBIAN_VERSION);
    EXPECT_EQ(Field(info.out, "Section"), "utils");
    EXPECT_FALSE(Field(info.out, "Maintainer").empty());
    EXPECT_TRUE(Field(info.out, "Description").starts_with("extract the records of Japanese text files"));
    // From dpkg-shlibdeps: the libraries the two programs are linked with.
    const std::set<std::string> depends = PackageNames(Field(info.out, "Depends"));
    // Each listed name must be present; extra names in Depends are allowed.
    for (const char* package : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                                "libsqlite3-0", "libx11-6", "libxext6", "libvectorscan5", "fonts-ipafont-gothic",
                                "xdg-utils"})
        EXPECT_TRUE(depends.count(package)) << package << " in " << Field(info.out, "Depends");
    EXPECT_EQ(Field(info.out, "Recommends"), "qt6-translations-l10n");
}

TEST(DebianPackage, HoldsTheInstalledTreeBelowUsrOwnedByRoot)
{
    const clitest::CliResult contents = RunCommand({"dpkg-deb", "--contents", Package().string()});
    ASSERT_EQ(contents.status, 0) << contents.err;
    std::set<std::string> files;
    std::istringstream in(contents.out);
    std::string line;
    while (std::getline(in, line)) {
        // Every entry of the listing must show root/root as its owner, directories included.
        EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
        // The path is the last space-separated word of the line; directories end with "/" and are
        // not counted as files.
        const std::string path = line.substr(line.rfind(' ') + 1);
        if (!path.ends_with("/"))
            files.insert(path);
    }
    for (const char* file : {"./usr/bin/lodestrel", "./usr/bin/lodestrel-cli", "./usr/share/lodestrel/Lodestrel.html",
                             "./usr/share/lodestrel/Readme.txt", "./usr/share/man/man1/lodestrel.1.gz",
                             "./usr/share/man/man1/lodestrel-cli.1.gz",
                             "./usr/share/icons/hicolor/256x256/apps/lodestrel.png",
                             "./usr/share/icons/hicolor/scalable/apps/lodestrel.svg",
                             "./usr/share/doc/lodestrel/copyright", "./usr/share/doc/lodestrel/changelog.Debian.gz",
                             "./usr/share/lintian/overrides/lodestrel",
                             "./usr/share/locale/ja/LC_MESSAGES/lodestrel-cli.mo"})
        EXPECT_TRUE(files.count(file)) << file;
    EXPECT_TRUE(files.count("./usr/share/applications/" + AppId() + ".desktop"));
    EXPECT_TRUE(files.count("./usr/share/metainfo/" + AppId() + ".metainfo.xml"));
    // The twelve files listed and the two named after AppId make fourteen, so the exact count also
    // fixes how many other files the package may carry.
    EXPECT_EQ(files.size(), 19u);
}

TEST(DebianPackage, CarriesAMachineReadableCopyrightFileAndTheChangelogOfItsVersion)
{
    TempTree tree;
    // dpkg -x unpacks the package into the temporary tree without installing it.
    const clitest::CliResult unpacked = RunCommand({"dpkg", "-x", Package().string(), tree.Path("root")});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    const std::string copyright = TempTree::Read(tree.Path("root/usr/share/doc/lodestrel/copyright"));
    EXPECT_TRUE(copyright.starts_with("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        << copyright;
    // Each field is searched with its surrounding newlines so it must begin a line, and "Files: *"
    // must follow a blank line, which starts a new paragraph.
    for (const char* field : {"\nUpstream-Name: Lodestrel\n", "\n\nFiles: *\n", "\nCopyright: ", "\nLicense: "})
        EXPECT_NE(copyright.find(field), std::string::npos) << field;
    const clitest::CliResult changelog
        = RunCommand({"gzip", "-dc", tree.Path("root/usr/share/doc/lodestrel/changelog.Debian.gz")});
    ASSERT_EQ(changelog.status, 0) << changelog.err;
    // The first changelog line must name the package and give this build's version in parentheses.
    EXPECT_TRUE(changelog.out.starts_with("lodestrel (" LODESTREL_DEBIAN_VERSION ") ")) << changelog.out;
}

// lintian, the check Debian's archive runs on every package; its overrides
// file in the package says why a tag does not apply.
TEST(DebianPackage, LintianFindsNoErrorAndNoWarning)
{
    const clitest::CliResult lintian = RunCommand({"lintian", "--fail-on", "error,warning", Package().string()});
    // An exit status of 127 is taken to mean lintian could not be started rather than that it
    // found problems.
    ASSERT_NE(lintian.status, 127) << "lintian is missing: run scripts/install-deps";
    // Besides the exit status, each output line is checked so any error or warning tag is shown on
    // its own.
    EXPECT_EQ(lintian.status, 0) << lintian.out << lintian.err;
    std::istringstream out(lintian.out);
    for (std::string line; std::getline(out, line);)
        EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
}

TEST(DebianPackage, AnUnpackedCopyRunsAnExtraction)
{
    TempTree tree;
    const clitest::CliResult unpacked = RunCommand({"dpkg", "-x", Package().string(), tree.Path("root")});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    const std::string cli = tree.Path("root/usr/bin/lodestrel-cli");

    const clitest::CliResult version = RunCommand({cli, "--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    // From the version block, which stripping the program must keep.
    EXPECT_TRUE(version.out.starts_with("lodestrel-cli " LODESTREL_VERSION "\n")) << version.out;

    // 東京 and 大阪 in code page 932.
    tree.Write("source.csv", "1,\x93\x8C\x8B\x9E\r\n2,\x91\xE5\x8D\xE3\r\n3,\x93\x8C\x8B\x9E\x93\x73\r\n");
    // Runs in the tree's folder so the relative source and result names resolve there; records 1
    // and 3 contain the condition and record 2 does not.
    const clitest::CliResult run = RunCommand({cli, "-e", "東京", "-o", "hits.csv", "source.csv"}, {}, tree.Path(""));
    EXPECT_EQ(run.status, 0) << run.err;
    // The hits must come out byte for byte as they stand in the source, each ending in CR LF.
    EXPECT_EQ(TempTree::Read(tree.Path("hits.csv")), "1,\x93\x8C\x8B\x9E\r\n3,\x93\x8C\x8B\x9E\x93\x73\r\n");
}

}  // namespace
