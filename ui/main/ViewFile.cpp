/*
 * Shows a file to the user: when a companion program is named it launches that, otherwise it asks
 * the system opener and reports any failure.
 */
#include "ui/main/ViewFile.h"

#include <QFileInfo>

#include "engine/CommandLaunch.h"
#include "platform/window/PathText.h"

bool OpenWithViewer(const DocumentOpener& opener, std::string_view path, platform::Prompter& prompter,
                    main_text::ViewerFallback fallback)
{
    const platform::OpenResult result = opener(path);
    if (result == platform::OpenResult::Opened)
        return true;
    // The failure text carries the opener's result as a number and the fallback to suggest.
    prompter.Tell(main_text::ViewFailed(path, static_cast<int>(result), fallback), platform::MessageIcon::Stop);
    return false;
}

void ViewFile(std::string_view path, const std::string& AplName, const DocumentOpener& opener,
              platform::Prompter& prompter)
{
    // A missing path or a directory shows nothing and gives no message.
    if (!FileExists(path))
        return;
    if (!AplName.empty()) {
        LaunchCommand(CompanionCommandLine(AplName, path), prompter);
        return;
    }
    OpenWithViewer(opener, path, prompter, main_text::ViewerFallback::CompanionProgram);
}

bool FileExists(std::string_view path)
{
    const QFileInfo info(platform::PathToQt(path));
    return info.exists() && info.isFile();
}
