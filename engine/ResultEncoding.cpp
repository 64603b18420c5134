// The result's encoding and the conversion of hits into it.

#include "engine/ResultEncoding.h"

#include <algorithm>

#include "platform/text/Convert.h"
#include "platform/text/Cp932View.h"

using platform::TextEncoding;

TextEncoding ResultEncodingFor(const JobSettings& job, TextEncoding source)
{
    switch (job.ResultEncoding) {
    case JobSettings::Cp932Result: return TextEncoding::Cp932;
    case JobSettings::Utf8Result: return TextEncoding::Utf8;
    default: break;
    }
    return job.DirMode == JobSettings::DirectoryMode ? TextEncoding::Cp932 : RecordsEncoding(source);
}

TextEncoding RecordsEncoding(TextEncoding source)
{
    return source == TextEncoding::Cp932 ? TextEncoding::Cp932 : TextEncoding::Utf8;
}

Replaced AppendInEncoding(std::string_view text, TextEncoding from, TextEncoding to, std::string& out)
{
    if (from == to) {
        out += text;
        return Replaced::None;
    }
    if (to == TextEncoding::Utf8) {
        out += cp932::ToUtf8Lossy(text);
        return Replaced::None;
    }
    // The view holds the byte that code page 932 never uses exactly where a
    // character has no form.
    const std::size_t start = out.size();
    cp932::AppendView(text, out);
    const auto first = out.begin() + static_cast<std::ptrdiff_t>(start);
    if (std::find(first, out.end(), cp932::NoFormByte) == out.end())
        return Replaced::None;
    std::replace(first, out.end(), cp932::NoFormByte, '?');
    return Replaced::Some;
}
