// Deciding a source file's encoding.

#include "engine/SourceEncoding.h"

#include <algorithm>
#include <string_view>

using platform::TextEncoding;

namespace {

// The decision on the file's first bytes.
platform::EncodingDecision DecideFromFile(const std::string& path)
{
    platform::RecordReader reader;
    // Open returns an error when it fails. The decision is then default-constructed, and the open
    // error is reported where the file is read.
    if (reader.Open(path))
        return {};
    return DecideFromRecords(reader, SampleRead::AsFarAsNeeded);
}

TextEncoding UnderMode(const JobSettings& job, TextEncoding found)
{
    // The Cp932 mode forces code page 932 whatever was found. The Utf8 mode turns only a code page
    // 932 finding into UTF-8, so a found UTF-16 stays UTF-16.
    if (job.EncodingMode == JobSettings::Cp932Encoding)
        return TextEncoding::Cp932;
    if (job.EncodingMode == JobSettings::Utf8Encoding && found == TextEncoding::Cp932)
        return TextEncoding::Utf8;
    return found;
}

}  // namespace

platform::EncodingDecision DecideFromRecords(platform::RecordReader& reader, SampleRead read)
{
    std::string sample;
    std::string_view stretch;
    // wanted is the number of bytes the sample still lacks, never below zero. Once the sample is
    // full it is 0, so ToTheEnd reads on and substr(0, 0) appends nothing.
    const auto wanted = [&sample] { return platform::EncodingSampleBytes - std::min(sample.size(), platform::EncodingSampleBytes); };
    while ((wanted() > 0 || read == SampleRead::ToTheEnd) && reader.NextStretch(stretch))
        sample.append(stretch.substr(0, wanted()));
    // A sample shorter than the limit with no read failure means the file ended inside it. A file
    // of exactly the sample's size counts as cut short.
    const bool whole = sample.size() < platform::EncodingSampleBytes && !reader.Failed();
    return platform::DecideEncoding(sample, whole ? platform::SampleEnd::FileEnd : platform::SampleEnd::CutShort);
}

TextEncoding DecideSourceEncoding(const JobSettings& job, const std::string& path)
{
    // A forced code page 932 skips opening the file at all.
    if (job.EncodingMode == JobSettings::Cp932Encoding)
        return TextEncoding::Cp932;
    return UnderMode(job, DecideFromFile(path).encoding);
}

TextEncoding DecideSourceEncoding(const JobSettings& job, platform::EncodingDecision found)
{
    return UnderMode(job, found.encoding);
}

platform::Marks MarksFor(TextEncoding encoding)
{
    // Only code page 932 takes a leading byte-order mark as text. Other encodings let the reader
    // decide what to do with marks.
    return encoding == TextEncoding::Cp932 ? platform::Marks::AreText : platform::Marks::Decide;
}
