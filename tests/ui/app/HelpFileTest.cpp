// Finding and opening the help file: the current directory, then the
// program's data folders, then a copy in the temporary folder; a failure
// names the help file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

#include "engine/Messages.h"
#include "tests/platform/window/support/ScriptedPrompter.h"
#include "ui/app/HelpFile.h"

namespace {

using testing_support::Cp932;

class Help : public testing::Test {
protected:
    // Creates data, temp and work subfolders and makes work current. It then installs an opener
    // that records each path and answers NoApplication for any path in failing.
    Help()
    {
        QDir(folder.path()).mkpath(QStringLiteral("data"));
        QDir(folder.path()).mkpath(QStringLiteral("temp"));
        QDir(folder.path()).mkpath(QStringLiteral("work"));
        previous = QDir::currentPath();
        QDir::setCurrent(folder.filePath(QStringLiteral("work")));
        // The lambda uses opened and failing, which are declared after help. Both exist by the
        // time any test calls Open.
        help.SetOpener([this](std::string_view path) {
            opened.emplace_back(path);
            return failing.count(std::string(path)) ? platform::OpenResult::NoApplication : platform::OpenResult::Opened;
        });
    }
    ~Help() override { QDir::setCurrent(previous); }

    // Writes Lodestrel.html into the subfolder and returns its absolute path, the form the opener
    // receives. The result of open is not checked.
    std::string Put(const char* subfolder, const char* content)
    {
        const QString path = QDir(folder.filePath(QString::fromLatin1(subfolder))).filePath(QStringLiteral("Lodestrel.html"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return QFileInfo(path).absoluteFilePath().toStdString();
    }
    // The expected error text for a failure code: 2 when no help file is found, and 31 when no
    // viewer opens it, as the tests below use them.
    std::string Message(int code) const
    {
        return msg::FillIn(Cp932("表示ファイル<%s>が起動出来ませんでした。(%d)"), {"Lodestrel.html", std::to_string(code)});
    }

    QTemporaryDir folder;
    QString previous;
    // HelpFile gets one data folder and the temp folder for its copy. folder is declared earlier,
    // so its path is already valid here.
    HelpFile help{{folder.filePath(QStringLiteral("data")).toStdString()}, folder.filePath(QStringLiteral("temp"))};
    std::vector<std::string> opened;
    std::set<std::string> failing;  // paths the desktop cannot open
    testing_support::ScriptedPrompter prompter;
};

TEST_F(Help, TheCurrentDirectoryComesBeforeTheDataFolder)
{
    const std::string current = Put("work", "current");
    Put("data", "data");
    help.Open(prompter);
    EXPECT_EQ(opened, std::vector<std::string>{current});
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(Help, TheDataFolderServesWhenTheCurrentDirectoryHasNoHelp)
{
    const std::string data = Put("data", "data");
    help.Open(prompter);
    EXPECT_EQ(opened, std::vector<std::string>{data});
}

TEST_F(Help, ACopyInTheTemporaryFolderIsOpenedWhenTheOriginalsCannotBe)
{
    const std::string data = Put("data", "<html>help</html>");
    // Making the data file fail forces the fallback: the copy is written to temp and opened
    // second.
    failing.insert(data);
    help.Open(prompter);
    const std::string copy = QFileInfo(help.TemporaryCopy()).absoluteFilePath().toStdString();
    EXPECT_EQ(opened, (std::vector<std::string>{data, copy}));
    QFile file(help.TemporaryCopy());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<html>help</html>"));
    file.close();
    EXPECT_TRUE(prompter.messages.empty());
    // TemporaryCopy still gives the copy's path after RemoveTemporaryCopy has deleted the file.
    help.RemoveTemporaryCopy();
    EXPECT_FALSE(QFile::exists(help.TemporaryCopy()));
}

TEST_F(Help, NoHelpAnywhereIsReportedNamingTheHelpFile)
{
    help.Open(prompter);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, Message(2));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
}

TEST_F(Help, AHelpThatNoViewerOpensIsReportedNamingTheHelpFileNotItsCopy)
{
    const std::string current = Put("work", "x");
    failing.insert(current);
    // TemporaryCopy gives the copy's path before any copy exists, so the copy can be made to fail
    // as well. The current file and the copy are then both tried, and the message adds a line
    // about the missing viewer.
    failing.insert(QFileInfo(help.TemporaryCopy()).absoluteFilePath().toStdString());
    help.Open(prompter);
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              Message(31) + Cp932("\nファイルを表示するプログラムがありません。xdg-utils をインストールして下さい。"));
}

}  // namespace
