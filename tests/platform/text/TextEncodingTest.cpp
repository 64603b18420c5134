// Deciding a file's encoding from its first bytes, and UTF-16 read in blocks.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "platform/text/TextEncoding.h"

namespace platform {
namespace {

using namespace std::string_literals;

// "あ" in UTF-8 and "東京" in code page 932.
const std::string Utf8A = "\xE3\x81\x82";
// Its first byte, 0x93, is a UTF-8 continuation byte with no lead, so these bytes are never valid
// UTF-8.
const std::string Cp932Tokyo = "\x93\x8C\x8B\x9E";

// ASCII filler that puts the UTF-8 "あ" across the end of the sample.
std::string CutAcrossSampleEnd()
{
    // With N the sample size, the first あ and N - 4 fillers make N - 1 bytes, so the second あ
    // starts at the sample's last byte and its other two bytes lie past it.
    std::string text = Utf8A + std::string(EncodingSampleBytes - Utf8A.size() - 1, 'x');
    return text + Utf8A;
}

// end tells whether the bytes stop at the file's end or a longer file was cut short; markLength is
// how many byte-order-mark bytes precede the text, 0 when there is none.
struct DetectionCase {
    const char* what;
    std::string bytes;
    SampleEnd end;
    TextEncoding encoding;
    std::size_t markLength;
};

// Text with no multi-byte character, empty text included, is taken as code page 932; UTF-8 needs a
// valid multi-byte character and no fault in the sample. A character cut at FileEnd is a fault,
// while one cut with CutShort or by the sample's own end is not, and bytes past the sample do not
// count.
const DetectionCase kDetectionCases[] = {
    {"UTF-8 mark", "\xEF\xBB\xBF" "abc", SampleEnd::FileEnd, TextEncoding::Utf8, 3},
    {"UTF-16LE mark", "\xFF\xFE" "a\0"s, SampleEnd::FileEnd, TextEncoding::Utf16LE, 2},
    {"UTF-16BE mark", "\xFE\xFF\0a"s, SampleEnd::FileEnd, TextEncoding::Utf16BE, 2},
    {"only a UTF-8 mark", "\xEF\xBB\xBF", SampleEnd::FileEnd, TextEncoding::Utf8, 3},
    {"only a UTF-16LE mark", "\xFF\xFE", SampleEnd::FileEnd, TextEncoding::Utf16LE, 2},
    {"a mark wins over code page 932 bytes after it", "\xEF\xBB\xBF" + Cp932Tokyo, SampleEnd::FileEnd,
     TextEncoding::Utf8, 3},
    {"empty file", "", SampleEnd::FileEnd, TextEncoding::Cp932, 0},
    {"ASCII only", "a,b,c\r\n1,2,3\r\n", SampleEnd::FileEnd, TextEncoding::Cp932, 0},
    {"UTF-8 without a mark", "a," + Utf8A + "\r\n", SampleEnd::FileEnd, TextEncoding::Utf8, 0},
    {"four-byte UTF-8", "\xF0\x9F\x98\x80", SampleEnd::FileEnd, TextEncoding::Utf8, 0},
    {"code page 932 text", "a," + Cp932Tokyo + "\r\n", SampleEnd::FileEnd, TextEncoding::Cp932, 0},
    {"half-width katakana of code page 932", "\xB1\xB2\xB3", SampleEnd::FileEnd, TextEncoding::Cp932, 0},
    {"overlong UTF-8", "\xC0\x80" "a", SampleEnd::FileEnd, TextEncoding::Cp932, 0},
    {"UTF-8 surrogate", "\xED\xA0\x80", SampleEnd::FileEnd, TextEncoding::Cp932, 0},
    {"above U+10FFFF", "\xF4\x90\x80\x80", SampleEnd::FileEnd, TextEncoding::Cp932, 0},
    {"UTF-8 then code page 932", Utf8A + Cp932Tokyo, SampleEnd::FileEnd, TextEncoding::Cp932, 0},
    {"a character cut by the end of the file", "a" + Utf8A + Utf8A.substr(0, 2), SampleEnd::FileEnd,
     TextEncoding::Cp932, 0},
    {"a character cut by the end of a short sample", "a" + Utf8A + Utf8A.substr(0, 2), SampleEnd::CutShort,
     TextEncoding::Utf8, 0},
    {"a broken character before the sample's end", "a" + Utf8A + "\xE3\x41", SampleEnd::CutShort,
     TextEncoding::Cp932, 0},
    {"a character across the 64 KiB end", CutAcrossSampleEnd(), SampleEnd::FileEnd, TextEncoding::Utf8, 0},
    {"invalid past the sample", Utf8A + std::string(EncodingSampleBytes, 'x') + Cp932Tokyo, SampleEnd::FileEnd,
     TextEncoding::Utf8, 0},
    {"the only multi-byte character past the sample", std::string(EncodingSampleBytes, 'x') + Utf8A,
     SampleEnd::FileEnd, TextEncoding::Cp932, 0},
};

TEST(TextEncoding, DecidesEachFileByItsMarkOrItsFirstBytes)
{
    for (const DetectionCase& c : kDetectionCases) {
        SCOPED_TRACE(c.what);
        const EncodingDecision decision = DecideEncoding(c.bytes, c.end);
        EXPECT_EQ(decision.encoding, c.encoding);
        EXPECT_EQ(decision.markLength, c.markLength);
    }
}

TEST(TextEncoding, ValidUtf8RefusesMalformedSequences)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("a" + Utf8A + "\xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8(Cp932Tokyo));
    EXPECT_FALSE(IsValidUtf8(Utf8A.substr(0, 2)));
    // C1 BF is an overlong two-byte form of 0x7F, so it is refused although its shape is right.
    EXPECT_FALSE(IsValidUtf8("\xC1\xBF"));
}

TEST(TextEncoding, TheFirstInvalidByteIsFoundPastRunsOfAsciiAndKana)
{
    const std::string ascii = "0123456789abcdef";  // two whole words of ASCII
    struct Case {
        std::string bytes;
        std::size_t first;
    };
    // Each index counts the valid bytes before the fault: 16 + 3 + 3 = 22 for two あ after the
    // ASCII, and 2 + 3 + 3 = 8 for the valid E0 and ED forms after ab. A form cut short at the end
    // is reported at its first byte.
    const Case cases[] = {
        {ascii, ascii.size()},
        {ascii + "\xFF", 16},
        {ascii.substr(0, 7) + "\xFF" + ascii, 7},
        {ascii + Utf8A + Utf8A + "\xFF", 22},
        {ascii + Utf8A.substr(0, 2), 16},        // a three-byte form cut short
        {Utf8A + "\xE3\x81" "a", 3},            // a continuation byte missing
        {"\xEF\xBD\x9E\xEE\x80\x80", 6},    // EE and EF take any continuation
        {"ab\xE0\x80\x80", 2},                 // E0: an overlong form
        {"ab\xED\xA0\x80", 2},                 // ED: a surrogate
        {"ab\xE0\xA0\x80\xED\x9F\xBF", 8},  // their valid forms
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstInvalidUtf8(c.bytes), c.first) << testing::PrintToString(c.bytes);
}

// Valid characters of each length and the faults a check must see, for
// texts that cross the vector check's 32-byte steps at every offset.
const std::string kUtf8Pieces[] = {
    "a", "\n", "\xC3\xA9", Utf8A, "\xEF\xBD\x9E", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", "\xE0\xA0\x80",
    "\xED\x9F\xBF", "\xF0\x90\x80\x80",
    // faults: stray continuations, bad leads, overlong forms, surrogates,
    // above U+10FFFF, characters cut short
    "\x80", "\xBF", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF0\x80\x80\x80",
    "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF8", "\xFF", "\xE3\x81", "\xE3", "\xF0\x9F\x98", "\xC3",
};
// The first 10 entries of kUtf8Pieces are valid and the remaining 15 are faults.
constexpr std::size_t kValidPieces = 10;

TEST(TextEncoding, TheVectorCheckFindsTheSameFirstFaultAsThePlainWalk)
{
    // Each fault planted once into valid text, at every offset around two vector steps.
    // Into mixed text, and into runs of ASCII that a vector step skips whole.
    std::string mixed;
    // Since 7 and 10 share no factor, i * 7 % 10 runs through all ten valid pieces (0, 7, 4, 1, 8,
    // ...) before repeating, until the text reaches 100 bytes.
    for (std::size_t i = 0; mixed.size() < 100; ++i)
        mixed += kUtf8Pieces[i * 7 % kValidPieces];
    // The second text is 70 + 3 + 70 = 143 bytes, with long ASCII runs on both sides of one あ.
    for (const std::string& valid : {mixed, std::string(70, 'x') + Utf8A + std::string(70, 'y')}) {
        for (std::size_t piece = kValidPieces; piece < std::size(kUtf8Pieces); ++piece) {
            for (std::size_t at = 0; at <= valid.size(); ++at) {
                // Inserting before a continuation byte would split a character and put the first
                // fault before at.
                if (at < valid.size() && (static_cast<unsigned char>(valid[at]) & 0xC0) == 0x80)
                    continue;  // not a character boundary
                // The prefix is valid and the byte after the piece is never a continuation byte,
                // so every fault piece, a cut one included, must be reported exactly at at.
                const std::string text = valid.substr(0, at) + kUtf8Pieces[piece] + valid.substr(at);
                ASSERT_EQ(FirstInvalidUtf8(text), at) << testing::PrintToString(text);
            }
        }
    }
    // Random texts of valid characters with a fault now and then.
    std::uint32_t seed = 12345;
    // A linear congruential step; shifting off the low 8 bits drops the bits that repeat with
    // short periods.
    const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 8; };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const std::size_t length = next() % 300;
        while (text.size() < length)
            text += kUtf8Pieces[next() % 40 == 0 ? next() % std::size(kUtf8Pieces) : next() % kValidPieces];
        // Whatever check the default call uses must agree with the plain walk on every text.
        ASSERT_EQ(FirstInvalidUtf8(text), FirstInvalidUtf8(text, Utf8Instructions::Plain))
            << testing::PrintToString(text);
    }
}

// Lays out each UTF-16 unit as two bytes: 東 (0x6771) becomes 67 71 in big-endian order and 71 67
// in little-endian order.
std::string Utf16(const std::u16string& text, TextEncoding byteOrder)
{
    std::string bytes;
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += byteOrder == TextEncoding::Utf16BE ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Decodes bytes in blocks of blockSize bytes.
std::string DecodeInBlocks(const std::string& bytes, TextEncoding byteOrder, std::size_t blockSize)
{
    Utf16Decoder decoder(byteOrder);
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        const std::string_view block = std::string_view(bytes).substr(at, blockSize);
        const std::size_t before = out.size();
        // Room for the most UTF-8 a block can give is made first, then the string is cut back to
        // the count Decode returns.
        out.resize(before + Utf16Decoder::MostUtf8For(block.size()));
        out.resize(before + decoder.Decode(block, out.data() + before));
    }
    const std::size_t before = out.size();
    // Finish writes out what the decoder still holds; for a trailing high surrogate or odd byte,
    // the expected output is one U+FFFD (EF BF BD).
    out.resize(before + Utf16Decoder::MostUtf8For(0));
    out.resize(before + decoder.Finish(out.data() + before));
    return out;
}

struct DecodeCase {
    const char* what;
    std::u16string text;
    std::string utf8;
};

// Every lone surrogate becomes U+FFFD; the runs of eight ASCII units sit beside units outside
// ASCII, so a step over several units at once must stop at them.
const DecodeCase kDecodeCases[] = {
    {"ASCII, a line end and 0x1A", u"a,b\r\n\x1A", "a,b\r\n\x1A"},
    {"Japanese", u"東京あｱ", "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x81\x82\xEF\xBD\xB1"},
    {"a surrogate pair", u"\U0001F600x", "\xF0\x9F\x98\x80x"},
    {"a lone low surrogate", u"a\xDC00" "b", "a\xEF\xBF\xBD" "b"},
    {"a lone high surrogate", u"a\xD800" "b", "a\xEF\xBF\xBD" "b"},
    {"a high surrogate at the end", u"a\xD800", "a\xEF\xBF\xBD"},
    {"ASCII runs among units that are not ASCII in either byte",
     u"abcdefgh\u0100ijklmnop\u0080qrstuvwx東yz\U0001F600abcdefgh",
     "abcdefgh\xC4\x80ijklmnop\xC2\x80qrstuvwx\xE6\x9D\xB1yz\xF0\x9F\x98\x80" "abcdefgh"},
    {"a lone high surrogate before an ASCII run", u"abc\xD800" "defghijkl", "abc\xEF\xBF\xBD" "defghijkl"},
};

TEST(Utf16Decoder, GivesTheSameUtf8WhereverTheBlocksAreCut)
{
    for (const DecodeCase& c : kDecodeCases) {
        for (TextEncoding byteOrder : {TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
            const std::string bytes = Utf16(c.text, byteOrder);
            // A size of 1 and the odd sizes cut units in half, and the other sizes cut surrogate
            // pairs and runs at varied points, so the same output demands that the decoder carry
            // partial input to its next call.
            for (const std::size_t blockSize : {1, 2, 3, 4, 5, 7, 8, 9, 17, 64}) {
                SCOPED_TRACE(std::string(c.what) + ", block " + std::to_string(blockSize));
                EXPECT_EQ(DecodeInBlocks(bytes, byteOrder, blockSize), c.utf8);
            }
        }
    }
}

TEST(Utf16Decoder, LongRandomTextsGiveTheUtf8OfTheirPieces)
{
    // Units of every UTF-8 length, at the edges of each, and surrogates
    // paired and alone, in texts long enough for eight units at a time.
    struct Piece {
        std::u16string text;
        std::string utf8;
    };
    // Most picks use the first nine pieces, which hold no surrogate and nothing above あ; one pick
    // in eight draws from all sixteen, bringing in the edge units and the surrogates.
    const Piece pieces[] = {
        {u"a", "a"}, {u"\x7F", "\x7F"}, {u"\n", "\n"}, {u"\x80", "\xC2\x80"}, {u"\xE9", "\xC3\xA9"},
        {u"\x7FF", "\xDF\xBF"}, {u"\x800", "\xE0\xA0\x80"}, {u"東", "\xE6\x9D\xB1"}, {u"あ", "\xE3\x81\x82"},
        {u"\xD7FF", "\xED\x9F\xBF"}, {u"\xE000", "\xEE\x80\x80"}, {u"\xFFFF", "\xEF\xBF\xBF"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"}, {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {u"\xDC00", "\xEF\xBF\xBD"}, {u"\xD800" "a", "\xEF\xBF\xBD" "a"},
    };
    std::uint32_t seed = 4321;
    const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 8; };
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        std::string utf8;
        // Runs of one kind of piece now and then, as real text has.
        for (std::size_t count = next() % 400; count > 0; --count) {
            const Piece& piece = pieces[next() % 8 == 0 ? next() % std::size(pieces) : next() % 9];
            text += piece.text;
            utf8 += piece.utf8;
        }
        for (TextEncoding byteOrder : {TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
            const std::string bytes = Utf16(text, byteOrder);
            // Sizes 33 and 101 end blocks inside units, while 64 and 4096 keep units whole and let
            // long runs pass through one block.
            for (const std::size_t blockSize : {33, 64, 101, 4096}) {
                ASSERT_EQ(DecodeInBlocks(bytes, byteOrder, blockSize), utf8)
                    << "round " << round << ", block " << blockSize;
            }
        }
    }
}

TEST(Utf16Decoder, AnOddByteAtTheEndBecomesOneReplacement)
{
    // In little-endian order, a\0 decodes to a; the b left alone in the second block becomes one
    // U+FFFD when Finish is called.
    EXPECT_EQ(DecodeInBlocks("a\0b"s, TextEncoding::Utf16LE, 2), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform
