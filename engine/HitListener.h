#pragma once
// What a run tells a program that shows its hits in a form of its own (a
// listing, a count per file, the hits converted for a terminal): each hit
// with where it was found and the conditions that hit it, and the end of each
// source file. An error it returns stops the run as a failed write of the
// result does.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/FileError.h"
#include "platform/text/TextEncoding.h"

// One hit, valid for the duration of the call.
struct HitReport {
    std::string_view path;           // the source file (code page 932)
    std::int64_t lineNumber = 0;     // from 1, empty and comment lines counted
    std::span<const int> conditions; // numbers (from 1, in list order) of the conditions that hit the record;
                                     // with hits grouped by condition, the one whose pass wrote it
    std::string_view text;           // the bytes written for it, without the line end
    platform::TextEncoding encoding = platform::TextEncoding::Cp932;  // of text: the result's, code page 932 or UTF-8
};

// Whether a source file's passes could read it.
enum class FileRead { Read, NotOpened };

class HitListener {
public:
    virtual ~HitListener() = default;
    // A hit has been written to the result.
    virtual platform::FileResult Hit(const HitReport& hit) = 0;
    // All passes over path have ended (read, or stopped by a cancel or a read
    // error), or path could not be opened. Not called when writing failed.
    virtual platform::FileResult FileEnds(const std::string& path, FileRead read) = 0;
};
