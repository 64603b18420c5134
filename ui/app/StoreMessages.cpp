#include "ui/app/StoreMessages.h"

#include <QString>

#include "platform/text/Convert.h"
#include "platform/window/PathText.h"

namespace {

const QString DefaultsNotice = QStringLiteral("既定の設定（検索文字列群なし）で起動します。");
const QString AskAtEndNotice = QStringLiteral("終了時に、このファイルへ保存するかどうかをお尋ねします。");

QString Shown(const std::filesystem::path& path)
{
    return platform::ShowablePath(QString::fromStdString(path.string()));
}

QString Reason(std::string_view reason)
{
    return QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
}

std::string Cp932(const QString& text)
{
    return cp932::FromUtf16(text.toStdU16String()).value_or(std::string());
}

}  // namespace

std::string StoreMovedAsideMessage(const std::filesystem::path& storeFile, const std::filesystem::path& movedTo)
{
    return Cp932(QStringLiteral("設定ファイル\n%1\nは壊れていたため読み込めませんでした。\n"
                                "このファイルは\n%2\nに名前を変えて残しました。\n%3")
                     .arg(Shown(storeFile), Shown(movedTo), DefaultsNotice));
}

std::string StoreInUseMessage(const std::filesystem::path& storeFile)
{
    return Cp932(QStringLiteral("設定ファイル\n%1\nは他のプログラムが使用中のため読み込めませんでした。\n%2\n%3")
                     .arg(Shown(storeFile), DefaultsNotice, AskAtEndNotice));
}

std::string StoreUnreadMessage(const std::filesystem::path& storeFile, std::string_view reason)
{
    return Cp932(QStringLiteral("設定ファイル\n%1\nを読み込めませんでした。(%2)\n%3\n%4")
                     .arg(Shown(storeFile), Reason(reason), DefaultsNotice, AskAtEndNotice));
}

std::string StoreNewerMessage(const std::filesystem::path& storeFile)
{
    return Cp932(QStringLiteral("設定ファイル\n%1\nは新しい版のロデストレルの形式のため読み込めませんでした。\n"
                                "このファイルは変更せずに残し、終了時にも保存しません。\n%2")
                     .arg(Shown(storeFile), DefaultsNotice));
}

std::string SaveOverUnreadQuestion(const std::filesystem::path& storeFile)
{
    return Cp932(QStringLiteral("設定ファイル\n%1\nは起動時に読み込めませんでした。\n"
                                "今の設定をこのファイルに上書き保存しますか？\n"
                                "（このファイルにあった設定は失われます。）")
                     .arg(Shown(storeFile)));
}

std::string SaveFailedQuestion(const std::filesystem::path& storeFile, SaveFailure failure, std::string_view problem)
{
    const QString reason = failure == SaveFailure::InUse ? QStringLiteral("他のプログラムが使用中です") : Reason(problem);
    return Cp932(QStringLiteral("設定ファイル\n%1\nに設定を保存出来ませんでした。(%2)\n再試行しますか？")
                     .arg(Shown(storeFile), reason));
}

std::string SaveRefusedNewerMessage(const std::filesystem::path& storeFile)
{
    return Cp932(QStringLiteral("設定ファイル\n%1\nは新しい版のロデストレルの形式のため、設定を保存しませんでした。")
                     .arg(Shown(storeFile)));
}
