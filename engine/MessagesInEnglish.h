#pragma once
// The engine's messages in English: the words a translation of them starts
// from (the message catalogue's keys of the command-line program).

#include <span>
#include <string_view>

namespace msg {

// One message: its code page 932 text, as the window tells it, and the same in English.
struct EnglishForm {
    std::string_view cp932;
    const char* english;  // with the same "%s" and "%d" places, in the same order
};

// Every message the engine can tell through the message translation.
std::span<const EnglishForm> EnglishForms();

// The English of text (one of the messages); nullptr for any other text.
const char* EnglishOf(std::string_view text);

}  // namespace msg
