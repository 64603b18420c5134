// Width folding of code page 932 text, and the generated table behind it,
// checked against the code page's decode table CP932.TXT of the shared
// corpora where that is present.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/text/Convert.h"
#include "platform/text/LeadByte.h"
#include "platform/text/WidthFold.h"
#include "platform/text/WidthTable.generated.h"
#include "tests/platform/text/TextTestSupport.h"

namespace cp932 {
namespace {

struct FoldCase {
    const char* what;
    const char* input;     // UTF-8
    const char* expected;  // UTF-8
};

const FoldCase kFoldCases[] = {
    {"full-width letters, digits and symbols", "ＡＢＣｘｙｚ１２３！＃＊？", "ABCxyz123!#*?"},
    {"ideographic space", "東京　都", "東京 都"},
    {"half-width katakana", "ｻｯﾎﾟﾛｼ", "サッポロシ"},
    {"voiced and semi-voiced marks taken in", "ｶﾞｷﾞﾊﾟﾎﾟｳﾞ", "ガギパポヴ"},
    {"half-width punctuation", "｡｢｣､･ｰ", "。「」、・ー"},
    {"a mark that makes no character stands alone", "ﾜﾞｱﾟ", "ワ゛ア゜"},
    {"a mark at the start", "ﾞｶ", "゛カ"},
    {"a katakana at the end", "ｶ", "カ"},
    {"full-width katakana, kanji and ASCII stay", "ガ漢字abc", "ガ漢字abc"},
    {"full-width case is kept", "ａＡ", "aA"},
    {"backslash and tilde", "＼～", "\\~"},
};

TEST(WidthFold, FoldsTheTableOfCases)
{
    for (const FoldCase& c : kFoldCases) {
        const std::optional<std::string> input = FromUtf8(c.input);
        const std::optional<std::string> expected = FromUtf8(c.expected);
        ASSERT_TRUE(input && expected) << c.what;
        EXPECT_EQ(test::Hex(FoldWidth(*input)), test::Hex(*expected)) << c.what;
    }
}

TEST(WidthFold, BytesOutsideCharactersStayAsTheyAre)
{
    using namespace std::string_literals;
    const struct {
        std::string input;
        std::string expected;
    } cases[] = {
        {"\x82", "\x82"},                          // a lone lead byte at the end
        {"\xB6\x82", "\x83\x4A\x82"},              // ｶ before a lone lead byte
        {"\x82\x60\x82", "A\x82"},                 // Ａ before a lone lead byte
        {"\x80\xA0\xFD\xFF", "\x80\xA0\xFD\xFF"},  // bytes the code page does not use
        {"a\0\xB6\0"s, "a\0\x83\x4A\0"s},          // NUL
        {"\xB6\r\xDE", "\x83\x4A\r\x81\x4A"},      // a mark after another byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::Hex(FoldWidth(c.input)), test::Hex(c.expected)) << test::Hex(c.input);
}

// The code page's decode table: code -> code point.
std::map<std::uint16_t, char32_t> ReadDecodeTable(const std::string& path)
{
    std::map<std::uint16_t, char32_t> table;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string code, point;
        if (fields >> code >> point)
            table[static_cast<std::uint16_t>(std::stoul(code, nullptr, 16))] = static_cast<char32_t>(std::stoul(point, nullptr, 16));
    }
    return table;
}

class DecodeTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_table = ReadDecodeTable(LODESTREL_CORPORA_DIR "/vectors/libiconv/CP932.TXT");
        if (m_table.empty())
            GTEST_SKIP() << "no decode table in the corpora";
    }
    std::map<std::uint16_t, char32_t> m_table;
};

TEST_F(DecodeTable, EveryFoldingDecodesToItsCharactersPairByPair)
{
    for (const WidthFolding& f : kWidthFoldings) {
        ASSERT_TRUE(m_table.contains(f.fromCode)) << std::hex << f.fromCode;
        ASSERT_TRUE(m_table.contains(f.toCode)) << std::hex << f.toCode;
        EXPECT_EQ(m_table.at(f.fromCode), f.from) << std::hex << f.fromCode;
        EXPECT_EQ(m_table.at(f.toCode), f.to) << std::hex << f.fromCode;
        if (f.mark != 0) {
            EXPECT_EQ(m_table.at(f.mark == 0xFF9E ? 0xDE : 0xDF), f.mark) << std::hex << f.fromCode;
        }
    }
}

// The rule the table is made of, from the decode table alone: full-width
// ASCII by its offset, the ideographic space, and the half-width katakana
// whose full-width forms are listed by hand here.
char32_t FoldedByRule(char32_t c)
{
    static const std::u32string halfWidth = U"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
    static const std::u32string fullWidth = U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
    if (c >= 0xFF01 && c <= 0xFF5E)
        return c - 0xFEE0;
    if (c == 0x3000)
        return U' ';
    if (const std::size_t at = halfWidth.find(c); at != std::u32string::npos)
        return fullWidth[at];
    return c;
}

TEST_F(DecodeTable, EveryCodeOfTheCodePageFoldsAsTheRuleSays)
{
    std::map<char32_t, std::uint16_t> encode;  // the lowest code of each character: the main area's
    for (const auto& [code, point] : m_table)
        encode.try_emplace(point, code);
    int changed = 0;
    for (const auto& [code, point] : m_table) {
        const std::string bytes = code > 0xFF ? std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}
                                              : std::string(1, static_cast<char>(code));
        const char32_t folded = FoldedByRule(point);
        std::string expected = bytes;  // a character that does not fold stays, whatever its code
        if (folded != point) {
            ASSERT_TRUE(encode.contains(folded)) << std::hex << code;
            const std::uint16_t target = encode.at(folded);
            expected = target > 0xFF ? std::string{static_cast<char>(target >> 8), static_cast<char>(target & 0xFF)}
                                     : std::string(1, static_cast<char>(target));
        }
        EXPECT_EQ(test::Hex(FoldWidth(bytes)), test::Hex(expected)) << std::hex << code;
        changed += folded != point;
    }
    const auto alone = std::count_if(std::begin(kWidthFoldings), std::end(kWidthFoldings),
                                     [](const WidthFolding& f) { return f.mark == 0; });
    EXPECT_EQ(changed, alone);
}

TEST_F(DecodeTable, AKatakanaWithAMarkFoldsToTheCharacterOfTheVoicedSound)
{
    // The voiced and semi-voiced sounds follow their plain sound in the
    // full-width katakana block: カ ガ, ハ バ パ; ウ and ヴ are apart.
    const std::u32string voiceable = U"カキクケコサシスセソタチツテトハヒフヘホウ";
    const std::u32string semiVoiceable = U"ハヒフヘホ";
    int composed = 0;
    for (int code = 0xA6; code <= 0xDD; ++code) {
        const char32_t plain = FoldedByRule(m_table.at(static_cast<std::uint16_t>(code)));
        for (const int mark : {0xDE, 0xDF}) {
            const std::string folded = FoldWidth(std::string{static_cast<char>(code), static_cast<char>(mark)});
            const bool voiced = mark == 0xDE && voiceable.find(plain) != std::u32string::npos;
            const bool semiVoiced = mark == 0xDF && semiVoiceable.find(plain) != std::u32string::npos;
            if (!voiced && !semiVoiced) {
                EXPECT_EQ(folded.size(), 4u) << std::hex << code << " " << mark;  // the katakana, then the mark
                continue;
            }
            const char32_t expected = plain == U'ウ' ? U'ヴ' : plain + (semiVoiced ? 2 : 1);
            ASSERT_EQ(folded.size(), 2u) << std::hex << code << " " << mark;
            const auto c = static_cast<std::uint16_t>(static_cast<unsigned char>(folded[0]) << 8 | static_cast<unsigned char>(folded[1]));
            EXPECT_EQ(m_table.at(c), expected) << std::hex << code << " " << mark;
            ++composed;
        }
    }
    EXPECT_EQ(composed, 26);
}

TEST(WidthFold, EverySpellingOfAFoldedCharacterFoldsToIt)
{
    // Every code, and every katakana with a mark, is among the spellings of what it folds to.
    std::vector<std::string> units;
    for (int b = 0; b < 256; ++b) {
        if (IsLeadByte(static_cast<unsigned char>(b))) {
            for (int trail = 0x40; trail <= 0xFC; ++trail)
                units.push_back({static_cast<char>(b), static_cast<char>(trail)});
        } else {
            units.push_back(std::string(1, static_cast<char>(b)));
            units.push_back({static_cast<char>(b), '\xDE'});
            units.push_back({static_cast<char>(b), '\xDF'});
        }
    }
    for (const std::string& unit : units) {
        const std::string folded = FoldWidth(unit);
        if (folded.size() != CharLength(folded, 0))
            continue;  // not one character: a katakana and a mark that stay apart
        const auto character = static_cast<std::uint16_t>(
            folded.size() == 2 ? static_cast<unsigned char>(folded[0]) << 8 | static_cast<unsigned char>(folded[1])
                               : static_cast<unsigned char>(folded[0]));
        const std::vector<std::string> spellings = WidthSpellingsOf(character);
        EXPECT_NE(std::find(spellings.begin(), spellings.end(), unit), spellings.end()) << test::Hex(unit);
        for (const std::string& spelling : spellings)
            EXPECT_EQ(FoldWidth(spelling), folded) << test::Hex(spelling);
    }
    EXPECT_TRUE(WidthSpellingsOf(0x8260).empty());  // Ａ: folded text holds A
    EXPECT_TRUE(WidthSpellingsOf(0xB6).empty());    // ｶ: folded text holds カ
}

}  // namespace
}  // namespace cp932
