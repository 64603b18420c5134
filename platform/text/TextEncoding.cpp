// Deciding a file's encoding, and UTF-16 to UTF-8 in blocks.

#include "platform/text/TextEncoding.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The UTF-8 character at the start of bytes: its length, or 0 when the bytes
// there are no character. cut says whether they are the start of a
// well-formed character that the end of bytes cut off.
struct Utf8Char {
    std::size_t length = 0;
    bool cut = false;
};

Utf8Char Utf8CharAt(std::string_view bytes)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return {1};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    const std::size_t present = std::min(length, bytes.size());
    for (std::size_t i = 1; i < present; ++i) {
        const unsigned char first = i == 1 ? low : 0x80, last = i == 1 ? high : 0xBF;
        if (at(i) < first || at(i) > last)
            return {};
    }
    return present == length ? Utf8Char{length} : Utf8Char{0, true};
}

// The plain walk, from a character boundary.
std::size_t FirstInvalidUtf8Plain(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    for (std::size_t at = 0; at < size;) {
        // Runs of ASCII, eight bytes at a time.
        if (at + 8 <= size) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + at, 8);
            if ((word & 0x8080808080808080U) == 0) {
                at += 8;
                continue;
            }
        }
        const unsigned char lead = data[at];
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // Kana and kanji: a three-byte form whose lead puts no limit on its
        // continuation bytes (E0 and ED do).
        const bool plainThreeBytes = (lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF;
        if (plainThreeBytes && at + 3 <= size && (data[at + 1] & 0xC0) == 0x80 && (data[at + 2] & 0xC0) == 0x80) {
            at += 3;
            continue;
        }
        const std::size_t length = Utf8CharAt(bytes.substr(at)).length;
        if (length == 0)
            return at;
        at += length;
    }
    return size;
}


// The vector check (the lookup-table method of Keiser and Lemire): each byte
// is judged with the three bytes before it. Three tables, indexed by the high
// and low half of the byte before and the high half of the byte itself, each
// give the faults that pair may be; a fault is there when all three name it.
// Bit 7 (two continuation bytes in a row) is fine exactly where the third or
// fourth byte of a character must be a continuation.
namespace utf8fault {
constexpr unsigned char TooShort = 1 << 0;     // a lead or ASCII byte where a continuation must be
constexpr unsigned char TooLong = 1 << 1;      // a continuation after ASCII
constexpr unsigned char Overlong3 = 1 << 2;    // E0 80-9F
constexpr unsigned char TooLarge = 1 << 3;     // above U+10FFFF (F4 90-BF, F5-FF 90-BF)
constexpr unsigned char Surrogate = 1 << 4;    // ED A0-BF
constexpr unsigned char Overlong2 = 1 << 5;    // C0 and C1
constexpr unsigned char TooLarge1000 = 1 << 6;  // F5-FF 80-8F
constexpr unsigned char Overlong4 = 1 << 6;    // F0 80-8F
constexpr unsigned char TwoConts = 1 << 7;     // a continuation after a continuation
constexpr unsigned char Carry = TooShort | TooLong | TwoConts;
}  // namespace utf8fault

// A table of 16 bytes, in both lanes of a 256-bit vector.
[[gnu::target("avx2")]] __m256i Table(const std::array<unsigned char, 16>& entries)
{
    __m128i half;
    std::memcpy(&half, entries.data(), sizeof half);
    return _mm256_broadcastsi128_si256(half);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Every(unsigned char byte)
{
    return _mm256_set1_epi8(static_cast<char>(byte));
}

// The bytes of input moved on by back bytes, the last back bytes of previous in front.
template <int back>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Before(__m256i input, __m256i previous)
{
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - back);
}

// How far from the start of bytes the vectors found no fault: the start of
// the first 32 bytes in which one shows, or of the last few bytes, not
// looked at. All before is well formed but for a character that may run on
// past that point.
[[gnu::target("avx2")]] std::size_t ValidUtf8PrefixAvx2(const unsigned char* bytes, std::size_t size)
{
    using namespace utf8fault;
    const __m256i byte1High = Table({TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong,
                                     TwoConts, TwoConts, TwoConts, TwoConts, TooShort | Overlong2, TooShort,
                                     TooShort | Overlong3 | Surrogate,
                                     TooShort | TooLarge | TooLarge1000 | Overlong4});
    constexpr unsigned char Large = Carry | TooLarge | TooLarge1000;
    const __m256i byte1Low
        = Table({Carry | Overlong3 | Overlong2 | Overlong4, Carry | Overlong2, Carry, Carry, Carry | TooLarge, Large,
                 Large, Large, Large, Large, Large, Large, Large, Large | Surrogate, Large, Large});
    constexpr unsigned char Continuation = TooLong | Overlong2 | TwoConts;
    const __m256i byte2High = Table({TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
                                     Continuation | Overlong3 | TooLarge1000 | Overlong4,
                                     Continuation | Overlong3 | TooLarge, Continuation | Surrogate | TooLarge,
                                     Continuation | Surrogate | TooLarge, TooShort, TooShort, TooShort, TooShort});
    // The largest byte each of the last three may be when no character runs on past them.
    const __m256i lastBytesLimit = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                    static_cast<char>(0xEF), static_cast<char>(0xDF),
                                                    static_cast<char>(0xBF));
    const __m256i lowHalf = Every(0x0F);
    __m256i previous = _mm256_setzero_si256();
    __m256i runsOn = _mm256_setzero_si256();
    std::size_t at = 0;
    for (; at + sizeof(__m256i) <= size; at += sizeof(__m256i)) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
        __m256i fault = runsOn;  // ASCII cannot go on with a character
        if (_mm256_movemask_epi8(input) != 0) {
            const __m256i before1 = Before<1>(input, previous);
            const __m256i special = _mm256_and_si256(
                _mm256_and_si256(
                    _mm256_shuffle_epi8(byte1High, _mm256_and_si256(_mm256_srli_epi16(before1, 4), lowHalf)),
                    _mm256_shuffle_epi8(byte1Low, _mm256_and_si256(before1, lowHalf))),
                _mm256_shuffle_epi8(byte2High, _mm256_and_si256(_mm256_srli_epi16(input, 4), lowHalf)));
            const __m256i third = _mm256_subs_epu8(Before<2>(input, previous), Every(0xE0 - 0x80));
            const __m256i fourth = _mm256_subs_epu8(Before<3>(input, previous), Every(0xF0 - 0x80));
            const __m256i mustContinue = _mm256_and_si256(_mm256_or_si256(third, fourth), Every(0x80));
            fault = _mm256_xor_si256(mustContinue, special);
            runsOn = _mm256_subs_epu8(input, lastBytesLimit);
        }
        if (!_mm256_testz_si256(fault, fault))
            return at;
        previous = input;
    }
    return at;
}

// The start of the character that at is in or that ends just before it,
// when the bytes before at are well formed.
std::size_t CharacterStartNear(const unsigned char* bytes, std::size_t at)
{
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        const unsigned char byte = bytes[at - back];
        if ((byte & 0xC0) != 0x80)
            return byte >= 0xC0 ? at - back : at;
    }
    return at;
}

// UTF-16 to UTF-8, eight units at a time: each unit's UTF-8 form (one to
// three bytes) is made in a 32-bit lane, and the bytes of four lanes are
// packed together by a shuffle chosen by which of them take two or three bytes.
struct LanePacking {
    std::array<unsigned char, 16> shuffle{};  // the lanes' bytes in a row, then 0x80 (a zero)
    unsigned length = 0;                      // how many of them are the lanes'
};

// By four bits of "takes two bytes or more" and, above them, four of "takes three".
constexpr std::array<LanePacking, 256> LanePackings()
{
    std::array<LanePacking, 256> packings{};
    for (unsigned index = 0; index < 256; ++index) {
        LanePacking& packing = packings[index];
        packing.shuffle.fill(0x80);
        for (unsigned lane = 0; lane < 4; ++lane) {
            const unsigned bytes = 1 + (index >> lane & 1) + (index >> (lane + 4) & 1);
            for (unsigned byte = 0; byte < bytes; ++byte)
                packing.shuffle[packing.length++] = static_cast<unsigned char>(4 * lane + byte);
        }
    }
    return packings;
}

constexpr std::array<LanePacking, 256> kLanePackings = LanePackings();

// Turns the eight units at units (16 bytes, in the byte order given) into
// UTF-8 at out and gives the bytes written; writes at most 28 bytes. None
// may be a surrogate: then nothing is written and NoVectorStep given.
constexpr std::size_t NoVectorStep = std::numeric_limits<std::size_t>::max();

[[gnu::target("avx2"), gnu::always_inline]] inline std::size_t EightUnitsAvx2(const char* units, char* out,
                                                                                bool bigEndian)
{
    __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    if (bigEndian)
        eight = _mm_shuffle_epi8(eight, _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14));
    const __m128i surrogate = _mm_cmpeq_epi16(_mm_and_si128(eight, _mm_set1_epi16(static_cast<short>(0xF800))),
                                              _mm_set1_epi16(static_cast<short>(0xD800)));
    if (!_mm_testz_si128(surrogate, surrogate))
        return NoVectorStep;
    if (_mm_testz_si128(eight, _mm_set1_epi16(static_cast<short>(0xFF80)))) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(eight, eight));
        return 8;
    }
    const __m256i unit = _mm256_cvtepu16_epi32(eight);
    const __m256i six = _mm256_set1_epi32(0x3F);
    const __m256i continuation = _mm256_set1_epi32(0x80);
    const __m256i last = _mm256_or_si256(continuation, _mm256_and_si256(unit, six));
    const __m256i middle = _mm256_or_si256(continuation, _mm256_and_si256(_mm256_srli_epi32(unit, 6), six));
    const __m256i twoBytes = _mm256_or_si256(_mm256_or_si256(_mm256_set1_epi32(0xC0), _mm256_srli_epi32(unit, 6)),
                                             _mm256_slli_epi32(last, 8));
    const __m256i threeBytes
        = _mm256_or_si256(_mm256_or_si256(_mm256_set1_epi32(0xE0), _mm256_srli_epi32(unit, 12)),
                          _mm256_or_si256(_mm256_slli_epi32(middle, 8), _mm256_slli_epi32(last, 16)));
    const __m256i takesTwo = _mm256_cmpgt_epi32(unit, _mm256_set1_epi32(0x7F));
    const __m256i takesThree = _mm256_cmpgt_epi32(unit, _mm256_set1_epi32(0x7FF));
    const __m256i forms
        = _mm256_blendv_epi8(_mm256_blendv_epi8(unit, twoBytes, takesTwo), threeBytes, takesThree);
    const auto two = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(takesTwo)));
    const auto three = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(takesThree)));
    const LanePacking& low = kLanePackings[(two & 0xF) | (three & 0xF) << 4];
    const LanePacking& high = kLanePackings[two >> 4 | (three >> 4) << 4];
    const auto shuffleOf = [](const LanePacking& packing) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(packing.shuffle.data()));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_shuffle_epi8(_mm256_castsi256_si128(forms), shuffleOf(low)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + low.length),
                     _mm_shuffle_epi8(_mm256_extracti128_si256(forms, 1), shuffleOf(high)));
    return low.length + high.length;
}

// Turns units into UTF-8 at out eight at a time, as long as 32 bytes of
// units are left and no surrogate comes; gives the units' bytes taken and
// the bytes written.
struct VectorRun {
    std::size_t taken = 0;
    std::size_t written = 0;
};

[[gnu::target("avx2")]] VectorRun DecodeAvx2(std::string_view units, char* out, bool bigEndian)
{
    VectorRun run;
    while (run.taken + 32 <= units.size()) {
        const std::size_t made = EightUnitsAvx2(units.data() + run.taken, out + run.written, bigEndian);
        if (made == NoVectorStep)
            break;
        run.written += made;
        run.taken += 16;
    }
    return run;
}

}  // namespace

std::string_view EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Cp932: break;
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf16LE: return "UTF-16LE";
    case TextEncoding::Utf16BE: return "UTF-16BE";
    }
    return "Shift_JIS";
}

EncodingDecision ByteOrderMark(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return {TextEncoding::Utf8, 3};
    if (bytes.starts_with("\xFF\xFE"))
        return {TextEncoding::Utf16LE, 2};
    if (bytes.starts_with("\xFE\xFF"))
        return {TextEncoding::Utf16BE, 2};
    return {};
}

bool IsValidUtf8(std::string_view bytes)
{
    return FirstInvalidUtf8(bytes) == bytes.size();
}

std::size_t FirstInvalidUtf8(std::string_view bytes, Utf8Instructions instructions)
{
    if (instructions == Utf8Instructions::Plain || !__builtin_cpu_supports("avx2"))
        return FirstInvalidUtf8Plain(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t start = CharacterStartNear(data, ValidUtf8PrefixAvx2(data, bytes.size()));
    return start + FirstInvalidUtf8Plain(bytes.substr(start));
}

EncodingDecision DecideEncoding(std::string_view sample, SampleEnd end)
{
    if (const EncodingDecision mark = ByteOrderMark(sample); mark.markLength > 0)
        return mark;
    if (sample.size() > EncodingSampleBytes) {
        sample = sample.substr(0, EncodingSampleBytes);
        end = SampleEnd::CutShort;
    }
    bool multiByte = false;
    for (std::size_t at = 0; at < sample.size();) {
        const Utf8Char character = Utf8CharAt(sample.substr(at));
        if (character.length == 0) {
            if (character.cut && end == SampleEnd::CutShort)
                break;
            return {};
        }
        multiByte = multiByte || character.length > 1;
        at += character.length;
    }
    return multiByte ? EncodingDecision{TextEncoding::Utf8, 0} : EncodingDecision{};
}

std::size_t Utf16Decoder::Emit(char32_t character, char* out) const
{
    const auto put = [&out](std::size_t i, unsigned value) { out[i] = static_cast<char>(value); };
    if (character < 0x80) {
        put(0, character);
        return 1;
    }
    if (character < 0x800) {
        put(0, 0xC0 | (character >> 6));
        put(1, 0x80 | (character & 0x3F));
        return 2;
    }
    if (character < 0x10000) {
        put(0, 0xE0 | (character >> 12));
        put(1, 0x80 | ((character >> 6) & 0x3F));
        put(2, 0x80 | (character & 0x3F));
        return 3;
    }
    put(0, 0xF0 | (character >> 18));
    put(1, 0x80 | ((character >> 12) & 0x3F));
    put(2, 0x80 | ((character >> 6) & 0x3F));
    put(3, 0x80 | (character & 0x3F));
    return 4;
}

std::size_t Utf16Decoder::TakeUnit(char16_t unit, char* out)
{
    std::size_t written = 0;
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (m_highSurrogate != 0) {
        const char16_t first = std::exchange(m_highSurrogate, char16_t{0});
        if (low)
            return Emit(0x10000 + ((char32_t{first} - 0xD800) << 10) + (unit - 0xDC00), out);
        written = Emit(Replacement, out);
    }
    if (high) {
        m_highSurrogate = unit;
        return written;
    }
    return written + Emit(low ? Replacement : char32_t{unit}, out + written);
}

std::size_t Utf16Decoder::Decode(std::string_view block, char* out)
{
    std::size_t written = 0;
    std::size_t at = 0;
    const auto unitOf = [this](unsigned char first, unsigned char second) {
        return static_cast<char16_t>(m_bigEndian ? first << 8 | second : second << 8 | first);
    };
    if (m_pendingBytes == 1 && !block.empty()) {
        written += TakeUnit(unitOf(m_pendingByte, static_cast<unsigned char>(block[0])), out);
        m_pendingBytes = 0;
        at = 1;
    }
    // Eight units at a time on AVX2 while no surrogate comes; 16 bytes more
    // of the block keep the vector's stores within what MostUtf8For gives.
    // Else four ASCII units at a time (most of a text's) are copied without
    // a look at surrogates: each unit's byte that is not 0.
    const bool vectors = __builtin_cpu_supports("avx2");
    const std::uint64_t notAscii = m_bigEndian ? 0x80FF80FF80FF80FF : 0xFF80FF80FF80FF80;
    const std::size_t asciiByte = m_bigEndian ? 1 : 0;
    while (at + 1 < block.size()) {
        if (vectors && m_highSurrogate == 0 && at + 32 <= block.size()) {
            const VectorRun run = DecodeAvx2(block.substr(at), out + written, m_bigEndian);
            written += run.written;
            at += run.taken;
            if (run.taken > 0)
                continue;
        }
        std::uint64_t units = 0;
        if (m_highSurrogate == 0 && at + sizeof units <= block.size()) {
            std::memcpy(&units, block.data() + at, sizeof units);
            if ((units & notAscii) == 0) {
                for (std::size_t unit = 0; unit < 4; ++unit)
                    out[written + unit] = block[at + 2 * unit + asciiByte];
                written += 4;
                at += sizeof units;
                continue;
            }
        }
        written += TakeUnit(unitOf(static_cast<unsigned char>(block[at]), static_cast<unsigned char>(block[at + 1])),
                            out + written);
        at += 2;
    }
    if (at < block.size()) {
        m_pendingByte = static_cast<unsigned char>(block[at]);
        m_pendingBytes = 1;
    }
    return written;
}

std::size_t Utf16Decoder::Finish(char* out)
{
    const bool cut = m_pendingBytes != 0 || m_highSurrogate != 0;
    m_pendingBytes = 0;
    m_highSurrogate = 0;
    return cut ? Emit(Replacement, out) : 0;
}

}  // namespace platform
