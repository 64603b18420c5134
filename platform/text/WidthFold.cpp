#include "platform/text/WidthFold.h"

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstring>

#include "platform/text/LeadByte.h"
#include "platform/text/WidthTable.generated.h"

namespace cp932 {
namespace {

constexpr unsigned char VoicedMark = 0xDE;
constexpr unsigned char SemiVoicedMark = 0xDF;

constexpr bool IsDoubleByte(std::uint16_t code)
{
    return code > 0xFF;
}

// The generated list laid out for lookup, like the case table: a row of 256
// targets for each of the few lead bytes with characters that fold.
constexpr std::size_t CountRows()
{
    std::array<bool, 256> used{};
    std::size_t rows = 0;
    for (const WidthFolding& f : kWidthFoldings) {
        if (IsDoubleByte(f.fromCode) && !used[f.fromCode >> 8]) {
            used[f.fromCode >> 8] = true;
            ++rows;
        }
    }
    return rows;
}

struct FoldTable {
    // The target of every single byte, 0 when it stays.
    std::array<std::uint16_t, 256> single{};
    // The target of a single byte followed by the voiced (0) or semi-voiced (1) mark, 0 when none.
    std::array<std::array<std::uint16_t, 2>, 256> marked{};
    // 0 when no character with this lead byte folds, else its row + 1.
    std::array<std::uint8_t, 256> rowOfLead{};
    // The target of lead/second byte, 0 when the character stays.
    std::array<std::array<std::uint16_t, 256>, CountRows()> twoByte{};
};

constexpr FoldTable BuildFoldTable()
{
    FoldTable table;
    std::size_t rows = 0;
    for (const WidthFolding& f : kWidthFoldings) {
        if (f.mark != 0) {
            table.marked[f.fromCode][f.mark == 0xFF9E ? 0 : 1] = f.toCode;
        } else if (!IsDoubleByte(f.fromCode)) {
            table.single[f.fromCode] = f.toCode;
        } else {
            std::uint8_t& row = table.rowOfLead[f.fromCode >> 8];
            if (row == 0)
                row = static_cast<std::uint8_t>(++rows);
            table.twoByte[row - 1][f.fromCode & 0xFF] = f.toCode;
        }
    }
    return table;
}

constexpr FoldTable kFold = BuildFoldTable();

// The lead bytes of the characters whose fold is ASCII (a handful).
struct AsciiLeads {
    std::array<bool, 256> is{};
    std::array<unsigned char, 8> list{};
    std::size_t count = 0;
};

constexpr AsciiLeads BuildAsciiLeads()
{
    AsciiLeads leads;
    for (const WidthFolding& f : kWidthFoldings) {
        const auto lead = static_cast<unsigned char>(f.fromCode >> 8);
        if (IsDoubleByte(f.fromCode) && f.mark == 0 && f.toCode < 0x80 && !leads.is[lead]) {
            leads.is[lead] = true;
            leads.list[leads.count++] = lead;
        }
    }
    return leads;
}

constexpr AsciiLeads kAsciiLeads = BuildAsciiLeads();

// A bit for each of the sixteen bytes at bytes that is such a lead byte.
unsigned AsciiLeadMask(const unsigned char* bytes)
{
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    __m128i found = _mm_setzero_si128();
    for (std::size_t n = 0; n < kAsciiLeads.count; ++n)
        found = _mm_or_si128(found, _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(static_cast<char>(kAsciiLeads.list[n]))));
    return static_cast<unsigned>(_mm_movemask_epi8(found));
}

// Whether the eight bytes at bytes are all below 0x80.
bool AllAscii(const unsigned char* bytes)
{
    std::uint64_t eight = 0;
    std::memcpy(&eight, bytes, 8);
    return (eight & 0x8080808080808080U) == 0;
}

// Writes code's bytes at out; returns the position after them.
char* Put(char* out, std::uint16_t code)
{
    if (IsDoubleByte(code))
        *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code & 0xFF);
    return out;
}

std::string Spelled(std::uint16_t code)
{
    std::string bytes(2, '\0');
    bytes.resize(static_cast<std::size_t>(Put(bytes.data(), code) - bytes.data()));
    return bytes;
}

// What the character code folds to, when it is alone (no mark after it).
std::uint16_t FoldedAlone(std::uint16_t code)
{
    if (!IsDoubleByte(code))
        return kFold.single[code] != 0 ? kFold.single[code] : code;
    const std::uint8_t row = kFold.rowOfLead[code >> 8];
    const std::uint16_t target = row != 0 ? kFold.twoByte[row - 1][code & 0xFF] : 0;
    return target != 0 ? target : code;
}

}  // namespace

std::size_t FoldWidth(std::string_view text, char* out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    char* const start = out;
    std::size_t i = 0;
    while (i < size) {
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            // ASCII stays: a run of it is copied eight bytes at a time.
            if (i + 8 <= size && AllAscii(bytes + i)) {
                std::memcpy(out, bytes + i, 8);
                out += 8;
                i += 8;
                continue;
            }
            *out++ = static_cast<char>(b);
            ++i;
            continue;
        }
        if (IsLeadByte(b)) {
            // A lead byte at the very end stands alone.
            if (i + 1 == size) {
                *out++ = static_cast<char>(b);
                break;
            }
            // Most double-byte characters (kanji, kana) have a lead byte
            // without foldings, and most text runs of them.
            if (kFold.rowOfLead[b] == 0) {
                std::memcpy(out, bytes + i, 2);
                out += 2;
                i += 2;
                continue;
            }
            out = Put(out, FoldedAlone(static_cast<std::uint16_t>(b << 8 | bytes[i + 1])));
            i += 2;
            continue;
        }
        if (i + 1 < size && (bytes[i + 1] == VoicedMark || bytes[i + 1] == SemiVoicedMark)) {
            if (const std::uint16_t composed = kFold.marked[b][bytes[i + 1] - VoicedMark]) {
                out = Put(out, composed);
                i += 2;
                continue;
            }
        }
        out = Put(out, FoldedAlone(b));
        ++i;
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t FoldWidthToAscii(std::string_view text, char* out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    char* const start = out;
    std::size_t copied = 0;    // the bytes of text before this are written
    std::size_t boundary = 0;  // a character starts here, at or before i
    std::size_t i = 0;
    while (i + 1 < size) {
        if (i + 16 <= size) {
            // Most text holds few of the lead bytes: go to the next one.
            const unsigned mask = AsciiLeadMask(bytes + i);
            if (mask == 0) {
                i += 16;
                continue;
            }
            i += static_cast<std::size_t>(std::countr_zero(mask));
            if (i + 1 == size)
                break;  // a lead byte at the very end stands alone
        } else if (!kAsciiLeads.is[bytes[i]]) {
            ++i;
            continue;
        }
        if (!IsCharBoundary(text, i, boundary)) {
            // The second byte of a character: the next one starts after it.
            boundary = ++i;
            continue;
        }
        const std::uint16_t target = FoldedAlone(static_cast<std::uint16_t>(bytes[i] << 8 | bytes[i + 1]));
        if (target < 0x80) {
            std::memcpy(out, bytes + copied, i - copied);
            out += i - copied;
            *out++ = static_cast<char>(target);
            copied = i + 2;
        }
        boundary = i += 2;
    }
    std::memcpy(out, bytes + copied, size - copied);
    out += size - copied;
    return static_cast<std::size_t>(out - start);
}

void FoldWidth(std::string_view text, std::string& out)
{
    out.resize(2 * text.size());
    out.resize(FoldWidth(text, out.data()));
}

bool JoinsInFolding(unsigned char byte)
{
    return byte == VoicedMark || byte == SemiVoicedMark || kFold.marked[byte][0] != 0 || kFold.marked[byte][1] != 0;
}

std::vector<std::string> WidthSpellingsOf(std::uint16_t character)
{
    std::vector<std::string> spellings;
    if (FoldedAlone(character) == character)
        spellings.push_back(Spelled(character));
    for (const WidthFolding& f : kWidthFoldings) {
        if (f.toCode != character)
            continue;
        std::string spelling = Spelled(f.fromCode);
        if (f.mark != 0)
            spelling += static_cast<char>(f.mark == 0xFF9E ? VoicedMark : SemiVoicedMark);
        spellings.push_back(std::move(spelling));
    }
    return spellings;
}

}  // namespace cp932
