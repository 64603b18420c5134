// Where save dialogs start: a folder's parent, whether a folder can be
// written into, and the first writable folder or the home folder.
#include "platform/window/SaveFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(FolderOf, IsThePathBeforeItsLastSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data/in/source.csv", "/data/in"}, {"/source.csv", "/"}, {"source.csv", ""}, {"", ""},
        {"/data/\x83\x5C/a.csv", "/data/\x83\x5C"},  // ソ: a trail byte that is no separator
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(platform::FolderOf(path), folder) << path;
}

class WritableFolders : public testing::Test {
protected:
    std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }

    QTemporaryDir dir;
};

TEST_F(WritableFolders, AreExistingFoldersThatCanTakeANewFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(platform::IsWritableFolder(Path("folder")));
    EXPECT_FALSE(platform::IsWritableFolder(Path("file")));
    EXPECT_FALSE(platform::IsWritableFolder(Path("missing")));
    EXPECT_FALSE(platform::IsWritableFolder(""));
    // The superuser may write anywhere; for everyone else a read-only folder is not writable.
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("folder")),
                                          QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_FALSE(platform::IsWritableFolder(Path("folder")));
    }
}

TEST_F(WritableFolders, TheFirstWritableOneIsChosenElseTheHomeFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("home")));
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.filePath(QStringLiteral("home")).toUtf8());
    EXPECT_EQ(platform::WritableFolderOrHome({"", Path("missing"), Path("a")}), Path("a"));
    EXPECT_EQ(platform::WritableFolderOrHome({Path("missing"), ""}), Path("home"));
    qputenv("HOME", home);
}

}  // namespace
