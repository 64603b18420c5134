// The texts Qt's Japanese translation lacks, in the words it uses elsewhere.

#include "platform/window/QtJapaneseGaps.h"

#include <cstring>

namespace platform {
namespace {

struct Gap {
    const char* context;
    const char* source;
    const char* japanese;  // UTF-8
};

// QAbstractFileIconProvider::type: a folder, the file system's root, and a
// file whose kind the MIME database cannot name.
constexpr Gap kGaps[] = {
    {"QAbstractFileIconProvider", "Folder", "フォルダ"},
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
    {"QAbstractFileIconProvider", "File", "ファイル"},
};

}  // namespace

QString QtJapaneseGaps::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText)
        return {};
    for (const Gap& gap : kGaps)
        if (std::strcmp(context, gap.context) == 0 && std::strcmp(sourceText, gap.source) == 0)
            return QString::fromUtf8(gap.japanese);
    return {};
}

}  // namespace platform
