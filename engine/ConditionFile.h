#pragma once
// The condition file: the text file the condition list is saved to and read
// back from, shared by the window program and lodestrel-cli. Each condition is
// one line "disabled,search string,exclusion flag,exclusion strings" ("%d,%s,
// %d,%s" with CR LF), neither quoted nor escaped. A line is read back by its
// number of fields, split at commas outside double quotes (the quotes stay in
// the text): 1 field is a search string, 3 are search string, exclusion flag
// and exclusion strings, 4 are the line as written. A condition read from a
// file always has WildMode 1.
//
// Two readings rescue lines that the field counts alone would refuse, so that
// every file the program writes reads back, while no line those counts accept
// is read differently:
// - 5 and more fields whose 1st and 3rd are "0" or "1" are a written line whose
//   exclusion strings hold commas: fields 4 to n, joined again with commas,
//   are the exclusion strings.
// - A line still refused that holds an odd number of double quotes (a lone
//   quote, as in "060*, opens a quoted section that swallows the commas after
//   it) is split once more at every comma, quotes taken as ordinary bytes, and
//   read by the same rules. A line with balanced quotes is never re-split: its
//   quoted commas are the author's.
//
// Files are written in code page 932. A file saved in UTF-8 (with or without
// a byte-order mark) or in UTF-16 (with one) is read as such and its lines
// converted to code page 932; a line holding a character that code page 932
// lacks refuses the file with a read error naming the line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/text/Cp932Literal.h"
#include "settings/SearchInf.h"

class SearchList;

namespace platform {
class RecordReader;
}

// One line as the program writes it for condition, "\n" at its end.
std::string ConditionFileLine(const CSearchInf& condition);

// Writes every condition of list, the first to the last, to path (code page
// 932), created or emptied. A failed write stops the writing; the file then
// holds the lines before it.
platform::FileResult WriteConditionFile(std::string_view path, const SearchList& list);

// A condition whose line would not read back as the same condition: the
// format neither quotes nor escapes, so a comma in the search string splits
// the line there, and quotes can join fields or vanish.
struct UnsavableCondition {
    enum class Reason {
        CommaInSearchString,
        DoubleQuotes,  // quotes in the search or exclusion strings that reading would change
        NotReadBack,   // any other, e.g. a line end or a 0x1A byte in a string
    };
    std::string searchString;  // code page 932
    Reason reason;
};

// The first condition of list whose line would not read back, through the
// reader of condition files, as itself (WildMode aside, which the file does
// not keep); nullopt when the whole list can be written. A list it refuses
// must not be written at all.
std::optional<UnsavableCondition> FindUnsavableCondition(const SearchList& list);

// What the user is told about an unsavable condition (code page 932).
std::string UnsavableConditionMessage(const UnsavableCondition& unsavable);

// What the user is told when WriteConditionFile failed (code page 932): the
// file cannot be created, or the reason a write failed.
std::string WriteFailureMessage(const platform::FileError& error);

// What the user is told when a write is asked for an empty list (code page 932).
inline constexpr std::string_view NothingToWriteMessage = "出力する検索文字が１件も有りません。"_cp932;

// A line of a condition file made into a condition. A line whose search
// string is empty gives no condition (an empty search string would end the
// stored list at the next start) and is passed over like an empty line.
struct ConditionLine {
    std::optional<CSearchInf> condition;  // nullopt when refused or without a search string
    bool refused = false;                 // its number of fields is not one the file has
    int fieldCount = 0;                   // its fields, split at commas outside quotes
};

ConditionLine ConditionFromLine(std::string_view line);

// The refusal of a line with fieldCount fields, code page 932.
std::string UnsupportedFieldCountMessage(int fieldCount);

// A non-empty line of a condition file and its number in the file (from 1).
struct ConditionFileLineAt {
    int number = 0;
    std::string text;
};

// The non-empty lines of a condition file, or what stopped the reading.
struct ConditionFileLines {
    std::vector<ConditionFileLineAt> lines;
    platform::FileResult error;  // the open or read error; the lines before a read error stay
};

// Condition files are small by nature: a line longer than this, or a file
// larger or of more lines, is refused with a read error (EFBIG) that says
// which limit it passed, so that a file of one endless line or a stream that
// never ends (yes | lodestrel-cli -c -) cannot take the memory away. Running
// out of memory while reading is a read error too (ENOMEM).
inline constexpr std::size_t ConditionLineLimit = std::size_t{64} << 10;        // bytes, line end not counted
inline constexpr std::uint64_t ConditionFileSizeLimit = std::uint64_t{64} << 20;  // bytes, line ends counted
inline constexpr int ConditionFileLineLimit = 1000000;                          // lines, empty ones counted

// Reads the open reader to its end; path names the file in errors.
ConditionFileLines ReadConditionFileLines(platform::RecordReader& reader, std::string_view path);
// Opens path (code page 932) and reads it.
ConditionFileLines ReadConditionFileLines(std::string_view path);

// What the user is told when reading a condition file failed (code page 932):
// the file cannot be opened, or the reason a read failed.
std::string ReadFailureMessage(const platform::FileError& error);

// The conditions of a whole condition file, in file order, duplicates
// included, or the message (code page 932) that refuses the file: the open or
// read error, or "name(line): " and the refusal of the first refused line.
struct ConditionFileContents {
    std::vector<CSearchInf> conditions;
    std::string error;  // empty when the file was read whole
};

// name is how messages call the file.
ConditionFileContents ConditionsFromLines(const ConditionFileLines& read, std::string_view name);
