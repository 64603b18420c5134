// Deciding a source file's encoding.

#include "engine/SourceEncoding.h"

#include <string_view>

using platform::TextEncoding;

namespace {

// The decision on the file's first bytes.
platform::EncodingDecision DecideFromFile(const std::string& path)
{
    platform::RecordReader reader;
    if (reader.Open(path))
        return {};
    std::string sample;
    std::string_view stretch;
    while (sample.size() < platform::EncodingSampleBytes && reader.NextStretch(stretch))
        sample.append(stretch.substr(0, platform::EncodingSampleBytes - sample.size()));
    const bool whole = sample.size() < platform::EncodingSampleBytes && !reader.Failed();
    return platform::DecideEncoding(sample, whole ? platform::SampleEnd::FileEnd : platform::SampleEnd::CutShort);
}

}  // namespace

TextEncoding DecideSourceEncoding(const JobSettings& job, const std::string& path)
{
    if (job.EncodingMode == JobSettings::Cp932Encoding)
        return TextEncoding::Cp932;
    const TextEncoding found = DecideFromFile(path).encoding;
    if (job.EncodingMode == JobSettings::Utf8Encoding && found == TextEncoding::Cp932)
        return TextEncoding::Utf8;
    return found;
}

platform::Marks MarksFor(TextEncoding encoding)
{
    return encoding == TextEncoding::Cp932 ? platform::Marks::AreText : platform::Marks::Decide;
}
