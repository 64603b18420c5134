// The window program: loads the settings, shows the main window until the
// user closes it, and saves the settings. A FILE argument becomes the source
// file.
#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/system/StandardDescriptors.h"
#include "platform/window/QtTranslation.h"
#include "ui/app/CLodestrelApp.h"
#include "ui/app/StartArguments.h"

namespace {

// Qt aborts without a word when it cannot reach a display; say what to do instead.
bool DisplayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

QStringList ArgumentsAfterProgram(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

int Refuse(const QString& error)
{
    std::fprintf(stderr, "lodestrel: %s\nTry 'lodestrel --help' for more information.\n", qPrintable(error));
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    platform::OpenClosedStandardDescriptors();
    // A result that is a pipe whose reader went away fails to be written, with
    // a message, instead of ending the program and losing its settings.
    std::signal(SIGPIPE, SIG_IGN);
    // --help and --version answer without a display.
    const StartRequest early = ParseStartArguments(ArgumentsAfterProgram(argc, argv));
    if (early.action == StartAction::ShowHelp || early.action == StartAction::ShowVersion) {
        const QString text = early.action == StartAction::ShowHelp ? StartHelpText() : StartVersionText();
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    if (!DisplayAvailable()) {
        std::fputs("lodestrel: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "Start it from a desktop session, or under a virtual X server:\n"
                   "  xvfb-run -a scripts/run\n",
                   stderr);
        return 2;
    }
    QApplication qt(argc, argv);
    // The desktop entry's name, by which the desktop matches the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LODESTREL_APP_ID));
    // Qt has taken out its own options (-platform, -display, ...); what is left is ours.
    const StartRequest request = ParseStartArguments(QCoreApplication::arguments().mid(1));
    if (request.action == StartAction::Refuse)
        return Refuse(request.error);
    if (const QString problem = platform::InstallQtJapanese(); !problem.isEmpty())
        std::fprintf(stderr, "lodestrel: %s\n", problem.toUtf8().constData());
    CLodestrelApp lodestrel;
    lodestrel.OpenAtStart(request.file);
    lodestrel.InitInstance();
    return lodestrel.ExitInstance();
}
