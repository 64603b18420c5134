#pragma once
// Measures cell texts for one auto-sizing pass: each distinct text is
// converted and measured once per font and layout, however many cells hold it.

#include <QFont>
#include <QFontMetrics>
#include <QSize>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace grid {

class TextMeasure {
public:
    // The size of code page 932 text in font, laid out as format says
    // (platform::FormattedTextExtent). The font must outlive the pass.
    QSize Extent(const QFont& font, std::string_view text, std::uint32_t format);
    // How many texts were really measured.
    int Measurements() const { return m_measurements; }

private:
    struct FontCache {
        QFontMetrics metrics;
        std::unordered_map<std::string, QSize> sizes;
    };
    FontCache& CacheFor(const QFont& font, bool wraps);

    std::map<std::pair<const QFont*, bool>, FontCache> m_caches;
    FontCache* m_last = nullptr;
    std::pair<const QFont*, bool> m_lastKey{nullptr, false};
    int m_measurements = 0;
};

}  // namespace grid
