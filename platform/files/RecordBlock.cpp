// Counting line ends sixteen bytes at a time, and cutting stretches of records.

#include "platform/files/RecordBlock.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace platform {

std::size_t CountLineEnds(std::string_view bytes)
{
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    const __m128i lineEnd = _mm_set1_epi8('\n');
    std::size_t count = 0;
    while (end - at >= 16) {
        // Each byte of the tally counts the line ends of its column, for at
        // most 255 rounds; then the columns are added up.
        __m128i tally = _mm_setzero_si128();
        for (int round = 0; round < 255 && end - at >= 16; ++round, at += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            tally = _mm_sub_epi8(tally, _mm_cmpeq_epi8(chunk, lineEnd));
        }
        const __m128i sums = _mm_sad_epu8(tally, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
    return count + static_cast<std::size_t>(std::count(at, end, '\n'));
}

std::size_t StretchEnd(std::string_view bytes, std::size_t width, std::size_t searched)
{
    if (bytes.size() <= width)
        return bytes.size();
    if (const void* last = ::memrchr(bytes.data(), '\n', width))
        return static_cast<std::size_t>(static_cast<const char*>(last) - bytes.data()) + 1;
    const std::size_t next = bytes.substr(0, searched).find('\n', width);
    return next == std::string_view::npos ? std::min(bytes.size(), searched) : next + 1;
}

}  // namespace platform
