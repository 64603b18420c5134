#pragma once
// The encoding a run writes its result in, and the conversion of each hit
// into it. Records are read in code page 932 or as UTF-8 (every other
// source, UTF-16 included); file names are code page 932. A character that a
// code page 932 result cannot hold is written as "?", and the hit is counted.

#include <string>
#include <string_view>

#include "platform/text/TextEncoding.h"
#include "settings/JobSettings.h"

// The result's encoding for a source file in encoding under job's
// ResultEncoding. As the source: in file mode the source's own (UTF-8 for a
// UTF-16 source), in directory mode code page 932, whatever each file is in.
platform::TextEncoding ResultEncodingFor(const JobSettings& job, platform::TextEncoding source);

// The encoding the records of a source in encoding are read in: code page 932 or UTF-8.
platform::TextEncoding RecordsEncoding(platform::TextEncoding source);

// Whether a character was written as "?".
enum class Replaced { None, Some };

// Appends text, in encoding from, to out in encoding to (each of them code
// page 932 or UTF-8). A code page 932 byte that is no character becomes
// U+FFFD in UTF-8; a character without a code page 932 form, and a byte that
// is not part of well-formed UTF-8, becomes "?" in code page 932.
Replaced AppendInEncoding(std::string_view text, platform::TextEncoding from, platform::TextEncoding to,
                          std::string& out);
