// Whole UTF-16 texts transcoded in two pieces give what one decoder gives.

#include "platform/text/Utf16Transcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/StopRequest.h"

namespace platform {
namespace {

constexpr char Untouched = '\x5A';
const TextEncoding kByteOrders[] = {TextEncoding::Utf16LE, TextEncoding::Utf16BE};

std::string UnitsIn(const std::vector<char16_t>& units, TextEncoding byteOrder)
{
    std::string bytes;
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += byteOrder == TextEncoding::Utf16BE ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// What one decoder makes of the whole text.
std::string DecodedAtOnce(std::string_view text, TextEncoding byteOrder)
{
    Utf16Decoder decoder(byteOrder);
    std::string out(Utf16Decoder::MostUtf8For(text.size()) + Utf16Decoder::MostUtf8For(0), '\0');
    std::size_t length = decoder.Decode(text, out.data());
    length += decoder.Finish(out.data() + length);
    out.resize(length);
    return out;
}

// Transcodes text cut at cut into a buffer of the size callers give, and
// checks that no byte past the result was written.
std::string TranscodedApart(std::string_view text, TextEncoding byteOrder, std::size_t cut)
{
    std::string out(Utf16Decoder::MostUtf8For(text.size()), Untouched);
    const Transcoded made = TranscodeUtf16Apart(Utf16InMemory(text), byteOrder, cut, out.data());
    EXPECT_EQ(made.error, 0);
    EXPECT_EQ(out.find_first_not_of(Untouched, made.length), std::string::npos) << "written past the end, cut " << cut;
    out.resize(made.length);
    return out;
}

std::size_t CutNear(std::string_view text, TextEncoding byteOrder, std::size_t near)
{
    return Utf16CutNear(Utf16InMemory(text), byteOrder, near);
}

// Texts of units of every UTF-8 length, surrogates paired and alone, and
// runs of one kind long enough for the decoder's wide steps.
std::vector<char16_t> RandomUnits(std::uint32_t& seed, std::size_t count)
{
    const char16_t kinds[] = {u'a', u'\n', 0x7F, 0x80, 0x7FF, 0x800, u'東', 0xFFFF, 0xD83D, 0xDE00, 0xDBFF, 0xDC00};
    const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 8; };
    std::vector<char16_t> units;
    while (units.size() < count) {
        const char16_t kind = kinds[next() % std::size(kinds)];
        for (std::size_t run = next() % 4 == 0 ? next() % 40 : 1; run > 0; --run) {
            if (kind == 0xD83D)
                units.push_back(0xD83D);  // a pair, then its low half
            units.push_back(kind == 0xD83D ? char16_t{0xDE00} : kind);
        }
    }
    units.resize(count);
    return units;
}

TEST(Utf16Transcode, ACutIsNeverJustAfterAHighSurrogate)
{
    // a, a pair, b: offsets 0, 2, 4 (inside the pair), 6, 8.
    const std::vector<char16_t> units = {u'a', 0xD83D, 0xDE00, u'b'};
    const std::size_t nearToCut[][2] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 6}, {7, 6}, {8, 8}, {9, 8}};
    for (const TextEncoding byteOrder : kByteOrders) {
        const std::string text = UnitsIn(units, byteOrder);
        for (const auto& [near, cut] : nearToCut)
            EXPECT_EQ(CutNear(text, byteOrder, near), cut) << "near " << near;
    }
}

TEST(Utf16Transcode, EveryCutGivesWhatOneDecoderGives)
{
    // Lone and paired surrogates on either side of every cut, an odd byte at
    // the end, a mark's units within the text, a wide step's stores reaching
    // past the end.
    const std::vector<std::vector<char16_t>> texts = {
        {},
        {u'a'},
        {0xD83D, 0xDE00},
        {u'a', 0xD83D, 0xDE00, 0xD83D, 0xDE00, u'東', 0xDBFF, 0xDBFF, 0xDC00, 0xDC00, u'b'},
        {0xFEFF, u'a', 0xD800},
        // Eight units in one wide step whose last four are ASCII, then eight ASCII units.
        {0xE9, 0xE9, 0xE9, 0xE9, u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l'},
    };
    for (const TextEncoding byteOrder : kByteOrders) {
        for (const auto& units : texts) {
            for (const std::string& text : {UnitsIn(units, byteOrder), UnitsIn(units, byteOrder) + "x"}) {
                const std::string expected = DecodedAtOnce(text, byteOrder);
                for (std::size_t near = 0; near <= text.size(); ++near)
                    ASSERT_EQ(TranscodedApart(text, byteOrder, CutNear(text, byteOrder, near)), expected)
                        << "near " << near << " of " << text.size();
            }
        }
    }
}

TEST(Utf16Transcode, RandomTextsGiveWhatOneDecoderGivesWhereverTheyAreCut)
{
    std::uint32_t seed = 2626;
    for (int round = 0; round < 300; ++round) {
        const std::vector<char16_t> units = RandomUnits(seed, seed % 600);
        for (const TextEncoding byteOrder : kByteOrders) {
            const std::string text = UnitsIn(units, byteOrder) + (round % 3 == 0 ? "\x01" : "");
            const std::string expected = DecodedAtOnce(text, byteOrder);
            for (const std::size_t near : {text.size() / 2, text.size() / 3 + 1, text.size() - text.size() / 7})
                ASSERT_EQ(TranscodedApart(text, byteOrder, CutNear(text, byteOrder, near)), expected)
                    << "round " << round << ", near " << near;
        }
    }
}

TEST(Utf16Transcode, ALargeTextIsTranscodedWholeAsOneDecoderWould)
{
    // Large enough for two pieces, each read in several blocks.
    std::uint32_t seed = 26;
    const std::string text = UnitsIn(RandomUnits(seed, (std::size_t{17} << 20) / 2 + 1), TextEncoding::Utf16BE);
    std::string out(Utf16Decoder::MostUtf8For(text.size()), Untouched);
    const Transcoded made = TranscodeUtf16(Utf16InMemory(text), TextEncoding::Utf16BE, out.data());
    ASSERT_EQ(made.error, 0);
    EXPECT_EQ(out.find_first_not_of(Untouched, made.length), std::string::npos);
    out.resize(made.length);
    EXPECT_TRUE(out == DecodedAtOnce(text, TextEncoding::Utf16BE));
}

TEST(Utf16Transcode, AStopRequestEndsItWithoutAResult)
{
    const std::string text = UnitsIn(std::vector<char16_t>(4000, u'東'), TextEncoding::Utf16LE);
    const Utf16InMemory source(text);
    std::string out(Utf16Decoder::MostUtf8For(text.size()), Untouched);
    RequestStop();
    const Transcoded apart = TranscodeUtf16Apart(source, TextEncoding::Utf16LE, text.size() / 2, out.data());
    const Transcoded whole = TranscodeUtf16(source, TextEncoding::Utf16LE, out.data());
    WithdrawStopRequest();
    EXPECT_EQ(apart.error, ECANCELED);
    EXPECT_EQ(whole.error, ECANCELED);
    EXPECT_EQ(TranscodeUtf16(source, TextEncoding::Utf16LE, out.data()).error, 0);
}

// A text whose bytes from some offset on cannot be read.
class FailingText final : public Utf16Text {
public:
    FailingText(std::size_t size, std::size_t failFrom) : m_size(size), m_failFrom(failFrom) {}
    std::size_t Size() const override { return m_size; }
    bool Read(std::size_t offset, std::size_t length, char* target) const override
    {
        if (offset + length > m_failFrom) {
            errno = EIO;
            return false;
        }
        std::fill_n(target, length, 'a');
        return true;
    }

private:
    std::size_t m_size;
    std::size_t m_failFrom;
};

TEST(Utf16Transcode, AReadErrorInEitherPieceEndsItWithTheError)
{
    constexpr std::size_t Size = std::size_t{3} << 20;
    for (const std::size_t failFrom : {std::size_t{0}, Size / 4, Size / 2 + 2, Size - 1}) {
        std::string out(Utf16Decoder::MostUtf8For(Size), Untouched);
        EXPECT_EQ(TranscodeUtf16Apart(FailingText(Size, failFrom), TextEncoding::Utf16LE, Size / 2, out.data()).error,
                  EIO)
            << failFrom;
        EXPECT_EQ(TranscodeUtf16(FailingText(Size, failFrom), TextEncoding::Utf16LE, out.data()).error, EIO)
            << failFrom;
    }
}

}  // namespace
}  // namespace platform
