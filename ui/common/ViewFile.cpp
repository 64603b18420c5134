/*
 * ViewFile skips missing files, prefers the companion program, and otherwise goes through
 * OpenWithViewer, which calls the replaceable opener and reports a failure through ViewFailed.
 */
#include "ui/common/ViewFile.h"

#include <QFileInfo>

#include "engine/CommandLaunch.h"
#include "engine/Messages.h"
#include "platform/text/Cp932Literal.h"
#include "platform/window/PathText.h"

std::string ViewFailed(std::string_view file, int code, ViewerFallback fallback)
{
    std::string text = msg::FillIn("表示ファイル<%s>が起動出来ませんでした。(%d)"_cp932, {file, std::to_string(code)});
    // Only the no-application result gets a second line; the fallback decides whether it also
    // suggests setting a companion program.
    if (code != static_cast<int>(platform::OpenResult::NoApplication))
        return text;
    if (fallback == ViewerFallback::CompanionProgram)
        return text + "\n" +
               std::string("ファイルを表示するプログラムがありません。xdg-utils をインストールするか、"
                           "オプションの「連携アプリケーション」で表示に使うプログラムを設定して下さい。"_cp932);
    return text + "\n" + std::string("ファイルを表示するプログラムがありません。xdg-utils をインストールして下さい。"_cp932);
}

bool OpenWithViewer(const DocumentOpener& opener, std::string_view path, platform::Prompter& prompter,
                    ViewerFallback fallback)
{
    const platform::OpenResult result = opener(path);
    if (result == platform::OpenResult::Opened)
        return true;
    prompter.Tell(ViewFailed(path, static_cast<int>(result), fallback), platform::MessageIcon::Stop);
    return false;
}

void ViewFile(std::string_view path, const std::string& AplName, const DocumentOpener& opener,
              platform::Prompter& prompter)
{
    // A missing file ends the command without any message.
    if (!FileExists(path))
        return;
    if (!AplName.empty()) {
        LaunchCommand(CompanionCommandLine(AplName, path), prompter);
        return;
    }
    OpenWithViewer(opener, path, prompter, ViewerFallback::CompanionProgram);
}

bool FileExists(std::string_view path)
{
    const QFileInfo info(platform::PathToQt(path));
    // exists and isFile together make a folder count as not existing.
    return info.exists() && info.isFile();
}
