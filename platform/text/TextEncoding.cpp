// Deciding a file's encoding, and UTF-16 to UTF-8 in blocks.

#include "platform/text/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

std::size_t FirstInvalidUtf8(std::string_view bytes)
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
    // Four ASCII units at a time (most of a text's) are copied without a look
    // at surrogates: each unit's byte that is not 0.
    const std::uint64_t notAscii = m_bigEndian ? 0x80FF80FF80FF80FF : 0xFF80FF80FF80FF80;
    const std::size_t asciiByte = m_bigEndian ? 1 : 0;
    while (at + 1 < block.size()) {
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
