// How the places of the engine's messages are filled in.

#include "engine/Messages.h"

#include <gtest/gtest.h>

#include "Sjis.h"

namespace {

TEST(FillIn, ReplacesEachPlaceInOrderAndLeavesOtherPercentSignsAlone)
{
    // "%d" and "%s" take the arguments in turn, while "%x" and the trailing "100%" are not places
    // and pass through unchanged.
    EXPECT_EQ(msg::FillIn("%d of %s (%x) 100%", {"1", "two"}), "1 of two (%x) 100%");
    // An argument's own text is not searched again, so the "%d" it brings stays literal.
    EXPECT_EQ(msg::FillIn("%s%s", {"%d", "b"}), "%db");
    // With fewer arguments than places, each place left over keeps its "%s" as written.
    EXPECT_EQ(msg::FillIn("%s and %s", {"only"}), "only and %s");
}

TEST(FillIn, KeepsDoubleByteArgumentsWhole)
{
    // The expected message holds the path byte for byte, so a double-byte character's 0x5C second
    // byte is kept with its first byte rather than read alone.
    const std::string path = Sjis("C:/表/ソ.txt");  // second bytes 0x5C and 0x5C
    EXPECT_EQ(msg::SourceOpen(path), Sjis("ファイル(C:/表/ソ.txt)オープンエラー"));
}

TEST(Messages, FilledInFormsReadAsTheyShould)
{
    // Arguments go in order: files, records written, result name, records skipped, then start and
    // end times joined by "->".
    EXPECT_EQ(msg::Summary(3, 120, "out.txt", 4, "01:02:03", "11:12:13"),
              Sjis("3 ファイルのロデストレルが終了しました。\n 120 件のデータをout.txtに出力しました。\n 4 "
                   "件のデータをスキップしました。\n01:02:03->11:12:13"));
    EXPECT_EQ(msg::UnevenFields(3, 5), Sjis("項目数が不揃いです。最小(3列)、最大(5列)です。"));
    EXPECT_EQ(msg::LaunchFailed("v \"a\"", 2), Sjis("v \"a\"は起動できませんでした。(2)"));
    EXPECT_EQ(msg::ResultOpen("r.txt"), Sjis("r.txt ファイルがオープン出来ません。"));
    EXPECT_EQ(msg::ResultWrite("r.txt", "Disk full"), Sjis("r.txt ファイルに書き込めませんでした。(Disk full)"));
    EXPECT_EQ(msg::MissingSource("s"), Sjis("sは存在しません。再確認して下さい。"));
    EXPECT_EQ(msg::SurveyOpen("s"), Sjis("s OPENエラー"));
    EXPECT_EQ(msg::CountOpen("s"), Sjis("s ファイルOPENエラー"));
    EXPECT_EQ(msg::SourceRead("s", "EIO"), Sjis("ファイル(s)読込エラー(EIO)"));
}

TEST(Messages, CountsBeyondThirtyTwoBitsAreWrittenWholeNeverWrapped)
{
    // 4'294'967'297 is 2^32 + 1, which would show as 1 if wrapped to 32 bits; 2'147'483'648 is
    // 2^31, which turns negative in a signed 32-bit value.
    EXPECT_EQ(msg::Summary(1, 4'294'967'297, "out.txt", 2'147'483'648, "01:02:03", "11:12:13"),
              Sjis("1 ファイルのロデストレルが終了しました。\n 4294967297 件のデータをout.txtに出力しました。\n "
                   "2147483648 件のデータをスキップしました。\n01:02:03->11:12:13"));
    EXPECT_EQ(msg::UnevenFields(1, 3'000'000'000), Sjis("項目数が不揃いです。最小(1列)、最大(3000000000列)です。"));
}

}  // namespace
