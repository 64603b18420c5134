#include "platform/text/WidthFold.h"

#include <array>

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

void Append(std::string& out, std::uint16_t code)
{
    if (IsDoubleByte(code))
        out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

std::string Spelled(std::uint16_t code)
{
    std::string bytes;
    Append(bytes, code);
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

void FoldWidth(std::string_view text, std::string& out)
{
    out.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char b = bytes[i];
        if (IsLeadByte(b)) {
            // A lead byte at the very end stands alone.
            if (i + 1 == size) {
                out += static_cast<char>(b);
                break;
            }
            Append(out, FoldedAlone(static_cast<std::uint16_t>(b << 8 | bytes[i + 1])));
            i += 2;
            continue;
        }
        if (i + 1 < size && (bytes[i + 1] == VoicedMark || bytes[i + 1] == SemiVoicedMark)) {
            if (const std::uint16_t composed = kFold.marked[b][bytes[i + 1] - VoicedMark]) {
                Append(out, composed);
                i += 2;
                continue;
            }
        }
        Append(out, FoldedAlone(b));
        ++i;
    }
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
