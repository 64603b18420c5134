#pragma once
// The encoding a source file is read in, decided for each file on its own:
// from its byte-order mark and first bytes, or as the job's EncodingMode forces it.

#include <string>

#include "platform/files/RecordReader.h"
#include "platform/text/TextEncoding.h"
#include "settings/JobSettings.h"

// The encoding of the file at path under job's EncodingMode. A file that
// cannot be read is code page 932: its open error is told where it is read.
platform::TextEncoding DecideSourceEncoding(const JobSettings& job, const std::string& path);

// How a reader opens a file in encoding: the records of anything but code
// page 932 are read as UTF-8, a byte-order mark left out.
platform::Marks MarksFor(platform::TextEncoding encoding);
