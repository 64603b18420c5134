// Filling in the engine's messages.

#include "engine/Messages.h"

#include "platform/text/MessageWords.h"

namespace msg {

// Every message passes through the installed translation before it is filled in or told.
std::string Words(std::string_view text)
{
    return platform::MessageWords(text);
}

std::string FillIn(std::string_view untold, std::initializer_list<std::string_view> values)
{
    // The translated format is scanned, so each value lands in the translation's own places.
    const std::string format = Words(untold);
    std::string text;
    text.reserve(format.size() + 64);
    auto next = values.begin();
    for (std::size_t pos = 0; pos < format.size(); ++pos) {
        // Only "%s" or "%d" is a place; both take the next value as text, so numbers are converted
        // before the call. A lone "%", or one followed by any other character, is copied as it
        // stands.
        const bool place = format[pos] == '%' && pos + 1 < format.size()
            && (format[pos + 1] == 's' || format[pos + 1] == 'd');
        // When values run out, the remaining places stay as literal "%s" or "%d", and values
        // beyond the places are ignored. For example, "%s (%s)" with "a" and "b" gives "a (b)".
        if (place && next != values.end()) {
            text += *next++;
            ++pos;
        } else {
            text += format[pos];
        }
    }
    return text;
}

std::string ResultOpen(std::string_view resultFile)
{
    return FillIn(ResultOpenFormat, {resultFile});
}

std::string ResultOpen(std::string_view resultFile, std::string_view reason)
{
    return FillIn(ResultOpenReasonFormat, {resultFile, reason});
}

std::string ResultWrite(std::string_view resultFile, std::string_view reason)
{
    return FillIn(ResultWriteFormat, {resultFile, reason});
}

std::string Summary(int filesDone, std::int64_t HitCount, std::string_view resultFile, std::int64_t SkipCount,
                    std::string_view startStamp, std::string_view endStamp)
{
    // The values follow the order of the places in SummaryFormat: files done, hits, result file,
    // skips, start stamp and end stamp.
    return FillIn(SummaryFormat, {std::to_string(filesDone), std::to_string(HitCount), resultFile,
                                  std::to_string(SkipCount), startStamp, endStamp});
}

std::string ReplacedCharacters(std::int64_t replacedHits)
{
    // An empty string when nothing was replaced, so a caller can always append the result to the
    // summary.
    if (replacedHits == 0)
        return {};
    return "\n" + FillIn(ReplacedCharactersFormat, {std::to_string(replacedHits)});
}

std::string SourceOpen(std::string_view path)
{
    return FillIn(SourceOpenFormat, {path});
}

std::string SourceRead(std::string_view path, std::string_view reason)
{
    return FillIn(SourceReadFormat, {path, reason});
}

std::string DirectoryLimit(int limit)
{
    return FillIn(DirectoryLimitFormat, {std::to_string(limit)});
}

std::string MissingSource(std::string_view path)
{
    return FillIn(MissingSourceFormat, {path});
}

std::string SurveyOpen(std::string_view path)
{
    return FillIn(SurveyOpenFormat, {path});
}

std::string CountOpen(std::string_view path)
{
    return FillIn(CountOpenFormat, {path});
}

std::string UnevenFields(std::int64_t smallest, std::int64_t largest)
{
    return FillIn(UnevenFieldsFormat, {std::to_string(smallest), std::to_string(largest)});
}

std::string InvalidUtf8(std::string_view path, std::int64_t line)
{
    return FillIn(InvalidUtf8Format, {path, std::to_string(line)});
}

std::string LaunchFailed(std::string_view commandLine, int code)
{
    return FillIn(LaunchFailedFormat, {commandLine, std::to_string(code)});
}

}  // namespace msg
