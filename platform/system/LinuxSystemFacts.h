#pragma once
// The machine's facts from Linux's own sources: the host name, the user's
// passwd entry, os-release's PRETTY_NAME and uname, the desktop's default
// browser (xdg-settings, then the Name of its desktop entry), /proc/meminfo,
// and statvfs with the mount table for the current directory's file system.

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/system/SystemFacts.h"

namespace platform {

class LinuxSystemFacts : public SystemFacts {
public:
    // The files read; tests point them elsewhere.
    struct Sources {
        std::vector<std::filesystem::path> osRelease{"/etc/os-release", "/usr/lib/os-release"};
        std::filesystem::path meminfo = "/proc/meminfo";
        std::filesystem::path mounts = "/proc/self/mounts";
    };

    LinuxSystemFacts() = default;
    explicit LinuxSystemFacts(Sources sources) : m_sources(std::move(sources)) {}

    std::optional<std::string> ComputerName() override;
    std::optional<std::string> UserName() override;
    std::optional<std::string> OsName() override;
    std::optional<std::string> Kernel() override;
    std::optional<std::string> WebBrowser() override;
    std::optional<MemoryFigures> Memory() override;
    std::optional<DiskSpace> DiskFree() override;

private:
    Sources m_sources;
};

// The value of key in os-release text (KEY=value lines, the value in shell quoting).
std::optional<std::string> OsReleaseValue(std::string_view osRelease, std::string_view key);

// The Name of a desktop entry's [Desktop Entry] group.
std::optional<std::string> DesktopEntryName(std::string_view desktopEntry);

}  // namespace platform
