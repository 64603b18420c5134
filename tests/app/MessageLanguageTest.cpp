// End-to-end: the command line speaks one language, Japanese in a Japanese
// locale and English in any other, for its own messages, the engine's, --help
// and the summary; the result's bytes are the same in both. In-process: the
// Japanese of every engine message is the window's own code page 932 text,
// and the progress line speaks the same language.

#include <libintl.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "app/lodestrel-cli/MessageLanguage.h"
#include "app/lodestrel-cli/StatusLine.h"
#include "app/lodestrel-cli/TerminalProgress.h"
#include "engine/MessagesInEnglish.h"
#include "platform/text/Convert.h"
#include "platform/text/MessageWords.h"
#include "tests/app/CliTest.h"

namespace clitest {
namespace {

// Each list is the environment handed to Run. Only LANG is set, so the language follows from that
// one variable.
const std::vector<std::string> Japanese{"LANG=ja_JP.UTF-8"};
const std::vector<std::string> English{"LANG=en_US.UTF-8"};

// Returns true for empty text and false at the first byte of 0x80 or above. Every input is ASCII,
// so such a byte can only come from translated message text.
bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

enum class Stream { Output, Error };

struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    Stream stream;         // where the message goes
    const char* english;   // a part of the message in English
    const char* japanese;  // the same part in Japanese
};

// Every file and argument is ASCII, so that any other byte in English is a
// message's Japanese.
class MessagesInBothLanguages : public CliTest, public ::testing::WithParamInterface<MessageCase> {
protected:
    // The two ASCII records have two fields each, which the OutputFieldBeyondTheFields case needs
    // when it asks for field 3.
    void SetUp() override
    {
        CliTest::SetUp();
        WriteBytes("s.csv", "1,abc\r\n2,xyz\r\n");
    }

    // Picks the stream the case names. The summary goes to standard error when hits take standard
    // output, and to standard output when -o names a file.
    const std::string& Shown(const CliResult& result) const
    {
        return GetParam().stream == Stream::Output ? result.out : result.err;
    }
};

// The English run must show the English part and no byte of 0x80 or above on either stream. The
// Japanese run must show the Japanese part, lack the English one, and carry at least one such
// byte. The exit status must not depend on the language.
TEST_P(MessagesInBothLanguages, AreEnglishOutsideAJapaneseLocaleAndJapaneseInIt)
{
    const MessageCase& c = GetParam();
    const CliResult english = Run(c.args, English);
    EXPECT_NE(Shown(english).find(c.english), std::string::npos) << Shown(english);
    EXPECT_TRUE(IsAscii(english.out + english.err)) << english.out << english.err;

    const CliResult japanese = Run(c.args, Japanese);
    EXPECT_NE(Shown(japanese).find(c.japanese), std::string::npos) << Shown(japanese);
    EXPECT_EQ(Shown(japanese).find(c.english), std::string::npos) << Shown(japanese);
    EXPECT_FALSE(IsAscii(Shown(japanese))) << Shown(japanese);
    EXPECT_EQ(japanese.status, english.status);
}

// In ResultNotCreated the system's reason text, "No such file or directory", stays English in both
// languages, so only the words around it are checked.
INSTANTIATE_TEST_SUITE_P(
    Cli, MessagesInBothLanguages,
    ::testing::Values(
        MessageCase{"Summary", {"-e", "abc", "-o", "out.txt", "s.csv"}, Stream::Output,
                    "Files searched: 1\n Records written: 1 (to out.txt)\n Records skipped: 0\n",
                    "1 ファイルのロデストレルが終了しました。\n 1 件のデータをout.txtに出力しました。\n"
                    " 0 件のデータをスキップしました。\n"},
        MessageCase{"SummaryOfHitsOnStandardOutput", {"-e", "abc", "s.csv"}, Stream::Error,
                    "Records written: 1 (to standard output)", "1 件のデータを標準出力に出力しました。"},
        MessageCase{"Help", {"--help"}, Stream::Output, "Usage: lodestrel-cli [OPTION]... SOURCE-FILE\n",
                    "使い方: lodestrel-cli [オプション]... SOURCE-FILE\n"},
        MessageCase{"HelpExitStatuses", {"--help"}, Stream::Output, "\nExit status:\n  0    the run completed",
                    "\n終了ステータス:\n  0    抽出が完了し"},
        MessageCase{"UnknownOption", {"--bogus", "s.csv"}, Stream::Error,
                    "lodestrel-cli: unknown option '--bogus'\nTry 'lodestrel-cli --help' for more information.\n",
                    "lodestrel-cli: 不明なオプション「--bogus」\n詳しくは 'lodestrel-cli --help' を実行して下さい。\n"},
        MessageCase{"BadArgument", {"--kind", "xml", "-e", "a", "s.csv"}, Stream::Error,
                    "invalid argument 'xml' for '--kind' (valid: 'auto', 'csv'",
                    "「--kind」の引数「xml」は無効です (有効な値: 'auto', 'csv'"},
        MessageCase{"SourceAndDirectory", {"-e", "a", "--dir", ".", "s.csv"}, Stream::Error,
                    "give either a SOURCE-FILE or --dir, not both",
                    "SOURCE-FILE と --dir はどちらか一方だけを指定して下さい"},
        MessageCase{"GroupedAndAllConditions", {"--by-condition", "--all-conditions", "-e", "a", "s.csv"},
                    Stream::Error, "--by-condition and --all-conditions cannot be used together",
                    "--by-condition と --all-conditions は同時に使えません"},
        MessageCase{"NoCondition", {"-o", "out.txt", "s.csv"}, Stream::Error, "no condition given (-e or -c)",
                    "条件が指定されていません (-e または -c)"},
        MessageCase{"ResultIsSource", {"-e", "a", "-o", "s.csv", "s.csv"}, Stream::Error,
                    "the result file (-o s.csv) is the source file",
                    "抽出結果ファイル (-o s.csv) は元データファイルです"},
        MessageCase{"MissingSource", {"-e", "a", "-o", "out.txt", "missing.csv"}, Stream::Error,
                    "missing.csv does not exist. Please check the name.",
                    "missing.csvは存在しません。再確認して下さい。"},
        MessageCase{"ResultNotCreated", {"-e", "a", "-o", "nofolder/out.txt", "s.csv"}, Stream::Error,
                    "Cannot open the file nofolder/out.txt (No such file or directory).",
                    "nofolder/out.txt ファイルがオープン出来ません。(No such file or directory)"},
        MessageCase{"SourceNotARegularFile", {"-e", "a", "-o", "out.txt", "."}, Stream::Error,
                    "the source file '.' is a directory, not a regular file",
                    "元データファイル「.」はディレクトリで、通常のファイルではありません"},
        MessageCase{"NothingToSave", {"--save-conditions", "c.txt"}, Stream::Error,
                    "There is no search string to write.", "出力する検索文字が１件も有りません。"},
        MessageCase{"OutputFieldBeyondTheFields", {"-e", "a", "--output", "field", "--field", "3", "-o", "out.txt", "s.csv"},
                    Stream::Error, "the output field (--field 3) is beyond the 2 fields of s.csv",
                    "抽出位置 (--field 3) が s.csv の項目数 2 を超えています"}),
    CaseName());

// The environment holds variable assignments for the run, and japanese tells which of the two
// message forms must appear.
struct LocaleCase {
    const char* name;
    std::vector<std::string> environment;
    bool japanese;
};

class LocaleEnvironments : public CliTest, public ::testing::WithParamInterface<LocaleCase> {};

// gettext's order: LC_ALL, then LC_MESSAGES, then LANG name the locale; a
// LANGUAGE list comes first unless that locale is C. Only C and C.UTF-8 are
// installed here, so a Japanese name counts even where its locale is missing.
TEST_P(LocaleEnvironments, ChooseTheLanguageAsGettextDoes)
{
    // An unknown option alone fails with status 2 without touching any file. Its message is enough
    // to tell which language was chosen.
    const CliResult result = Run({"--bogus"}, GetParam().environment);
    EXPECT_EQ(result.status, 2);
    const bool japanese = result.err.find("不明なオプション「--bogus」") != std::string::npos;
    const bool english = result.err.find("unknown option '--bogus'") != std::string::npos;
    // Exactly one of the two forms must appear: never both, never neither.
    EXPECT_EQ(japanese, GetParam().japanese) << result.err;
    EXPECT_EQ(english, !GetParam().japanese) << result.err;
}

// ja_JP.eucJP still gives Japanese, so the choice rests on the locale's language and not on its
// charset. LANGUAGE=fr:ja falls through fr to ja. An empty LANG gives English.
INSTANTIATE_TEST_SUITE_P(
    Cli, LocaleEnvironments,
    ::testing::Values(LocaleCase{"JapaneseLang", {"LANG=ja_JP.UTF-8"}, true},
                      LocaleCase{"JapaneseLangInEucJp", {"LANG=ja_JP.eucJP"}, true},
                      LocaleCase{"JapaneseMessagesCategory", {"LANG=C", "LC_MESSAGES=ja_JP.UTF-8"}, true},
                      LocaleCase{"JapaneseLcAll", {"LANG=en_US.UTF-8", "LC_ALL=ja_JP.UTF-8"}, true},
                      LocaleCase{"LcAllCOverJapaneseLang", {"LANG=ja_JP.UTF-8", "LC_ALL=C"}, false},
                      LocaleCase{"EnglishMessagesOverJapaneseLang", {"LANG=ja_JP.UTF-8", "LC_MESSAGES=en_US.UTF-8"},
                                 false},
                      LocaleCase{"LanguageListInAUtf8Locale", {"LANG=C.UTF-8", "LANGUAGE=ja"}, true},
                      LocaleCase{"LanguageListIgnoredInTheCLocale", {"LANG=C", "LANGUAGE=ja"}, false},
                      LocaleCase{"LanguageListOverJapaneseLang", {"LANG=ja_JP.UTF-8", "LANGUAGE=en"}, false},
                      LocaleCase{"LanguageListFallsThroughToJapanese", {"LANG=en_US.UTF-8", "LANGUAGE=fr:ja"}, true},
                      LocaleCase{"EnglishLang", {"LANG=en_US.UTF-8"}, false},
                      LocaleCase{"CLang", {"LANG=C"}, false},
                      LocaleCase{"NoLocaleAtAll", {"LANG="}, false}),
    CaseName());

TEST_F(CliTest, TheResultsBytesAreTheSameInBothLanguages)
{
    WriteText("s.csv", "1,東京,港区\r\n2,大阪,北区\r\n3,東京,北区\r\n");
    const std::vector<std::string> args{"-e", "東京", "--exclude", "*港区", "s.csv"};
    std::vector<std::string> toFile = args;
    // The -o pair goes at the front, so index 1 holds the file name and the next assignment swaps
    // it for the English run.
    toFile.insert(toFile.begin(), {"-o", "ja.txt"});
    EXPECT_EQ(Run(toFile, Japanese).status, 0);
    toFile[1] = "en.txt";
    EXPECT_EQ(Run(toFile, English).status, 0);
    EXPECT_EQ(Read("ja.txt"), CrLfLines({"3,東京,北区"}));
    EXPECT_EQ(Read("en.txt"), Read("ja.txt"));

    // Without -o the hits go to standard output, and those bytes must match across languages. Only
    // standard error, which holds the summary, differs.
    const CliResult japanese = Run(args, Japanese);
    const CliResult english = Run(args, English);
    EXPECT_EQ(japanese.out, CrLfLines({"3,東京,北区"}));
    EXPECT_EQ(english.out, japanese.out);
    EXPECT_NE(japanese.err, english.err);  // the summary, in each language
}

// The catalogue of the build, opened in this process as the program opens
// it; the other tests of the process find the messages untranslated again.
class BuildCatalogue : public ::testing::Test {
protected:
    // LC_ALL is set to C.UTF-8 and not to C, because in the C locale the LANGUAGE list is ignored.
    // LANGUAGE then picks the catalogue's language.
    static void Open(const char* language)
    {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::setenv("LANGUAGE", language, 1);
        OpenMessageCatalog(LODESTREL_BUILD_LOCALE_DIR);
    }

    // Clears both variables, puts LC_MESSAGES back to C and removes the translation given to the
    // platform layer.
    void TearDown() override
    {
        ::unsetenv("LC_ALL");
        ::unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, "C");
        platform::UseMessageTranslation(nullptr);
    }
};

// The window tells the engine's messages in code page 932; the Japanese
// command line says the very same words.
TEST_F(BuildCatalogue, TheJapaneseOfEveryEngineMessageIsItsCodePage932Text)
{
    Open("ja");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(msg::EnglishForms().empty());
    for (const msg::EnglishForm& form : msg::EnglishForms()) {
        EXPECT_TRUE(IsAscii(form.english)) << form.english;
        // The catalogue's Japanese, which dgettext returns in UTF-8, must equal the message's code
        // page 932 text converted to UTF-8.
        EXPECT_EQ(::dgettext(MessageDomain, form.english), cp932::ToUtf8Lossy(form.cp932)) << form.english;
        // In Japanese, EngineWords gives back the code page 932 text unchanged.
        EXPECT_EQ(EngineWords(form.cp932), form.cp932) << form.english;
    }
}

TEST_F(BuildCatalogue, InEnglishEveryEngineMessageIsItsEnglishForm)
{
    // In English each code page 932 text maps to its English form, and text that is no known
    // message comes back as it was.
    Open("en");
    for (const msg::EnglishForm& form : msg::EnglishForms())
        EXPECT_EQ(EngineWords(form.cp932), form.english);
    EXPECT_EQ(EngineWords("not a message"), "not a message");
}

TEST_F(BuildCatalogue, TheProgressLineSpeaksJapaneseToo)
{
    Open("ja");
    // The status line is built in Off mode, so LineText can be checked without writing anything to
    // a terminal.
    StatusLine line{StatusLineMode::Off};
    TerminalProgress progress{line};
    progress.SetFileInfo(Sjis("/data/名前.csv"), 2, 5);
    progress.SetRecordTotal(1000);
    progress.SetRecordPos(501);
    progress.SetHitCount(7);
    // Only the file's base name is shown. Record position 501 shows as 500 of 1000, which gives
    // 50%.
    EXPECT_EQ(progress.LineText(200), "[2/5] 名前.csv  500/1000 レコード  7 件ヒット  50%");
    progress.ShowReading(Sjis("/data/大きい.csv"), 523'000, 3'000'000'000, 4'000'000'000);
    // 3,000,000,000 of 4,000,000,000 gives 75%, next to a count of 523000 records read so far.
    EXPECT_EQ(progress.LineText(200), "読込中 大きい.csv  523000 レコード  75% 読込済み");
}

}  // namespace
}  // namespace clitest
