/*
 * Converts each message from UTF-8 to code page 932 once, on first use, and returns the same
 * static string afterwards; value() throws if the conversion fails.
 */
#include "platform/window/StandardMessages.h"

#include "platform/text/Convert.h"

namespace platform {

const std::string& NoCp932FormMessage()
{
    static const std::string text = cp932::FromUtf8("シフトJISで表せない文字が含まれています。").value();
    return text;
}

const std::string& OutOfMemoryMessage()
{
    static const std::string text = cp932::FromUtf8("メモリが不足しています。").value();
    return text;
}

}  // namespace platform
