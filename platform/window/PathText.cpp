/*
 * Converts paths between code page 932 and Qt's UTF-16 with the cp932 converters. The conversion
 * toward Qt is lossy; the one from Qt refuses text it cannot convert.
 */
#include "platform/window/PathText.h"

#include "platform/files/NativePath.h"
#include "platform/text/Convert.h"

namespace platform {

QString PathToQt(std::string_view cp932)
{
    return QString::fromStdU16String(cp932::ToUtf16Lossy(cp932));
}

std::optional<std::string> PathFromQt(const QString& path)
{
    return cp932::FromUtf16(path.toStdU16String());
}

QString ShowablePath(const QString& path)
{
    QString shown = path;
    for (QChar& c : shown)
        if (!cp932::FromUtf16(std::u16string(1, c.unicode())))
            c = u'?';
    return shown;
}

std::string UnrepresentablePathMessage(const QString& path)
{
    // "?" stands in when the conversion still fails.
    return UnrepresentablePathMessage(cp932::FromUtf16(ShowablePath(path).toStdU16String()).value_or("?"));
}

}  // namespace platform
