#pragma once
// The window layer's own messages, as code page 932 text for the prompter.

#include <string_view>

#include "platform/text/Cp932Literal.h"

namespace platform {

// Text the program cannot take.
inline constexpr std::string_view NoCp932FormMessage = "シフトJISで表せない文字が含まれています。"_cp932;

// An operation ran out of memory.
inline constexpr std::string_view OutOfMemoryMessage = "メモリが不足しています。"_cp932;

}  // namespace platform
