/*
 * Answers the platform::SystemFacts questions from public fields: each override returns its field,
 * so a test sets a field to a value or to std::nullopt before the code under test asks. Every
 * field starts filled, so a test only sets the answers it cares about.
 */
#pragma once
// System facts for tests: each answer is set by the test; nullopt stands for
// a system that cannot say.

#include "platform/system/SystemFacts.h"

struct FakeSystemFacts : platform::SystemFacts {
    std::optional<std::string> computerName = "build-host";
    std::optional<std::string> userName = "hanako";
    std::optional<std::string> osName = "Debian GNU/Linux 12 (bookworm)";
    std::optional<std::string> kernel = "Linux 6.1.0-18-amd64 x86_64";
    std::optional<std::string> webBrowser = "Firefox ESR";
    std::optional<platform::MemoryFigures> memory = platform::MemoryFigures{2147483648ull, 1048576000ull};
    // 5ull << 30 is 5 × 2^30, that is 5368709120.
    std::optional<platform::DiskSpace> diskFree = platform::DiskSpace{"/home", 5ull << 30};

    // Each override returns its field by value as it stands at the call, so a field changed
    // between two calls shows in the next answer.
    std::optional<std::string> ComputerName() override { return computerName; }
    std::optional<std::string> UserName() override { return userName; }
    std::optional<std::string> OsName() override { return osName; }
    std::optional<std::string> Kernel() override { return kernel; }
    std::optional<std::string> WebBrowser() override { return webBrowser; }
    std::optional<platform::MemoryFigures> Memory() override { return memory; }
    std::optional<platform::DiskSpace> DiskFree() override { return diskFree; }
};
