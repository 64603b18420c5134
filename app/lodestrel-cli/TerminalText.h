#pragma once
// Text bound for a terminal. A file name may hold control characters, escape
// sequences among them, that would move the cursor, clear the screen or retitle
// the window when printed as they are; on a terminal they are shown as "?", as
// ls does. Output to a file or a pipe is left as it is.

#include <cstdio>
#include <string>
#include <string_view>

// Whether the control characters a message is made of stay: a message keeps
// its line ends and tabs, the one-line progress display keeps none.
enum class LineBreaks { Kept, Replaced };

// utf8 with every C0 control character (apart from LF and TAB when breaks is
// Kept), DEL and every C1 control character (U+0080 to U+009F) replaced by "?".
std::string ShownOnTerminal(std::string_view utf8, LineBreaks breaks);

// utf8 as it must be written to stream: ShownOnTerminal with LineBreaks::Kept
// when stream is a terminal, otherwise unchanged.
std::string ForStream(std::FILE* stream, std::string_view utf8);
