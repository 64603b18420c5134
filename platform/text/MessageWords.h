#pragma once
// The words a message is told in. The window program tells every message in
// the code page 932 words it is written in; the command-line program installs
// a translation that tells each one in its user's language.

#include <string>
#include <string_view>

namespace platform {

// A message's text (code page 932) in other words, code page 932 too; the
// text itself when it knows no other.
using MessageTranslation = std::string (*)(std::string_view text);

// Installed once at the start of the program, before any run or thread.
void UseMessageTranslation(MessageTranslation translation);

// text through the installed translation; text itself when there is none.
std::string MessageWords(std::string_view text);

}  // namespace platform
