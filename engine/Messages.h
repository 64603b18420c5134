#pragma once
// The engine's messages in code page 932, and the functions that fill in
// their "%s" and "%d" places. Arguments that are texts are code page 932 too.
// Each message is told in the words of the installed message translation
// (platform/text/MessageWords.h): the texts below unless a program installs one.

#include <cstdint>
#include <string>
#include <initializer_list>
#include <string_view>

#include "platform/text/Cp932Literal.h"

namespace msg {

inline constexpr std::string_view NoSearchDirText = "ディレクトリを入力して下さい。"_cp932;
inline constexpr std::string_view NoSearchFileText = "検索ファイル名を入力して下さい。"_cp932;
inline constexpr std::string_view NoSourceFileText = "元データファイルを入力して下さい。"_cp932;
inline constexpr std::string_view NoResultFileText = "抽出結果ファイルを入力して下さい。"_cp932;
inline constexpr std::string_view OutputFieldText = "抽出位置は、１以上ファイルの項目数以下で入力して下さい。"_cp932;
inline constexpr std::string_view TextModeFieldsText = "テキストモードでは項目指定は出来ません。"_cp932;
inline constexpr std::string_view NoSearchFieldsText = "項目番号を入力して下さい。"_cp932;
inline constexpr std::string_view NoConditionsText = "検索文字列をリストＢＯＸに追加して下さい。"_cp932;
inline constexpr std::string_view ResultOpenFormat = "%s ファイルがオープン出来ません。"_cp932;
inline constexpr std::string_view ResultOpenReasonFormat = "%s ファイルがオープン出来ません。(%s)"_cp932;
inline constexpr std::string_view SearchingFilesText = "ファイルを検索しています。"_cp932;
inline constexpr std::string_view SummaryFormat = "%d ファイルのロデストレルが終了しました。\n %d 件のデータを%sに出力しました。\n %d 件のデータをスキップしました。\n%s->%s"_cp932;
inline constexpr std::string_view ResultWriteFormat = "%s ファイルに書き込めませんでした。(%s)"_cp932;
inline constexpr std::string_view SourceOpenFormat = "ファイル(%s)オープンエラー"_cp932;
inline constexpr std::string_view SourceReadFormat = "ファイル(%s)読込エラー(%s)"_cp932;
inline constexpr std::string_view DirectoryLimitFormat = "検索ディレクトリ数が、%d を超えました。これ以上の検索を中止します。"_cp932;
inline constexpr std::string_view MissingSourceFormat = "%sは存在しません。再確認して下さい。"_cp932;
inline constexpr std::string_view SurveyOpenFormat = "%s OPENエラー"_cp932;
inline constexpr std::string_view MemoryQuestionText = "全件メモリに読み込めない可能性があります。続行しますか？"_cp932;
inline constexpr std::string_view CountOpenFormat = "%s ファイルOPENエラー"_cp932;
inline constexpr std::string_view UnevenFieldsFormat = "項目数が不揃いです。最小(%d列)、最大(%d列)です。"_cp932;
inline constexpr std::string_view ReplacedCharactersFormat = "Shift_JISで表せない文字を含む %d 件は、その文字を「?」にして出力しました。"_cp932;
inline constexpr std::string_view InvalidUtf8Format = "ファイル(%s)の %d 行目に、UTF-8として正しくないバイトがあります。そのバイトはどの検索文字列にも一致しません。"_cp932;
inline constexpr std::string_view LaunchFailedFormat = "%sは起動できませんでした。(%d)"_cp932;
inline constexpr std::string_view UnsupportedFieldCountFormat
    = "ファイル項目数(%d)は、サポート対象外です。\n例：検索条件無効フラグ,検索文字列,除外文字列使用フラグ,除外文字列"_cp932;

// text (one of the messages above) in the installed translation's words.
std::string Words(std::string_view text);

// format, in the installed translation's words, with each "%s" or "%d"
// replaced by the next of values, in order.
std::string FillIn(std::string_view format, std::initializer_list<std::string_view> values);

std::string ResultOpen(std::string_view resultFile);
// The same with the system's reason.
std::string ResultOpen(std::string_view resultFile, std::string_view reason);
std::string ResultWrite(std::string_view resultFile, std::string_view reason);
std::string Summary(int filesDone, std::int64_t HitCount, std::string_view resultFile, std::int64_t SkipCount,
                    std::string_view startStamp, std::string_view endStamp);
// The summary's last line, with its line break, when hits had characters
// written as "?"; nothing when there were none.
std::string ReplacedCharacters(std::int64_t replacedHits);
std::string SourceOpen(std::string_view path);
std::string SourceRead(std::string_view path, std::string_view reason);
std::string DirectoryLimit(int limit);
std::string MissingSource(std::string_view path);
std::string SurveyOpen(std::string_view path);
std::string CountOpen(std::string_view path);
std::string UnevenFields(std::int64_t smallest, std::int64_t largest);
std::string InvalidUtf8(std::string_view path, std::int64_t line);
std::string LaunchFailed(std::string_view commandLine, int code);

}  // namespace msg
