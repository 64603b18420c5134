// The texts of --help and --version.

#include "app/lodestrel-cli/HelpText.h"

#include "app/lodestrel-cli/MessageLanguage.h"
#include "platform/system/VersionBlock.h"

// TRANSLATORS: each part of --help is one message; keep the option names and
// the columns (the options from column 3, their descriptions from column 28).
std::string HelpText()
{
    // Each section is its own Tr call, so the catalogue holds five separate entries and a
    // translator works on one section at a time. Every section but the last ends in an empty line,
    // which becomes the blank line between sections once they are concatenated. Tr passes the
    // translation through Fill with no values, so a "%%" typed in a section would print as one
    // "%", and any other "%" stays as written. The raw strings keep the JSON quotes and the
    // backslash of "\n" literally. The exit-status section must match the values of ExitCode: 0 to
    // 4, then 130, 141 and 143.
    return Tr(R"(Usage: lodestrel-cli [OPTION]... SOURCE-FILE
       lodestrel-cli [OPTION]... --dir DIR [--pattern GLOB] [--recursive]
       lodestrel-cli [CONDITION OPTION]... --save-conditions FILE
Extract the records of code page 932 (Shift_JIS) text files that match any of
the search conditions (or all of them, with --all-conditions) into a result
file, as the window program does.

)") + Tr(R"(  -o, --result FILE        the result file; '-' (or no -o) writes to standard
                           output: on a terminal the hits are shown in UTF-8,
                           a file or a pipe gets the result's bytes unchanged
      --json               on standard output, instead of the hits, one JSON
                           object per hit: {"type":"hit","file":F,"line":N,
                           "conditions":[N,...],"text":T} (the numbers of the
                           conditions that hit the record, from 1; with
                           --by-condition the one whose pass wrote it; T in
                           UTF-8, with "bytes" in base64 beside it when the
                           hit does not decode), then {"type":"summary",
                           "files":N,"hits":N,"skips":N,"unreadable":N}
      --count              on standard output, instead of the hits, the number
                           of hits of each file read (N, or FILE:N with --dir)
  -l, --files-with-hits    on standard output, instead of the hits, the name
                           of each file with a hit
  -q, --quiet              print no summary (the summary object of --json stays)
  -c, --conditions FILE    add the conditions of a condition file (the format
                           the window saves); repeatable; '-' reads them from
                           standard input; code page 932, UTF-8 or UTF-16
                           (with a byte-order mark); at most 64 MiB and
                           1,000,000 lines, a line at most 64 KiB
  -e, --condition TEXT     add one condition (repeatable, in order after those
                           of --conditions)
      --exclude LIST       exclusion strings for the condition just given with
                           -e (comma-separated, as typed in the window)
      --no-wildcards       '*' and '?' are ordinary characters in every condition
      --save-conditions FILE
                           write the conditions of --settings, -c and -e to
                           FILE as the window saves them, and search nothing
      --kind KIND          auto | csv | tab | text | other (default auto)
      --encoding ENC       auto | cp932 | utf-8 (default auto): the sources'
                           encoding; auto decides each file on its own from
                           its byte-order mark (UTF-8, UTF-16LE, UTF-16BE) or
                           from its first 64 KiB (valid UTF-8 holding a
                           multi-byte character), else code page 932
      --result-encoding ENC
                           source | cp932 | utf-8 (default source): the
                           result's encoding; source writes the hits of one
                           SOURCE-FILE in its encoding (a UTF-16 one's in
                           UTF-8) and those of --dir in code page 932; the
                           hits, fields and the file names of tag-jump lines
                           are converted; a character that code page 932
                           lacks is written as '?', and such hits are counted
                           in the summary and on standard error
      --delimiter C        the one-byte delimiter of --kind other (default |);
                           given alone it implies --kind other
      --fields LIST        test the conditions against these fields (e.g. 2,5)
                           instead of the whole line
      --output FORM        line | tag | field (default line)
      --field N            the field written by --output field (default 1);
                           given alone it implies --output field
      --comment C          none | '#' | '@' | '!' | '*' (default none)
      --keep-quotes        field values keep the double quotes of their quoted
                           sections (by default "a,b" reads a,b)
  -i, --ignore-case        upper and lower case are not distinguished
      --ignore-width       full-width and half-width forms are the same: full-
                           width ASCII is ASCII, the ideographic space a space,
                           half-width katakana full-width (a voiced mark after
                           one is taken into it); '?' then stands for one
                           character; records are written as they stand
      --no-memory          do not read the source into memory first
      --by-condition       write the hits grouped by condition, in condition order
      --all-conditions     a record is a hit only when every condition matches
                           it (each on the line or on any of --fields); a record
                           that only exclusion strings keep out counts once as
                           skipped; not with --by-condition
      --first-only         stop searching a file after its first hit
      --no-exclusions      use no exclusion strings
      --screen-saver-off   switch the screen saver off during the run
      --dir DIR            search every file of DIR whose name matches the pattern
      --pattern GLOB       the file name pattern of --dir (default *.txt;
                           '*' and '?', case-insensitive)
  -r, --recursive          with --dir, search the subdirectories too
  -j, --jobs N             with --dir, search the files on N threads (default:
                           one per processor); the result is the same for any N
      --settings           start from the job and conditions the window program
                           has stored; the options above override single settings
  -y, --yes                answer Yes to every question
  -h, --help               show this help
      --version            show the version

)") + Tr(R"(Arguments are UTF-8; text that has no code page 932 form is refused. A source
is a regular file: it is read twice (counted, then searched), so standard input
('-') cannot be one. The result is written with CR LF line ends, in the
encoding of --result-encoding. Checks that need no file (result file, conditions, field numbers) are made
before the source is read. With --json, --count or -l and -o FILE the result
file gets the hits as usual. Messages go to standard error, the summary to
standard output (to standard error when the hits or a listing of them go
there); on a terminal, control characters in them are shown as '?'. A question is asked on the terminal;
without one it is answered No, or Yes with --yes. Ctrl-C (or SIGTERM) stops the
run at the next hundredth record, keeps what was written and prints the
summary (a count of the source or a walk of --dir stops too); a second one ends
the program at once. When the reader of the result
goes away (-o - | head), the program ends quietly by SIGPIPE. The companion
program of the stored job is never started. A result that is the source or a
condition file (the same file by any name, or standard output that is it) is
refused. A file of --dir whose name has no code page 932 form is reported and
left out. In tag-jump lines a line end in a file name is written as \n.

)") + Tr(R"(Messages, --help and the summary are in Japanese when the locale is Japanese
(LANG=ja_JP.UTF-8; LC_ALL, LC_MESSAGES and LANGUAGE as for gettext), and in
English otherwise; the result's bytes are the same in every locale.

)") + Tr(R"(Exit status:
  0    the run completed, found at least one hit and read every source
  1    the run completed and found no hit
  2    bad arguments, or an input error (nothing was searched): a result that
       cannot be created or is the source or a condition file, a condition
       file beyond the limits, a --dir that cannot be read, ...
  3    the run completed, but a source file could not be read (or was left
       out after the memory question was answered No, or for a name without
       a code page 932 form)
  4    writing the result or the summary failed; the run stopped (with
       --save-conditions: writing FILE failed, or a condition cannot be
       saved in a condition file, e.g. a search string with a comma)
  130  the run was stopped by Ctrl-C (SIGINT); the result keeps what was written
  141  the reader of the result went away (SIGPIPE)
  143  the run was stopped by SIGTERM; the result keeps what was written
)");
}

// The --version text is built by the shared platform routine and is not passed through Tr here.
// Unlike HelpText and HelpHint, this function itself adds no translation step.
std::string VersionText()
{
    // The program name is passed as a literal. So the text names lodestrel-cli even when the
    // executable has been renamed or is started through a link.
    return platform::VersionText("lodestrel-cli");
}

// A refused command line gets only this one pointer to --help, not the whole of HelpText. This
// keeps the error output short and leaves the full text to an explicit --help.
std::string HelpHint()
{
    // The newline is added after translation, so the catalogue entry has no line end and a
    // translation cannot drop it or double it. The program name inside the quotes is part of the
    // msgid. Changing it means changing this string and every translation of it together.
    return Tr("Try 'lodestrel-cli --help' for more information.") + "\n";
}
