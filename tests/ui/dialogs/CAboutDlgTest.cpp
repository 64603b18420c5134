// The About box: its version texts from the program file's version block,
// its report from the system's facts (a fake one, and once the real machine),
// and its Readme and home page buttons.
#include "ui/dialogs/CAboutDlg.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeSystemFacts.h"
#include "platform/system/LinuxSystemFacts.h"
#include "platform/window/ControlText.h"
#include "tests/platform/window/support/ScriptedPrompter.h"

namespace {

using testing_support::Cp932;

// Open builds a new dialog over the given facts and installs a document opener that records each
// path and returns openResult. The lambda reads openResult when it is called, so a test can set it
// at any point before the click.
class AboutBox : public testing::Test {
protected:
    CAboutDlg& Open(platform::SystemFacts& facts)
    {
        m_dialog = std::make_unique<CAboutDlg>(facts);
        m_dialog->SetDocumentOpener([this](std::string_view path) {
            opened.emplace_back(path);
            return openResult;
        });
        return *m_dialog;
    }
    CAboutDlg& Dialog() { return *m_dialog; }
    // Falls back to "?" when the control has no text value, so a missing text is not mistaken for
    // an empty one.
    std::string Text(int id) const { return platform::ControlText(*m_dialog->Item(id)).value_or("?"); }
    // The report as the box shows it, one entry per line.
    QStringList ReportLines() const
    {
        // The box separates lines with LF, while BuildReport joins them with CR LF; the report
        // test checks both forms.
        return m_dialog->ItemAs<QPlainTextEdit>(1036)->toPlainText().split(QLatin1Char('\n'));
    }
    void Click(int id) { m_dialog->ItemAs<QAbstractButton>(id)->click(); }

    testing_support::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped{prompter};
    FakeSystemFacts facts;
    std::vector<std::string> opened;
    platform::OpenResult openResult = platform::OpenResult::Opened;

private:
    // Held by unique_ptr so that each Open replaces the earlier dialog, which is destroyed at that
    // point.
    std::unique_ptr<CAboutDlg> m_dialog;
};

TEST_F(AboutBox, ShowsTheVersionAndNoticeOfTheProgramFilesVersionBlock)
{
    Open(facts).Create();
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Lodestrelのﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(Text(1056), LODESTREL_PROJECT_VERSION);
    // The notice must match the running program's own version block and differ from
    // BuiltInCopyright, which shows the block really was read.
    const platform::VersionTexts own = platform::ReadVersionBlock(platform::RunningProgramFile());
    EXPECT_EQ(Text(1058), own.LegalCopyright);
    EXPECT_NE(Text(1058), platform::BuiltInCopyright);
}

TEST_F(AboutBox, AProgramFileWithoutAVersionBlockShowsNotInstallAndTheBuiltInNotice)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("program")));
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    Open(facts);
    // A small shell script has no version block. SetProgramFile comes before Create, so Create
    // reads this file and falls back to "Not Install" and the built-in notice.
    Dialog().SetProgramFile(file.fileName().toStdString());
    Dialog().Create();
    EXPECT_EQ(Text(1056), "Not Install");
    EXPECT_EQ(Text(1058), "Copyright (C) Orvik");
}

// facts changes the default fake before the box opens. lines holds the expected text in UTF-8,
// which is converted to code page 932 to check BuildReport.
struct ReportCase {
    const char* name;
    std::function<void(FakeSystemFacts&)> facts;
    std::vector<const char*> lines;  // UTF-8, as shown
};

void PrintTo(const ReportCase& reportCase, std::ostream* out)
{
    *out << reportCase.name;
}

class AboutReport : public AboutBox, public testing::WithParamInterface<ReportCase> {};

TEST_P(AboutReport, ShowsOneLinePerFactInTheBoxsFormats)
{
    // The case's changes are applied before Open so the dialog reads them when it is created.
    GetParam().facts(facts);
    Open(facts).Create();
    QStringList expected;
    std::string bytes;
    for (const char* line : GetParam().lines) {
        expected.append(QString::fromUtf8(line));
        // The separator goes only between lines, so no CR LF follows the last. For example, lines
        // "a" and "b" give "a\r\nb".
        bytes += (bytes.empty() ? "" : "\r\n") + Cp932(line);
    }
    EXPECT_EQ(ReportLines(), expected);
    // The report itself: CR LF between the lines, none after the last.
    EXPECT_EQ(CSysInfo(facts).BuildReport(), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Facts, AboutReport,
    testing::Values(
        ReportCase{"EverythingKnown", [](FakeSystemFacts&) {},
                   {" Computer Name: build-host", " User Name: hanako",
                    " Debian GNU/Linux 12 (bookworm) Linux 6.1.0-18-amd64 x86_64", " Firefox ESR",
                    " 物理メモリ : 2097.2 MB    空きメモリ : 1024.0 MB", " ドライブ /home の空きDisk容量 : 5.00 GB"}},
        ReportCase{"NothingKnown",
                   [](FakeSystemFacts& f) {
                       // Every optional fact is cleared. The expected lines show each fallback: an
                       // error text for each name, a bare space when neither OS nor kernel is
                       // known, UNDEFINE for the browser, "?" for both memory figures, and drive
                       // "?" with 0.00 GB.
                       f = FakeSystemFacts{};
                       f.computerName = f.userName = f.osName = f.kernel = f.webBrowser = std::nullopt;
                       f.memory = std::nullopt;
                       f.diskFree = std::nullopt;
                   },
                   {" Computer Name: Error: Cannot recognize computer name.",
                    " User Name: Error: Cannot recognize user name.", " ", " UNDEFINE",
                    " 物理メモリ : ? MB    空きメモリ : ? MB", " ドライブ ? の空きDisk容量 : 0.00 GB"}},
        ReportCase{"OnlyTheKernelKnown",
                   [](FakeSystemFacts& f) { f.osName = std::nullopt; },
                   {" Computer Name: build-host", " User Name: hanako", " Linux 6.1.0-18-amd64 x86_64",
                    " Firefox ESR", " 物理メモリ : 2097.2 MB    空きメモリ : 1024.0 MB",
                    " ドライブ /home の空きDisk容量 : 5.00 GB"}},
        ReportCase{"OnlyTheDistributionKnown",
                   [](FakeSystemFacts& f) { f.kernel = std::nullopt; },
                   {" Computer Name: build-host", " User Name: hanako", " Debian GNU/Linux 12 (bookworm)",
                    " Firefox ESR", " 物理メモリ : 2097.2 MB    空きメモリ : 1024.0 MB",
                    " ドライブ /home の空きDisk容量 : 5.00 GB"}},
        // 32-bit counts would have wrapped these to small, wrong figures.
        ReportCase{"FiguresBeyondFourGigabytes",
                   [](FakeSystemFacts& f) {
                       // Both values are past 2^32 (4294967296). Memory shows bytes divided by
                       // 1024000: 68719476736 gives 67108.9 and 5000000000 gives 4882.8. Disk
                       // shows bytes divided by 2^30, so 1536 << 30 gives 1536.00 GB.
                       f.memory = platform::MemoryFigures{68719476736ull, 5000000000ull};
                       f.diskFree = platform::DiskSpace{"/", 1536ull << 30};
                   },
                   {" Computer Name: build-host", " User Name: hanako",
                    " Debian GNU/Linux 12 (bookworm) Linux 6.1.0-18-amd64 x86_64", " Firefox ESR",
                    " 物理メモリ : 67108.9 MB    空きメモリ : 4882.8 MB", " ドライブ / の空きDisk容量 : 1536.00 GB"}},
        ReportCase{"JapaneseNamesAndACharacterWithoutACodePage932Form",
                   [](FakeSystemFacts& f) {
                       f.computerName = "開発機";
                       f.userName = "山田";
                       // This character has no code page 932 form, so both the box and the report
                       // show "?" in its place.
                       f.webBrowser = "\xF0\x9F\xA6\x8A Browser";  // a fox emoji
                       // Zero bytes free still shows the drive's path, Japanese name included,
                       // with 0.00 GB.
                       f.diskFree = platform::DiskSpace{"/media/データ", 0};
                   },
                   {" Computer Name: 開発機", " User Name: 山田",
                    " Debian GNU/Linux 12 (bookworm) Linux 6.1.0-18-amd64 x86_64", " ? Browser",
                    " 物理メモリ : 2097.2 MB    空きメモリ : 1024.0 MB",
                    " ドライブ /media/データ の空きDisk容量 : 0.00 GB"}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

TEST_F(AboutBox, OnTheRealMachineEveryLineOfTheReportIsFilled)
{
    platform::LinuxSystemFacts real;
    Open(real).Create();
    const QStringList lines = ReportLines();
    // Depends on the host: it must give exactly six lines, each starting with a space and none
    // blank. The names must be resolved, the third line must mention Linux, and the memory and
    // drive figures must be known.
    ASSERT_EQ(lines.size(), 6) << lines.join(QLatin1Char('|')).toStdString();
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(QLatin1Char(' '))) << line.toStdString();
        EXPECT_FALSE(line.trimmed().isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_FALSE(lines[0].contains(QStringLiteral("Error"))) << lines[0].toStdString();
    EXPECT_FALSE(lines[1].contains(QStringLiteral("Error"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("Linux"))) << lines[2].toStdString();
    EXPECT_FALSE(lines[4].contains(QLatin1Char('?'))) << lines[4].toStdString();
    EXPECT_FALSE(lines[5].contains(QStringLiteral("ドライブ ? "))) << lines[5].toStdString();
}

// Makes a temporary folder the current directory, so the Readme lookup sees only what the test
// puts there. The destructor restores the earlier directory.
class AboutReadme : public AboutBox {
protected:
    AboutReadme()
    {
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    ~AboutReadme() override { QDir::setCurrent(previous); }

    QTemporaryDir folder;
    QString previous;
};

TEST_F(AboutReadme, TheReadmeButtonOpensTheReadmeOfTheCurrentDirectory)
{
    QFile readme(folder.filePath(QStringLiteral("Readme.txt")));
    readme.open(QIODevice::WriteOnly);
    readme.close();
    Open(facts).Create();
    Click(105);
    // The opener receives the absolute path, no message is shown, and the box stays open.
    EXPECT_EQ(opened, std::vector<std::string>{QFileInfo(readme).absoluteFilePath().toStdString()});
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(Dialog().isVisible());
}

TEST_F(AboutReadme, WithoutAReadmeAnywhereTheMessageNamesItAndNothingIsOpened)
{
    Open(facts).Create();
    Click(105);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(prompter.messages.size(), 1u);
    // With no Readme found, the message names the bare file name and the opener is never called.
    EXPECT_EQ(prompter.messages[0].text, Cp932("表示ファイル<Readme.txt>が起動出来ませんでした。(2)"));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(Dialog().isVisible());
}

TEST_F(AboutReadme, AReadmeThatCannotBeOpenedIsReportedAndTheBoxStaysOpen)
{
    QFile readme(folder.filePath(QStringLiteral("Readme.txt")));
    readme.open(QIODevice::WriteOnly);
    readme.close();
    // The file exists but the opener reports NoApplication. The message then carries the absolute
    // path and a second line saying what to install.
    openResult = platform::OpenResult::NoApplication;
    Open(facts).Create();
    Click(105);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              Cp932(("表示ファイル<" + QFileInfo(readme).absoluteFilePath().toStdString() +
                     ">が起動出来ませんでした。(31)\n"
                     "ファイルを表示するプログラムがありません。xdg-utils をインストールして下さい。")
                        .c_str()));
    EXPECT_EQ(prompter.messages[0].icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(Dialog().isVisible());
}

// Three rounds. With no home page and no help opener, button 104 is disabled. With no home page
// but a help opener, a click calls help once and opens no document. With an address, the click
// opens it and the help count stays at 1. done(1) closes each box before the next Open replaces
// it.
TEST_F(AboutBox, TheHomePageButtonOpensTheMakersAddressElseTheHelpPage)
{
    int helpOpened = 0;
    Open(facts);
    Dialog().SetHomePage("");
    Dialog().Create();
    EXPECT_FALSE(Dialog().IsItemEnabled(104));
    Dialog().done(1);

    Open(facts);
    Dialog().SetHomePage("");
    Dialog().SetHelpOpener([&helpOpened] { ++helpOpened; });
    Dialog().Create();
    EXPECT_TRUE(Dialog().IsItemEnabled(104));
    Click(104);
    EXPECT_EQ(helpOpened, 1);
    EXPECT_TRUE(opened.empty());
    Dialog().done(1);

    Open(facts);
    Dialog().SetHomePage("https://example.invalid/lodestrel/");
    Dialog().SetHelpOpener([&helpOpened] { ++helpOpened; });
    Dialog().Create();
    EXPECT_TRUE(Dialog().IsItemEnabled(104));
    Click(104);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/lodestrel/"});
    EXPECT_EQ(helpOpened, 1);
}

// The report's six lines are whole in its box: none wraps, nothing scrolls.
TEST_F(AboutBox, TheReportFitsItsBoxWithoutScrolling)
{
    platform::LinuxSystemFacts real;
    // Runs once with the fake facts and once with the real machine's, since either set of lines
    // must fit.
    for (platform::SystemFacts* shown : std::initializer_list<platform::SystemFacts*>{&facts, &real}) {
        Open(*shown).Create();
        auto* report = Dialog().ItemAs<QPlainTextEdit>(1036);
        const QTextDocument& document = *report->document();
        ASSERT_EQ(document.blockCount(), 6);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
        // A vertical scroll bar maximum of 0 means the whole report fits without scrolling.
        EXPECT_EQ(report->verticalScrollBar()->maximum(), 0);
        Dialog().done(1);
    }
}

TEST_F(AboutBox, OkClosesTheBox)
{
    Open(facts).Create();
    // Item 1 closes the box and makes 1 its result.
    Click(1);
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(Dialog().result(), 1);
}

}  // namespace
