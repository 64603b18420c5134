#pragma once
// What the About box reports about the machine, as the system gives it: the
// computer's and the user's names, the operating system, the desktop's web
// browser, the memory and the free disk space. LinuxSystemFacts asks Linux;
// tests put a fake in its place. Texts are UTF-8 as the system gives them;
// nullopt where the system cannot say.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct MemoryFigures {
    std::uint64_t total = 0;      // physical memory, bytes
    std::uint64_t available = 0;  // physical memory free for new work, bytes
};

struct DiskSpace {
    std::string mountPoint;       // where the file system is mounted, e.g. "/" or "/home"
    std::uint64_t freeBytes = 0;  // free space the user may take
};

class SystemFacts {
public:
    virtual ~SystemFacts() = default;

    virtual std::optional<std::string> ComputerName() = 0;
    virtual std::optional<std::string> UserName() = 0;
    // The distribution's name, e.g. "Debian GNU/Linux 12 (bookworm)".
    virtual std::optional<std::string> OsName() = 0;
    // The kernel, e.g. "Linux 6.1.0-18-amd64 x86_64".
    virtual std::optional<std::string> Kernel() = 0;
    // The name of the web browser the desktop opens addresses with.
    virtual std::optional<std::string> WebBrowser() = 0;
    virtual std::optional<MemoryFigures> Memory() = 0;
    // The file system of the current directory.
    virtual std::optional<DiskSpace> DiskFree() = 0;
};

}  // namespace platform
