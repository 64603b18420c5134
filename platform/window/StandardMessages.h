#pragma once
// The window layer's own messages, as code page 932 text for the prompter.

#include <string>

namespace platform {

// "シフトJISで表せない文字が含まれています。": text the program cannot take.
const std::string& NoCp932FormMessage();

// "メモリが不足しています。": an operation ran out of memory.
const std::string& OutOfMemoryMessage();

}  // namespace platform
