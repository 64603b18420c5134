/*
 * Maps the two Windows face names to IPA faces by exact UTF-8 match and builds the dialogs' fonts
 * from the result. Any other name passes through unchanged, and its lookup is left to Qt.
 */
#include "platform/window/Fonts.h"

namespace platform {

QString SubstituteFace(std::string_view faceUtf8)
{
    if (faceUtf8 == "ＭＳ Ｐゴシック")
        return QStringLiteral("IPAPGothic");
    if (faceUtf8 == "ＭＳ ゴシック")
        return QStringLiteral("IPAGothic");
    return QString::fromUtf8(faceUtf8.data(), static_cast<qsizetype>(faceUtf8.size()));
}

QFont DialogFont(std::string_view faceUtf8, int points)
{
    QFont font(SubstituteFace(faceUtf8));
    font.setPointSize(points);
    return font;
}

QFont FixedPitchFont()
{
    return DialogFont("ＭＳ ゴシック", 9);
}

QFont MessageBoxFont()
{
    return DialogFont("ＭＳ Ｐゴシック", 9);
}

}  // namespace platform
