#pragma once
// The window program's command line: at most one FILE, which becomes the
// source file (a folder becomes the folder of the directory mode), and
// --help and --version. Qt's own options are taken out by QApplication first.

#include <QString>
#include <QStringList>

enum class StartAction { Run, ShowHelp, ShowVersion, Refuse };

struct StartRequest {
    StartAction action = StartAction::Run;
    QString file;   // Run: the FILE argument; empty when none was given
    QString error;  // Refuse: why, one line without the program name
};

// args are the arguments after the program name. --help and --version win
// over anything else on the line, so that they answer even beside options
// only Qt knows; "--" ends the options.
StartRequest ParseStartArguments(const QStringList& args);

// The texts of --help and --version.
QString StartHelpText();
QString StartVersionText();
