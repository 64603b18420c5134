/*
 * Builds each store message by filling a code page 932 template with msg::FillIn, in the order of
 * its %s marks. Paths and reasons from the system pass through the Shown overloads, which all end
 * in one conversion, so every field that is filled in is code page 932 as well. The two shared
 * notices are added as further fields.
 */
#include "ui/app/StoreMessages.h"

#include <QString>

#include "engine/Messages.h"
#include "platform/text/Convert.h"
#include "platform/text/Cp932Literal.h"
#include "platform/window/PathText.h"

namespace {

constexpr std::string_view DefaultsNotice = "既定の設定（検索文字列群なし）で起動します。"_cp932;
constexpr std::string_view AskAtEndNotice = "終了時に、このファイルへ保存するかどうかをお尋ねします。"_cp932;

// A text of the system's (a path, a reason) as the message shows it: a
// character without a code page 932 form becomes "?".
std::string Shown(const QString& text)
{
    // Should the conversion still fail, the field becomes empty rather than the whole message
    // failing.
    return cp932::FromUtf16(platform::ShowablePath(text).toStdU16String()).value_or(std::string());
}

std::string Shown(const std::filesystem::path& path)
{
    // path.string() is passed through fromStdString, which reads its bytes as UTF-8.
    return Shown(QString::fromStdString(path.string()));
}

std::string Shown(std::string_view reason)
{
    // The explicit size lets a reason without a terminating zero be read exactly.
    return Shown(QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size())));
}

}  // namespace

std::string StoreMovedAsideMessage(const std::filesystem::path& storeFile, const std::filesystem::path& movedTo)
{
    return msg::FillIn("設定ファイル\n%s\nは壊れていたため読み込めませんでした。\n"
                       "このファイルは\n%s\nに名前を変えて残しました。\n%s"_cp932,
                       {Shown(storeFile), Shown(movedTo), DefaultsNotice});
}

std::string StoreInUseMessage(const std::filesystem::path& storeFile)
{
    // The in-use and unread messages carry both notices because SaveSettings asks before saving
    // over such a store; the newer-format message carries only the defaults notice, since that
    // store is never saved.
    return msg::FillIn("設定ファイル\n%s\nは他のプログラムが使用中のため読み込めませんでした。\n%s\n%s"_cp932,
                       {Shown(storeFile), DefaultsNotice, AskAtEndNotice});
}

std::string StoreUnreadMessage(const std::filesystem::path& storeFile, std::string_view reason)
{
    return msg::FillIn("設定ファイル\n%s\nを読み込めませんでした。(%s)\n%s\n%s"_cp932,
                       {Shown(storeFile), Shown(reason), DefaultsNotice, AskAtEndNotice});
}

std::string StoreNewerMessage(const std::filesystem::path& storeFile)
{
    return msg::FillIn("設定ファイル\n%s\nは新しい版のロデストレルの形式のため読み込めませんでした。\n"
                       "このファイルは変更せずに残し、終了時にも保存しません。\n%s"_cp932,
                       {Shown(storeFile), DefaultsNotice});
}

std::string SaveOverUnreadQuestion(const std::filesystem::path& storeFile)
{
    return msg::FillIn("設定ファイル\n%s\nは起動時に読み込めませんでした。\n"
                       "今の設定をこのファイルに上書き保存しますか？\n"
                       "（このファイルにあった設定は失われます。）"_cp932,
                       {Shown(storeFile)});
}

std::string SaveFailedQuestion(const std::filesystem::path& storeFile, SaveFailure failure, std::string_view problem)
{
    // An in-use failure gets a fixed text in place of problem; any other failure shows problem
    // after conversion.
    const std::string reason = failure == SaveFailure::InUse ? std::string("他のプログラムが使用中です"_cp932)
                                                             : Shown(problem);
    return msg::FillIn("設定ファイル\n%s\nに設定を保存出来ませんでした。(%s)\n再試行しますか？"_cp932,
                       {Shown(storeFile), reason});
}

std::string SaveRefusedNewerMessage(const std::filesystem::path& storeFile)
{
    return msg::FillIn("設定ファイル\n%s\nは新しい版のロデストレルの形式のため、設定を保存しませんでした。"_cp932,
                       {Shown(storeFile)});
}
