// Whole UTF-16 texts to UTF-8, in two pieces at once.

#include "platform/text/Utf16Transcode.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/system/StopRequest.h"

namespace platform {

namespace {

// Texts from this size on are transcoded on two processors.
constexpr std::size_t ApartFrom = std::size_t{16} << 20;
// The first piece's share of the text, in sixteenths: the second piece's
// thread first counts the first piece's UTF-8, a fraction of the work of
// decoding it.
constexpr std::size_t FirstSixteenths = 9;
// A piece is read and decoded this many bytes at a time, between looks at
// the stop request.
constexpr std::size_t Block = std::size_t{1} << 20;
// The end of a piece is decoded aside and copied, so that the decoder's
// wide stores, which may reach past what it makes, stay within the piece.
constexpr std::size_t Tail = 64;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

char16_t UnitAt(std::string_view text, TextEncoding byteOrder, std::size_t at)
{
    const auto first = static_cast<unsigned char>(text[at]);
    const auto second = static_cast<unsigned char>(text[at + 1]);
    return static_cast<char16_t>(byteOrder == TextEncoding::Utf16BE ? first << 8 | second : second << 8 | first);
}

// How a piece's thread looks at the stop request: the calling thread runs
// its poll (StopRequest.h), the other one only reads the request.
using StopLook = bool (*)();

// The first failure of either piece's thread, which ends both.
class Failure {
public:
    void Set(int error)
    {
        int none = 0;
        m_error.compare_exchange_strong(none, error, std::memory_order_relaxed);
    }
    int Error() const { return m_error.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_error{0};
};

// Reads the bytes [begin, end) of the text a block at a time into a buffer
// of its own.
class PieceReader {
public:
    PieceReader(const Utf16Text& text, std::size_t begin, std::size_t end, StopLook look, Failure& failure)
        : m_text(text), m_at(begin), m_end(end), m_look(look), m_failure(failure),
          m_buffer(std::make_unique_for_overwrite<char[]>(std::min(Block, end - begin)))
    {
    }

    // The next block, at most most bytes; empty at the end and after a
    // failure (this thread's or the other's).
    std::string_view Next(std::size_t most = Block)
    {
        const std::size_t length = std::min({most, Block, m_end - m_at});
        if (length == 0)
            return {};
        if (m_look())
            m_failure.Set(ECANCELED);
        else if (!m_text.Read(m_at, length, m_buffer.get()))
            m_failure.Set(errno != 0 ? errno : EIO);
        if (m_failure.Error() != 0)
            return {};
        m_at += length;
        return {m_buffer.get(), length};
    }

    std::size_t Left() const { return m_end - m_at; }

private:
    const Utf16Text& m_text;
    std::size_t m_at;
    std::size_t m_end;
    StopLook m_look;
    Failure& m_failure;
    std::unique_ptr<char[]> m_buffer;
};

// Decodes the bytes [begin, end) of the text to out, writing no byte past
// what it makes; gives their count.
std::size_t DecodePiece(const Utf16Text& text, std::size_t begin, std::size_t end, TextEncoding byteOrder, char* out,
                        StopLook look, Failure& failure)
{
    Utf16Decoder decoder(byteOrder);
    PieceReader blocks(text, begin, end, look, failure);
    std::size_t written = 0;
    while (blocks.Left() > Tail) {
        const std::string_view block = blocks.Next(blocks.Left() - Tail);
        if (block.empty())
            return 0;
        written += decoder.Decode(block, out + written);
    }
    const std::string_view tail = blocks.Next();
    if (failure.Error() != 0)
        return 0;
    std::array<char, Utf16Decoder::MostUtf8For(Tail) + Utf16Decoder::MostUtf8For(0)> made;
    std::size_t length = decoder.Decode(tail, made.data());
    length += decoder.Finish(made.data() + length);
    std::memcpy(out + written, made.data(), length);
    return written + length;
}

// Counts the UTF-8 bytes of units as a decoder makes them, carrying across
// calls whether the unit before was a high surrogate still waiting for its
// low half.
struct Utf8Count {
    std::size_t bytes = 0;
    bool highWaiting = false;

    // Each surrogate counts as a replacement (three bytes); a pair makes
    // four, two fewer than its halves.
    void Add(char16_t unit)
    {
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        if (low && highWaiting)
            bytes -= 2;
        highWaiting = high;
    }
};

// Counts whole units up to the last 32 bytes of text, sixteen at a time
// where none is a surrogate; gives the bytes of text taken.
[[gnu::target("avx2")]] std::size_t CountAvx2(std::string_view text, bool bigEndian, Utf8Count& count)
{
    const __m256i swap = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 1, 0, 3, 2, 5, 4, 7,
                                          6, 9, 8, 11, 10, 13, 12, 15, 14);
    const __m256i surrogateBits = _mm256_set1_epi16(static_cast<short>(0xF800));
    const __m256i surrogate = _mm256_set1_epi16(static_cast<short>(0xD800));
    const __m256i notAscii = _mm256_set1_epi16(static_cast<short>(0xFF80));
    const __m256i zero = _mm256_setzero_si256();
    std::size_t at = 0;
    for (; at + 32 <= text.size(); at += 32) {
        __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + at));
        if (bigEndian)
            units = _mm256_shuffle_epi8(units, swap);
        const __m256i highBits = _mm256_and_si256(units, surrogateBits);
        const __m256i surrogates = _mm256_cmpeq_epi16(highBits, surrogate);
        if (!_mm256_testz_si256(surrogates, surrogates)) {
            for (std::size_t unit = 0; unit < 32; unit += 2)
                count.Add(UnitAt(text, bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE, at + unit));
            continue;
        }
        // Two mask bits per unit: one byte more from 0x80, one more from 0x800.
        const auto ascii = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_and_si256(units, notAscii), zero)));
        const auto below800 = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(highBits, zero)));
        count.bytes += 16 + static_cast<std::size_t>(__builtin_popcount(~ascii) + __builtin_popcount(~below800)) / 2;
        count.highWaiting = false;
    }
    return at;
}

// The bytes a decoder makes of the bytes [0, cut) of the text, cut even, its
// Finish included.
std::size_t Utf8Length(const Utf16Text& text, std::size_t cut, TextEncoding byteOrder, Failure& failure)
{
    Utf8Count count;
    const bool vectors = __builtin_cpu_supports("avx2");
    PieceReader blocks(text, 0, cut, StopRequested, failure);
    for (std::string_view block; !(block = blocks.Next()).empty();) {
        std::size_t taken = vectors ? CountAvx2(block, byteOrder == TextEncoding::Utf16BE, count) : 0;
        for (; taken < block.size(); taken += 2)
            count.Add(UnitAt(block, byteOrder, taken));
    }
    return count.bytes;
}

}  // namespace

bool Utf16InMemory::Read(std::size_t offset, std::size_t length, char* target) const
{
    if (offset > m_bytes.size() || length > m_bytes.size() - offset) {
        errno = EINVAL;
        return false;
    }
    std::memcpy(target, m_bytes.data() + offset, length);
    return true;
}

std::size_t Utf16CutNear(const Utf16Text& text, TextEncoding byteOrder, std::size_t near)
{
    std::size_t cut = std::min(near, text.Size()) & ~std::size_t{1};
    std::array<char, 2> before;
    if (cut >= 2 && text.Read(cut - 2, 2, before.data())
        && IsHighSurrogate(UnitAt(std::string_view(before.data(), 2), byteOrder, 0)))
        cut -= 2;
    return cut;
}

Transcoded TranscodeUtf16(const Utf16Text& text, TextEncoding byteOrder, char* out)
{
    if (text.Size() < ApartFrom || std::thread::hardware_concurrency() < 2) {
        Failure failure;
        const std::size_t length = DecodePiece(text, 0, text.Size(), byteOrder, out, PollStopRequest, failure);
        return {length, failure.Error()};
    }
    return TranscodeUtf16Apart(text, byteOrder, Utf16CutNear(text, byteOrder, text.Size() / 16 * FirstSixteenths),
                               out);
}

Transcoded TranscodeUtf16Apart(const Utf16Text& text, TextEncoding byteOrder, std::size_t cut, char* out)
{
    Failure failure;
    std::size_t end = 0;
    // The second piece starts where the first one's UTF-8 ends.
    const auto decodeSecond = [&] {
        const std::size_t offset = Utf8Length(text, cut, byteOrder, failure);
        if (failure.Error() == 0)
            end = offset + DecodePiece(text, cut, text.Size(), byteOrder, out + offset, StopRequested, failure);
    };
    std::thread other;
    try {
        other = std::thread(decodeSecond);
    } catch (const std::system_error&) {
        decodeSecond();
    }
    DecodePiece(text, 0, cut, byteOrder, out, PollStopRequest, failure);
    if (other.joinable())
        other.join();
    return {end, failure.Error()};
}

}  // namespace platform
