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

// The same decision on the decision found on the file's first bytes.
platform::TextEncoding DecideSourceEncoding(const JobSettings& job, platform::EncodingDecision found);

// How far DecideFromRecords reads: the sample's bytes, or the file to its end
// (so that a reader holding every byte can go back in memory).
enum class SampleRead { AsFarAsNeeded, ToTheEnd };

// The decision on the first bytes of the records reader hands out from where
// it stands, as a file's first bytes decide it.
platform::EncodingDecision DecideFromRecords(platform::RecordReader& reader, SampleRead read);

// How a reader opens a file in encoding: the records of anything but code
// page 932 are read as UTF-8, a byte-order mark left out.
platform::Marks MarksFor(platform::TextEncoding encoding);
