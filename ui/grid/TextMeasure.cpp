/*
 * Caches text sizes for one measuring pass at two levels: one cache per font object and wrap mode,
 * each holding sizes keyed by the text's bytes. The cache used last is remembered, so a run of
 * cells in one font skips the map lookup.
 */
#include "ui/grid/TextMeasure.h"

#include "platform/window/EditedText.h"
#include "platform/window/TextFormat.h"

namespace grid {

TextMeasure::FontCache& TextMeasure::CacheFor(const QFont& font, bool wraps)
{
    // Fonts are told apart by address, so equal fonts at different addresses get separate caches.
    const std::pair<const QFont*, bool> key{&font, wraps};
    if (m_last && key == m_lastKey)
        return *m_last;
    auto found = m_caches.find(key);
    if (found == m_caches.end())
        found = m_caches.emplace(key, FontCache{QFontMetrics(font), {}}).first;
    m_lastKey = key;
    // std::map keeps its elements' addresses when others are inserted, so this pointer stays valid
    // across later calls.
    m_last = &found->second;
    return *m_last;
}

QSize TextMeasure::Extent(const QFont& font, std::string_view text, std::uint32_t format)
{
    // Text wraps only with word break and without single line. Wrapping and non-wrapping sizes are
    // cached apart.
    const bool wraps = (format & platform::TextWordBreak) && !(format & platform::TextSingleLine);
    FontCache& cache = CacheFor(font, wraps);
    const std::string key(text);
    if (const auto found = cache.sizes.find(key); found != cache.sizes.end())
        return found->second;
    // Counted only when the cache has no size for the text.
    ++m_measurements;
    const QString shown = platform::ShownText(text);
    // One character (most cells of a code table) has its advance without shaping a whole string.
    const QSize size = shown.size() == 1 && !wraps
                           ? QSize(cache.metrics.horizontalAdvance(shown.front()), cache.metrics.height())
                           : platform::FormattedTextExtent(cache.metrics, shown, format);
    cache.sizes.emplace(key, size);
    return size;
}

}  // namespace grid
