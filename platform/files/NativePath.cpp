// Conversion of file names for system calls.

#include "platform/files/NativePath.h"

#include <cerrno>

#include "platform/text/Convert.h"
#include "platform/text/MessageWords.h"

namespace platform {

FileResult ToNativePath(std::string_view path, std::string& native)
{
    // Checked before conversion, since a NUL would end the C string early.
    if (path.find('\0') != std::string_view::npos)
        return FileError{FileOperation::Open, EINVAL, "The file name contains a NUL byte",
                         std::string(path)};
    std::optional<std::string> utf8 = cp932::ToUtf8(path);
    if (!utf8)
        return FileError{FileOperation::Open, EILSEQ,
                         "The file name has characters that code page 932 does not define",
                         std::string(path)};
    // native is written only on success; on either error it keeps its old contents.
    native = std::move(*utf8);
    return std::nullopt;
}

std::string UnrepresentablePathMessage(std::string_view shown)
{
    const std::string format = MessageWords(UnrepresentablePathFormat);
    const std::size_t place = format.find("%s");
    // A format without a placeholder is returned unchanged, without the path.
    if (place == std::string::npos)
        return format;
    // Only the first "%s" is replaced: the two bytes are dropped and shown takes their place, so
    // "<%s>" with shown "a?b" gives "<a?b>".
    return format.substr(0, place) + std::string(shown) + format.substr(place + 2);
}

}  // namespace platform
