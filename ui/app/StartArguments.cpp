/*
 * Parses the window program's arguments in two passes: the part before "--" is first checked for
 * help and version, then every argument is walked to collect file names, refusing dash-prefixed
 * ones only before "--".
 */
#include "ui/app/StartArguments.h"

#include <algorithm>

#include "platform/system/VersionBlock.h"

namespace {

bool IsHelp(const QString& arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

}  // namespace

StartRequest ParseStartArguments(const QStringList& args)
{
    // indexOf gives -1 when there is no "--"; only the first one counts. For {"--", "-y"}, end is
    // 0 and "-y" is taken as the file; for {"-x", "--"}, "-x" is refused as an unknown option.
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    const QStringList options = end < 0 ? args : args.first(end);
    if (std::any_of(options.begin(), options.end(), IsHelp))
        return {StartAction::ShowHelp, {}, {}};
    if (options.contains(QStringLiteral("--version")))
        return {StartAction::ShowVersion, {}, {}};

    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (i == end)
            continue;
        const QString& arg = args[i];
        // A lone "-" before "--" is refused as well, since it also starts with a dash.
        if ((end < 0 || i < end) && arg.startsWith(QLatin1Char('-')))
            return {StartAction::Refuse, {}, QStringLiteral("unknown option '%1'").arg(arg)};
        files.append(arg);
    }
    // files.value(0) yields an empty string when no file was given, which is Run's "no FILE".
    if (files.size() > 1)
        return {StartAction::Refuse, {}, QStringLiteral("one FILE at most, but %1 were given").arg(files.size())};
    return {StartAction::Run, files.value(0), {}};
}

QString StartHelpText()
{
    return QStringLiteral(
        "Usage: lodestrel [FILE]\n"
        "Search code page 932 (Shift_JIS) text files for a list of search conditions\n"
        "and extract the matching records into a result file, in a window.\n"
        "\n"
        "FILE becomes the source file and is surveyed as if chosen with the browse\n"
        "button; a folder becomes the folder of the directory mode.\n"
        "\n"
        "  -h, --help     show this help\n"
        "      --version  show the version\n"
        "\n"
        "The options and the condition list are kept in\n"
        "~/.config/Orvik/Lodestrel/registry.db. Without a window: lodestrel-cli.\n"
        "See lodestrel(1).\n");
}

QString StartVersionText()
{
    return QString::fromStdString(platform::VersionText("lodestrel"));
}
