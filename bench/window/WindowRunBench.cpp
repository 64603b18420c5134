// The window program's extraction run on one job, timed, for comparison with
// lodestrel-cli on the same job (bench/cli/compare.sh runs both):
//
//   window_run SOURCE CONDITIONS RESULT
//
// CONDITIONS holds one search string a line (code page 932), taken without
// wildcards as lodestrel-cli --no-wildcards takes them. The main window is
// built (on the display of QT_QPA_PLATFORM, e.g. offscreen), the job is left at
// the program's defaults, "抽出" is pressed and every message box answered
// at once; the seconds from the press to the end of the run go to standard
// output. The settings store is a temporary one, never the user's.

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/window/WindowPrompter.h"
#include "ui/main/CLodestrelDlg.h"

namespace {

// Answers every message box with Yes (or OK) and chooses nothing.
class AnsweringPrompter : public platform::WindowPrompter {
public:
    platform::MessageAnswer Ask(const std::string&, platform::MessageIcon, platform::MessageButtons buttons) override
    {
        return buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes : platform::MessageAnswer::Ok;
    }
    std::optional<std::string> ChooseFile(QWidget*, const platform::FileDialogRequest&) override { return {}; }
    std::optional<std::string> ChooseFolder(QWidget*, const platform::FolderRequest&) override { return {}; }
    std::optional<platform::FontChoice> ChooseFont(QWidget*, const platform::FontChoice&) override { return {}; }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: window_run SOURCE CONDITIONS RESULT\n");
        return 2;
    }
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    AnsweringPrompter prompter;
    platform::ScopedPrompter scoped(prompter);

    CLodestrelDlg window;
    window.Job().SourceFile = argv[1];
    window.Job().ResultFile = argv[3];
    std::ifstream conditions(argv[2], std::ios::binary);
    for (std::string line; std::getline(conditions, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto condition = std::make_unique<CSearchInf>();
        condition->SearchString = line;
        condition->WildMode = 0;
        window.Conditions().Append(std::move(condition));
    }
    window.Create();
    const auto start = std::chrono::steady_clock::now();
    window.RunCommand(1);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", seconds.count());
    return window.LastRun().check == RunCheck::Passed && !window.LastRun().writeFailed ? 0 : 1;
}
