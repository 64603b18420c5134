#pragma once
// The About box's report on the machine: each line taken from the system's
// facts and written in the box's formats, with a fallback text where the
// system cannot say. Texts are code page 932.
//
// Where the box once named things that only Windows has, the lines show the
// nearest true fact of this system: the distribution and the kernel for the
// Windows version, the desktop's default web browser for Internet Explorer's
// version, and the mount point of the current directory's file system for the
// drive letter.

#include <filesystem>
#include <string>

#include "platform/system/SystemFacts.h"
#include "platform/system/VersionBlock.h"

class CSysInfo {
public:
    explicit CSysInfo(platform::SystemFacts& facts) : m_facts(facts) {}

    // The file version and copyright notice of the program file.
    static platform::VersionTexts ReadVersionBlock(const std::filesystem::path& programFile);

    // Six lines, each opening with a blank, separated by CR LF: computer and
    // user name, operating system, web browser, physical and free memory, and
    // the free disk space.
    std::string BuildReport();

    std::string GetComputerText();
    std::string GetUserText();
    std::string GetOsText();
    std::string GetBrowserText();
    std::string GetPhysicalMemoryText();
    std::string GetFreeMemoryText();
    std::string GetDiskText();

private:
    platform::SystemFacts& m_facts;
};
