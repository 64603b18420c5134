// The engine's messages in English. The catalogue's translations of these
// English texts into Japanese are the code page 932 texts themselves (a test
// holds the two together), so the window and the command line say the same.

#include "engine/MessagesInEnglish.h"

#include "engine/ConditionFile.h"
#include "engine/Messages.h"
#include "platform/files/NativePath.h"

namespace msg {

namespace {

// The marker by which xgettext finds the English texts (--keyword=InEnglish:2).
constexpr EnglishForm InEnglish(std::string_view cp932, const char* english)
{
    // Hands back its two arguments as one entry; being constexpr, it lets the table below be
    // filled at compile time, with no code run at start-up.
    return EnglishForm{cp932, english};
}

// Each entry pairs a code page 932 text constant with its English, the "%s" and "%d" places in the
// same order: ResultOpenFormat has one %s, ResultOpenReasonFormat two. Were two constants to hold
// the same text, EnglishOf would give the English of the earlier entry.
constexpr EnglishForm Forms[] = {
    InEnglish(NoSearchDirText, "Enter a directory."),
    InEnglish(NoSearchFileText, "Enter the name pattern of the files to search."),
    InEnglish(NoSourceFileText, "Enter the source data file."),
    InEnglish(NoResultFileText, "Enter the result file."),
    InEnglish(OutputFieldText, "Enter an output field from 1 up to the number of fields of the file."),
    InEnglish(TextModeFieldsText, "Fields cannot be given in text mode."),
    InEnglish(NoSearchFieldsText, "Enter the field numbers."),
    InEnglish(NoConditionsText, "Add search strings to the list box."),
    InEnglish(ResultOpenFormat, "Cannot open the file %s."),
    InEnglish(ResultOpenReasonFormat, "Cannot open the file %s (%s)."),
    InEnglish(SearchingFilesText, "Searching the files."),
    InEnglish(SummaryFormat,
              "Files searched: %d\n Records written: %d (to %s)\n Records skipped: %d\n%s->%s"),
    InEnglish(ResultWriteFormat, "Could not write to the file %s (%s)."),
    InEnglish(SourceOpenFormat, "Error opening the file %s."),
    InEnglish(SourceReadFormat, "Error reading the file %s (%s)."),
    InEnglish(DirectoryLimitFormat, "More than %d directories to search: the search stops here."),
    InEnglish(MissingSourceFormat, "%s does not exist. Please check the name."),
    InEnglish(SurveyOpenFormat, "%s: open error."),
    InEnglish(MemoryQuestionText, "The whole file may not fit in memory. Continue?"),
    InEnglish(CountOpenFormat, "%s: file open error."),
    InEnglish(UnevenFieldsFormat, "The records have differing numbers of fields: at least %d, at most %d."),
    InEnglish(LaunchFailedFormat, "%s could not be started (%d)."),
    InEnglish(UnsupportedFieldCountFormat,
              "A condition line of %d fields is not supported.\n"
              "Example: disabled flag,search string,exclusion flag,exclusion strings"),
    InEnglish(ReplacedCharactersFormat,
              "Hits holding characters that Shift_JIS cannot represent: %d; each such character was written as \"?\"."),
    InEnglish(InvalidUtf8Format,
              "The file %s holds bytes that are not valid UTF-8 on line %d; those bytes match no search string."),
    InEnglish(NothingToWriteMessage, "There is no search string to write."),
    InEnglish(platform::UnrepresentablePathFormat,
              "<%s> cannot be used: it holds characters that Shift_JIS cannot represent."),
};

}  // namespace

std::span<const EnglishForm> EnglishForms()
{
    // The span covers the whole static array of 27 entries, so it stays valid for as long as the
    // program runs.
    return Forms;
}

const char* EnglishOf(std::string_view text)
{
    // A linear search over the table that compares contents rather than addresses, so a copy of a
    // message text held in another buffer is still found.
    for (const EnglishForm& form : Forms) {
        // The text must be the message as it stands in the table: once its %s or %d places are
        // filled in, it no longer equals any entry.
        if (form.cp932 == text)
            return form.english;
    }
    // Reached only when no entry's text equals text byte for byte.
    return nullptr;
}

}  // namespace msg
