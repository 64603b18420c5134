#pragma once
// The trees the install tests examine, made by the CTest fixtures of this
// folder (InstallTrees.cmake, BuildPackage.cmake), and a way to run programs
// and tools on them.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/CliProcess.h"

namespace installed {

namespace fs = std::filesystem;

// DESTDIR=<root>/destdir with the configured prefix.
inline fs::path DestdirPrefix()
{
    return fs::path(LODESTREL_INSTALL_ROOT) / "destdir" / fs::path(LODESTREL_INSTALL_PREFIX).relative_path();
}

// --prefix <root>/prefix.
inline fs::path OtherPrefix()
{
    return fs::path(LODESTREL_INSTALL_ROOT) / "prefix";
}

// The name of the desktop entry and the AppStream file.
inline std::string AppId()
{
    return LODESTREL_APP_ID;
}

// Runs command[0], found on PATH or by its path, with the rest as its arguments.
inline clitest::CliResult RunCommand(std::vector<std::string> command, std::vector<std::string> environment = {},
                              std::string workDir = {})
{
    return clitest::RunCli(clitest::CliLaunch{std::move(command), std::move(workDir), std::move(environment),
                                              clitest::ErrorStream::Pipe, "/usr/bin/env"});
}

}  // namespace installed
