#include "ui/main/MainWindowTexts.h"

#include "engine/Messages.h"
#include "platform/text/Cp932Literal.h"
#include "platform/window/OpenDocument.h"

namespace main_text {

std::string FolderTitleWith(std::string_view folder)
{
    return msg::FillIn("%s 【現在のﾌｫﾙﾀﾞ=%s】"_cp932, {FolderTitle, folder});
}

std::string ViewFailed(std::string_view file, int code, ViewerFallback fallback)
{
    std::string text = msg::FillIn("表示ファイル<%s>が起動出来ませんでした。(%d)"_cp932, {file, std::to_string(code)});
    if (code != static_cast<int>(platform::OpenResult::NoApplication))
        return text;
    if (fallback == ViewerFallback::CompanionProgram)
        return text + "\n" +
               std::string("ファイルを表示するプログラムがありません。xdg-utils をインストールするか、"
                           "オプションの「連携アプリケーション」で表示に使うプログラムを設定して下さい。"_cp932);
    return text + "\n" + std::string("ファイルを表示するプログラムがありません。xdg-utils をインストールして下さい。"_cp932);
}

}  // namespace main_text
