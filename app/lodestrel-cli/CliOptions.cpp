// The command-line parser: GNU-style long options (--name VALUE, --name=VALUE),
// short options that may be bundled (-iy, -oFILE), "--" ending the options.

#include "app/lodestrel-cli/CliOptions.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "app/lodestrel-cli/MessageLanguage.h"
#include "platform/text/Convert.h"
#include "platform/text/TypedLookAlikes.h"
#include "settings/JobSettings.h"

namespace {

// There is one id per entry of Options. Apply switches on the id, and an id it has no case for
// ends in the "unhandled option" failure.
enum class OptionId {
    Result, Conditions, Condition, Exclude, NoWildcards, Kind, Delimiter, Fields, Output, Field,
    Comment, IgnoreCase, NoMemory, ByCondition, FirstOnly, NoExclusions, KeepQuotes, ScreenSaverOff,
    Settings,
    Yes, Help, Version, Dir, Pattern, Recursive, SaveConditions, AllConditions, IgnoreWidth,
    Json, Quiet, Count, FilesWithHits, Encoding, ResultEncoding, Jobs,
};

enum class Takes { Nothing, Value };

struct OptionSpec {
    std::string_view longName;
    char shortName;  // 0 for none
    Takes takes;
    OptionId id;
};

// LongOption and FindShort both search this table in order. Long names must match exactly, with no
// abbreviations, so "condition" and "conditions" are separate options. Entries whose shortName is
// 0 can only be given in long form.
constexpr OptionSpec Options[] = {
    {"result", 'o', Takes::Value, OptionId::Result},
    {"conditions", 'c', Takes::Value, OptionId::Conditions},
    {"condition", 'e', Takes::Value, OptionId::Condition},
    {"exclude", 0, Takes::Value, OptionId::Exclude},
    {"no-wildcards", 0, Takes::Nothing, OptionId::NoWildcards},
    {"kind", 0, Takes::Value, OptionId::Kind},
    {"delimiter", 0, Takes::Value, OptionId::Delimiter},
    {"fields", 0, Takes::Value, OptionId::Fields},
    {"output", 0, Takes::Value, OptionId::Output},
    {"field", 0, Takes::Value, OptionId::Field},
    {"comment", 0, Takes::Value, OptionId::Comment},
    {"ignore-case", 'i', Takes::Nothing, OptionId::IgnoreCase},
    {"no-memory", 0, Takes::Nothing, OptionId::NoMemory},
    {"by-condition", 0, Takes::Nothing, OptionId::ByCondition},
    {"first-only", 0, Takes::Nothing, OptionId::FirstOnly},
    {"no-exclusions", 0, Takes::Nothing, OptionId::NoExclusions},
    {"keep-quotes", 0, Takes::Nothing, OptionId::KeepQuotes},
    {"screen-saver-off", 0, Takes::Nothing, OptionId::ScreenSaverOff},
    {"settings", 0, Takes::Nothing, OptionId::Settings},
    {"yes", 'y', Takes::Nothing, OptionId::Yes},
    {"help", 'h', Takes::Nothing, OptionId::Help},
    {"version", 0, Takes::Nothing, OptionId::Version},
    {"dir", 0, Takes::Value, OptionId::Dir},
    {"pattern", 0, Takes::Value, OptionId::Pattern},
    {"recursive", 'r', Takes::Nothing, OptionId::Recursive},
    {"jobs", 'j', Takes::Value, OptionId::Jobs},
    {"save-conditions", 0, Takes::Value, OptionId::SaveConditions},
    {"all-conditions", 0, Takes::Nothing, OptionId::AllConditions},
    {"ignore-width", 0, Takes::Nothing, OptionId::IgnoreWidth},
    {"json", 0, Takes::Nothing, OptionId::Json},
    {"quiet", 'q', Takes::Nothing, OptionId::Quiet},
    {"count", 0, Takes::Nothing, OptionId::Count},
    {"files-with-hits", 'l', Takes::Nothing, OptionId::FilesWithHits},
    {"encoding", 0, Takes::Value, OptionId::Encoding},
    {"result-encoding", 0, Takes::Value, OptionId::ResultEncoding},
};

// A keyword value of an option and the setting it stands for.
struct Keyword {
    std::string_view text;
    int value;
};

// Option values are compared with these texts exactly, case included, so "--kind CSV" is refused.
constexpr Keyword Kinds[] = {{"auto", JobSettings::AutomaticKind}, {"csv", JobSettings::CsvKind},
                             {"tab", JobSettings::TabKind},        {"text", JobSettings::PlainTextKind},
                             {"other", JobSettings::OtherKind}};
constexpr Keyword Encodings[] = {{"auto", JobSettings::AutomaticEncoding},
                                 {"cp932", JobSettings::Cp932Encoding},
                                 {"utf-8", JobSettings::Utf8Encoding}};
constexpr Keyword ResultEncodings[] = {{"source", JobSettings::SourceResultEncoding},
                                       {"cp932", JobSettings::Cp932Result},
                                       {"utf-8", JobSettings::Utf8Result}};
constexpr Keyword Outputs[] = {
    {"line", JobSettings::LineOutput}, {"tag", JobSettings::TagJumpOutput}, {"field", JobSettings::FieldOutput}};
constexpr Keyword Comments[] = {{"none", JobSettings::NoComment},  {"#", JobSettings::HashComment},
                                {"@", JobSettings::AtComment},     {"!", JobSettings::BangComment},
                                {"*", JobSettings::StarComment}};

// A linear search for the first entry whose text equals text. It returns nullopt when nothing
// matches.
template <std::size_t N>
std::optional<int> LookUp(const Keyword (&table)[N], std::string_view text)
{
    for (const Keyword& keyword : table) {
        if (keyword.text == text)
            return keyword.value;
    }
    return std::nullopt;
}

// For Kinds this gives "'auto', 'csv', 'tab', 'text', 'other'", the list quoted in the
// invalid-argument message.
template <std::size_t N>
std::string Choices(const Keyword (&table)[N])
{
    std::string list;
    for (const Keyword& keyword : table) {
        if (!list.empty())
            list += ", ";
        list += "'" + std::string(keyword.text) + "'";
    }
    return list;
}

// Walks the arguments once, left to right, filling m_options. The first failure stops the walk and
// leaves its UTF-8 message in m_error for ParsedArguments.
class Parser {
public:
    explicit Parser(std::span<const char* const> args) : m_args(args) {}

    ParsedArguments Run()
    {
        bool optionsEnded = false;
        while (m_next < m_args.size()) {
            std::string_view arg = m_args[m_next++];
            bool ok = true;
            // A lone "-", an empty or one-character argument, anything not starting with "-", and
            // every argument after "--" is handed to Operand.
            if (optionsEnded || arg == "-" || arg.size() < 2 || arg[0] != '-')
                ok = Operand(arg);
            else if (arg == "--")
                optionsEnded = true;
            else if (arg.starts_with("--"))
                ok = LongOption(arg.substr(2));
            else
                ok = ShortOptions(arg.substr(1));
            if (!ok)
                return {std::nullopt, m_error};
            // --help or --version returns at once. Later arguments are not looked at and Finish
            // does not run, so "--help --bogus" still shows the help.
            if (m_options.action != CliAction::Run)
                return {m_options, {}};
        }
        // The cross-option checks run only after every argument has been read, since they depend
        // on options that may come later.
        if (!Finish())
            return {std::nullopt, m_error};
        return {m_options, {}};
    }

private:
    bool LongOption(std::string_view text)
    {
        // The text is split at the first "=", so "--condition=a=b" gives the value "a=b", and
        // "--result=" gives an empty value.
        std::size_t equals = text.find('=');
        std::string_view name = text.substr(0, equals);
        for (const OptionSpec& known : Options) {
            if (known.longName != name)
                continue;
            const std::string spelled = "--" + std::string(name);
            if (equals != std::string_view::npos) {
                if (known.takes == Takes::Nothing)
                    return Fail(Tr("option '%s' takes no value", {spelled}));
                return Apply(known, text.substr(equals + 1), spelled);
            }
            // Without "=", a value-taking option consumes the next argument even if it starts with
            // "-", so "-e -x" searches for "-x".
            return known.takes == Takes::Value ? ApplyNextValue(known, spelled) : Apply(known, {}, spelled);
        }
        return Fail(Tr("unknown option '%s'", {"--" + std::string(name)}));
    }

    // A bundle of short options; one that takes a value takes the rest of the
    // bundle, or the next argument when the bundle ends with it.
    bool ShortOptions(std::string_view bundle)
    {
        // Options in a bundle are applied in order. "-iy" applies -i then -y; "-oFILE" gives -o
        // the value "FILE"; "-io" makes the next argument the result file. An unknown letter fails
        // the whole argument.
        for (std::size_t i = 0; i < bundle.size(); ++i) {
            const OptionSpec* known = FindShort(bundle[i]);
            if (!known)
                return Fail(Tr("unknown option '%s'", {"-" + std::string(1, bundle[i])}));
            const std::string spelled = "-" + std::string(1, bundle[i]);
            if (known->takes == Takes::Nothing) {
                if (!Apply(*known, {}, spelled))
                    return false;
                // -h inside a bundle ends it at once, as Run does for a whole argument.
                if (m_options.action != CliAction::Run)
                    return true;
                continue;
            }
            if (i + 1 < bundle.size())
                return Apply(*known, bundle.substr(i + 1), spelled);
            return ApplyNextValue(*known, spelled);
        }
        return true;
    }

    // Returns the first entry with that letter. A letter of 0 cannot reach here because C-string
    // arguments hold no NUL byte.
    static const OptionSpec* FindShort(char letter)
    {
        for (const OptionSpec& known : Options) {
            if (known.shortName == letter)
                return &known;
        }
        return nullptr;
    }

    // Consumes the next argument whatever it looks like, advancing m_next so Run does not see it
    // again.
    bool ApplyNextValue(const OptionSpec& known, const std::string& spelled)
    {
        if (m_next >= m_args.size())
            return Fail(Tr("option '%s' needs a value", {spelled}));
        return Apply(known, m_args[m_next++], spelled);
    }

    bool Apply(const OptionSpec& known, std::string_view value, const std::string& spelled)
    {
        switch (known.id) {
        case OptionId::Result:
            // "-o -" sends the result to standard output and drops any earlier "-o FILE", while a
            // later "-o FILE" turns it off again, so the last -o wins.
            if (value == "-") {
                m_options.resultToStdout = true;
                m_options.resultFile.reset();
                return true;
            }
            m_options.resultToStdout = false;
            return ConvertInto(value, Tr("the result file name"), m_options.resultFile);
        case OptionId::Conditions: {
            std::optional<std::string> path;
            if (!ConvertInto(value, Tr("the condition file name"), path))
                return false;
            // Only "-c -" is refused when repeated; the same file path given twice is kept twice.
            if (*path == StandardInputOperand && std::ranges::count(m_options.conditionFiles, *path) > 0)
                return Fail(Tr("'%s -' is given twice: standard input can be read only once", {spelled}));
            m_options.conditionFiles.push_back(std::move(*path));
            return true;
        }
        case OptionId::Condition: return AddCondition(value, spelled);
        case OptionId::Exclude: return AddExclusions(value, spelled);
        // Flag options only switch a setting on; no option switches one off.
        case OptionId::NoWildcards: return Set(m_options.noWildcards);
        case OptionId::Kind: return Choose(Kinds, value, spelled, m_options.fileKind);
        case OptionId::Delimiter: return SetDelimiter(value, spelled);
        case OptionId::Fields: return ConvertInto(value, Tr("the argument of %s", {spelled}), m_options.searchCol);
        case OptionId::Output: return Choose(Outputs, value, spelled, m_options.pickMode);
        case OptionId::Field: return SetField(value, spelled);
        case OptionId::Comment: return Choose(Comments, value, spelled, m_options.coment);
        case OptionId::IgnoreCase: return Set(m_options.ignoreCase);
        case OptionId::NoMemory: return Set(m_options.noMemory);
        case OptionId::ByCondition: return Set(m_options.byCondition);
        case OptionId::FirstOnly: return Set(m_options.firstOnly);
        case OptionId::NoExclusions: return Set(m_options.noExclusions);
        case OptionId::KeepQuotes: return Set(m_options.keepQuotes);
        case OptionId::ScreenSaverOff: return Set(m_options.screenSaverOff);
        case OptionId::Settings: return Set(m_options.useSettings);
        case OptionId::Yes: return Set(m_options.assumeYes);
        case OptionId::Help: m_options.action = CliAction::ShowHelp; return true;
        case OptionId::Version: m_options.action = CliAction::ShowVersion; return true;
        case OptionId::Dir: return ConvertInto(value, Tr("the directory name"), m_options.searchDir);
        case OptionId::Pattern: return ConvertInto(value, Tr("the file name pattern"), m_options.pattern);
        case OptionId::Recursive: return Set(m_options.recursive);
        case OptionId::Jobs: return SetJobs(value, spelled);
        case OptionId::SaveConditions: return SetSaveConditions(value, spelled);
        case OptionId::AllConditions: return Set(m_options.allConditions);
        case OptionId::IgnoreWidth: return Set(m_options.ignoreWidth);
        case OptionId::Json: return SetListing(HitListing::Json);
        case OptionId::Quiet: return Set(m_options.quiet);
        case OptionId::Count: return SetListing(HitListing::Counts);
        case OptionId::FilesWithHits: return SetListing(HitListing::FilesWithHits);
        case OptionId::Encoding: return Choose(Encodings, value, spelled, m_options.encodingMode);
        case OptionId::ResultEncoding: return Choose(ResultEncodings, value, spelled, m_options.resultEncoding);
        }
        // Reached only for an OptionId that the switch above has no case for.
        return Fail(Tr("unhandled option '%s'", {spelled}));
    }

    static bool Set(bool& flag)
    {
        flag = true;
        return true;
    }

    template <std::size_t N>
    bool Choose(const Keyword (&table)[N], std::string_view value, const std::string& spelled,
                std::optional<int>& target)
    {
        // A repeated keyword option overwrites the earlier value; on a bad value target is left
        // empty and parsing stops.
        target = LookUp(table, value);
        if (!target)
            return Fail(Tr("invalid argument '%s' for '%s' (valid: %s)", {value, spelled, Choices(table)}));
        return true;
    }

    bool SetListing(HitListing listing)
    {
        // Repeating the same listing option is accepted; only two different ones, e.g. --json with
        // --count, fail.
        if (m_options.listing != HitListing::None && m_options.listing != listing)
            return Fail(Tr("give only one of --json, --count and --files-with-hits (-l)"));
        m_options.listing = listing;
        return true;
    }

    bool AddCondition(std::string_view value, const std::string& spelled)
    {
        // The empty check comes before conversion, so "-e ''" gets its own message instead of the
        // conversion error.
        if (value.empty())
            return Fail(Tr("the condition of '%s' is empty", {spelled}));
        std::optional<std::string> text;
        if (!ConvertSearchText(value, Tr("the condition of %s", {spelled}), text))
            return false;
        m_options.conditions.push_back(ConditionOption{std::move(*text), std::nullopt});
        return true;
    }

    bool AddExclusions(std::string_view value, const std::string& spelled)
    {
        // --exclude always attaches to the most recent -e. "-e a --exclude x -e b" gives "a" the
        // exclusions "x" and "b" none. Conditions read with -c are not in this list, so --exclude
        // after only -c fails.
        if (m_options.conditions.empty())
            return Fail(Tr("'%s' must follow the condition (-e) it belongs to", {spelled}));
        std::optional<std::string>& exclusions = m_options.conditions.back().exclusions;
        if (exclusions)
            return Fail(
                Tr("'%s' is given twice for the same condition; separate the strings with commas", {spelled}));
        if (value.empty())
            return Fail(Tr("the exclusion strings of '%s' are empty", {spelled}));
        return ConvertSearchText(value, Tr("the argument of %s", {spelled}), exclusions);
    }

    bool SetDelimiter(std::string_view value, const std::string& spelled)
    {
        std::optional<std::string> delimiter;
        if (!ConvertInto(value, Tr("the argument of %s", {spelled}), delimiter))
            return false;
        // The one-byte rule applies to the code page 932 form, so a character that converts to two
        // bytes is refused even though it is a single character.
        if (delimiter->size() != 1)
            return Fail(Tr("'%s' takes one single-byte character, not '%s'", {spelled, value}));
        m_options.etcDelim = std::move(delimiter);
        return true;
    }

    bool SetSaveConditions(std::string_view value, const std::string& spelled)
    {
        // "-" is refused here, even though -o accepts it, because the conditions are always
        // written to a named file.
        if (value == "-")
            return Fail(Tr("'%s' writes to a file, not to standard output ('-')", {spelled}));
        if (value.empty())
            return Fail(Tr("the file name of '%s' is empty", {spelled}));
        return ConvertInto(value, Tr("the condition file name"), m_options.saveConditions);
    }

    bool SetField(std::string_view value, const std::string& spelled)
    {
        int number = 0;
        // from_chars takes an optional "-" but no "+" or spaces, and the whole value must be read.
        // "3x", "+3" and " 3" are refused, out-of-range numbers fail with result_out_of_range, and
        // "0" or "-2" are accepted here.
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (value.empty() || error != std::errc() || end != value.data() + value.size())
            return Fail(Tr("'%s' takes a field number, not '%s'", {spelled, value}));
        m_options.keyCol = number;
        return true;
    }

    bool SetJobs(std::string_view value, const std::string& spelled)
    {
        int number = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // Only 1 to MostJobs (1024) is accepted; e.g. "0" or "2000" fails with the range in the
        // message.
        if (value.empty() || error != std::errc() || end != value.data() + value.size() || number < 1
            || number > MostJobs)
            return Fail(Tr("'%s' takes a number of threads from 1 to %s, not '%s'",
                           {spelled, std::to_string(MostJobs), value}));
        m_options.jobs = number;
        return true;
    }

    bool Operand(std::string_view arg)
    {
        // Standard input is refused as a source because the source must be read twice.
        if (arg == "-")
            return Fail(Tr("standard input ('-') cannot be the SOURCE-FILE: a source is read twice, once to count"
                           " its records and once to search them; save it to a file first"));
        // A second operand fails even after "--", because only one SOURCE-FILE is held.
        if (m_options.sourceFile)
            return Fail(Tr("more than one SOURCE-FILE given ('%s')", {arg}));
        return ConvertInto(arg, Tr("the source file name"), m_options.sourceFile);
    }

    // The checks that need the whole command line, and the settings that one
    // option implies for another.
    bool Finish()
    {
        // --save-conditions turns the run into a SaveConditions action, so it refuses every option
        // that names what to search or where to write.
        if (m_options.saveConditions) {
            if (m_options.sourceFile || m_options.searchDir || m_options.resultFile || m_options.resultToStdout)
                return Fail(Tr("--save-conditions writes the conditions and runs no extraction: "
                               "give it no SOURCE-FILE, --dir or --result"));
            m_options.action = CliAction::SaveConditions;
        }
        if (m_options.listing != HitListing::None && m_options.resultToStdout)
            return Fail(Tr("--json, --count and --files-with-hits (-l) write to standard output: give the result "
                           "file with -o FILE, or leave -o out"));
        if (m_options.sourceFile && m_options.searchDir)
            return Fail(Tr("give either a SOURCE-FILE or --dir, not both"));
        if ((m_options.pattern || m_options.recursive) && m_options.sourceFile)
            return Fail(Tr("--pattern and --recursive go with --dir, not with a SOURCE-FILE"));
        // --settings and --save-conditions lift the need for a source, since then the stored job
        // or the condition file is what matters.
        if (!m_options.sourceFile && !m_options.searchDir && !m_options.useSettings && !m_options.saveConditions)
            return Fail(Tr("no SOURCE-FILE or --dir given"));
        // --delimiter implies --kind other. "--kind other" given explicitly is fine, and any other
        // --kind fails, whichever order the two options came in.
        if (m_options.etcDelim) {
            if (m_options.fileKind && *m_options.fileKind != JobSettings::OtherKind)
                return Fail(Tr("--delimiter goes with --kind other"));
            m_options.fileKind = JobSettings::OtherKind;
        }
        if (m_options.allConditions && m_options.byCondition)
            return Fail(AllConditionsGroupConflict());
        // --field implies --output field in the same way: a different --output fails, and no
        // --output is filled in.
        if (m_options.keyCol) {
            if (m_options.pickMode && *m_options.pickMode != JobSettings::FieldOutput)
                return Fail(Tr("--field goes with --output field"));
            m_options.pickMode = JobSettings::FieldOutput;
        }
        return true;
    }

    bool ConvertInto(std::string_view utf8, const std::string& what, std::optional<std::string>& target)
    {
        // target ends as nullopt when the conversion fails, and FailUnconvertible supplies the
        // message.
        target = cp932::FromUtf8(utf8);
        return target.has_value() || FailUnconvertible(utf8, what);
    }

    // Search and exclusion strings take the symbols that input methods type
    // under other code points (〜 U+301C ...) as the code page's characters.
    bool ConvertSearchText(std::string_view utf8, const std::string& what, std::optional<std::string>& target)
    {
        // The look-alike symbols are mapped before conversion, so "〜" U+301C converts to its code
        // page 932 character instead of failing.
        target = cp932::FromUtf8(cp932::MapTypedLookAlikesUtf8(utf8));
        return target.has_value() || FailUnconvertible(utf8, what);
    }

    bool FailUnconvertible(std::string_view utf8, const std::string& what)
    {
        // The message quotes the argument as given in UTF-8, since it has no code page 932 form to
        // show.
        return Fail(Tr("%s '%s' cannot be used: it holds a character that has no code page 932 (Shift_JIS) "
                       "form, or is not UTF-8",
                       {what, utf8}));
    }

    // Always returns false, so that callers can write "return Fail(...)".
    bool Fail(std::string message)
    {
        m_error = std::move(message);
        return false;
    }

    // m_next is the index of the next unread argument, shared by Run and ApplyNextValue.
    std::span<const char* const> m_args;
    std::size_t m_next = 0;
    CliOptions m_options;
    std::string m_error;
};

}  // namespace

std::string AllConditionsGroupConflict()
{
    // Kept outside the parser so that code checking a stored job can give the same wording.
    return Tr("--by-condition and --all-conditions cannot be used together: when a record must match every "
              "condition, its hits belong to no single condition");
}

ParsedArguments ParseArguments(std::span<const char* const> args)
{
    // Each call builds a fresh Parser, so no state carries over between calls.
    return Parser(args).Run();
}
