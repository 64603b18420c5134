#pragma once
// The program's version block: its file version and copyright notice. The
// build puts the block into a section of its own in every program file
// (from the project's version), and everything that shows the version (the
// About box, --version of both programs) reads it back from the file with
// ReadVersionBlock, so they cannot disagree.

#include <filesystem>
#include <string>

namespace platform {

struct VersionTexts {
    std::string FileVersion;     // "Not Install" when the file has no version block
    std::string LegalCopyright;  // the built-in notice when the block has none
};

inline constexpr char NoVersionText[] = "Not Install";
inline constexpr char BuiltInCopyright[] = "Copyright (C) Orvik";

// The texts of the version block of the program file at path. A file that
// cannot be read, is no program file or has no block gives the fallbacks.
VersionTexts ReadVersionBlock(const std::filesystem::path& programFile);

// The file of the running program.
std::filesystem::path RunningProgramFile();

// What --version prints: "<program> <version>" and the copyright notice, one
// line each, read from the running program's file.
std::string VersionText(const std::string& program);

}  // namespace platform
