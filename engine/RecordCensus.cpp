// Counting records and fields a block of 64 bytes at a time.

#include "engine/RecordCensus.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/FieldSplit.h"
#include "platform/text/LeadByte.h"

namespace {

constexpr std::size_t BlockBytes = 64;
constexpr std::uint64_t EvenBits = 0x5555555555555555;
constexpr std::uint64_t OddBits = ~EvenBits;

// One bit per byte of a block of 64: where the line ends, delimiters, double
// quotes and bytes of the lead-byte range are.
struct BlockMasks {
    std::uint64_t lineEnd = 0;
    std::uint64_t delimiter = 0;
    std::uint64_t quote = 0;
    std::uint64_t leadRange = 0;
};

std::uint64_t MaskOf(__m128i matches)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(matches)) & 0xFFFF;
}

// Bytes in the range first to first + span (unsigned, without wrapping).
__m128i InRange(__m128i bytes, unsigned char first, unsigned char span)
{
    const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>(first)));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(span))), offset);
}

[[gnu::always_inline]] inline BlockMasks Classify(const unsigned char* bytes, char delimiter, bool hasDelimiter)
{
    const __m128i lineEnd = _mm_set1_epi8('\n');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i delimiterByte = _mm_set1_epi8(delimiter);
    BlockMasks masks;
    for (unsigned part = 0; part < BlockBytes / 16; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const unsigned shift = 16 * part;
        masks.lineEnd |= MaskOf(_mm_cmpeq_epi8(chunk, lineEnd)) << shift;
        masks.quote |= MaskOf(_mm_cmpeq_epi8(chunk, quote)) << shift;
        if (hasDelimiter)
            masks.delimiter |= MaskOf(_mm_cmpeq_epi8(chunk, delimiterByte)) << shift;
        // 0x81-0x9F and 0xE0-0xFC.
        masks.leadRange |= MaskOf(_mm_or_si128(InRange(chunk, 0x81, 0x9F - 0x81), InRange(chunk, 0xE0, 0xFC - 0xE0)))
            << shift;
    }
    return masks;
}

// The second bytes of double-byte characters in a block whose lead-range
// bytes are leadRange. trailCarry is 1 when the block's first byte is the
// second byte of a character that began in the block before; it becomes
// that for the next block. A run of lead-range bytes that starts on a
// character boundary pairs up from its start, so its bytes at even
// distances from the start are lead bytes, and the byte after each lead byte
// is a second byte.
std::uint64_t SecondBytes(std::uint64_t leadRange, std::uint64_t& trailCarry)
{
    const std::uint64_t runs = leadRange & ~trailCarry;
    const std::uint64_t starts = runs & ~(runs << 1);
    // Adding a run's start bit clears the whole run: the bits cleared are the run.
    const std::uint64_t evenRuns = runs & ~(runs + (starts & EvenBits));
    const std::uint64_t oddRuns = runs & ~(runs + (starts & OddBits));
    const std::uint64_t leads = (evenRuns & EvenBits) | (oddRuns & OddBits);
    const std::uint64_t second = (leads << 1) | trailCarry;
    trailCarry = leads >> 63;
    return second;
}

// Bit i set when an odd number of bits of x are set at positions 0 to i.
std::uint64_t PrefixParity(std::uint64_t x)
{
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

// Bits from..to-1 (from < to <= 64).
std::uint64_t BitRange(unsigned from, unsigned to)
{
    const std::uint64_t upTo = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
    return upTo & ~((std::uint64_t{1} << from) - 1);
}

}  // namespace

RecordCensus::RecordCensus(char delimiter, Fields fields)
    : m_delimiter(delimiter),
      m_fields(fields),
      m_byMasks(!cp932::IsLeadByte(static_cast<unsigned char>(delimiter)) && delimiter != '"' && delimiter != '\r')
{
}

void RecordCensus::CountRecord(std::int64_t fields)
{
    ++m_records;
    if (fields == 0)
        return;
    m_largest = std::max(m_largest, fields);
    m_smallest = std::min(m_smallest, fields);
}

void RecordCensus::Merge(const RecordCensus& other)
{
    m_records += other.m_records;
    m_largest = std::max(m_largest, other.m_largest);
    m_smallest = std::min(m_smallest, other.m_smallest);
}

void RecordCensus::AddRecordByRecord(std::string_view stretch)
{
    while (!stretch.empty()) {
        const std::size_t lineEnd = stretch.find('\n');
        std::string_view record = stretch.substr(0, lineEnd);
        stretch.remove_prefix(lineEnd == std::string_view::npos ? stretch.size() : lineEnd + 1);
        if (lineEnd != std::string_view::npos && !record.empty() && record.back() == '\r')
            record.remove_suffix(1);
        CountRecord(m_fields == Fields::PlainText ? 1 : CountFields(record, m_delimiter));
    }
}

// Built a second time for processors that count bits in one instruction,
// which take that build at run time.
__attribute__((target_clones("popcnt", "default"))) void RecordCensus::AddByMasks(std::string_view stretch)
{
    const bool plainText = m_fields == Fields::PlainText;
    const bool hasDelimiter = !plainText && m_delimiter != '\n';
    const auto* bytes = reinterpret_cast<const unsigned char*>(stretch.data());
    const std::size_t size = stretch.size();

    std::uint64_t trailCarry = 0;
    bool quoted = false;             // the record so far ends inside a quoted section
    std::int64_t delimiters = 0;     // delimiters outside quotes in the record so far
    std::size_t recordStart = 0;     // where the record being counted starts
    unsigned char padded[BlockBytes];
    for (std::size_t base = 0; base < size; base += BlockBytes) {
        const std::size_t length = std::min(BlockBytes, size - base);
        const unsigned char* block = bytes + base;
        if (length < BlockBytes) {
            // Zero bytes are none of the bytes looked for (a NUL delimiter never reaches here).
            std::memset(padded, 0, sizeof padded);
            std::memcpy(padded, block, length);
            block = padded;
        }
        const BlockMasks masks = Classify(block, m_delimiter, hasDelimiter);
        const std::uint64_t first = plainText ? 0 : ~SecondBytes(masks.leadRange, trailCarry);
        const std::uint64_t quotes = masks.quote & first;
        const std::uint64_t splits = masks.delimiter & first;

        // Each piece of the block up to a line end, and the rest after the last.
        std::uint64_t lineEnds = masks.lineEnd;
        unsigned from = 0;
        for (;;) {
            const unsigned to = lineEnds != 0 ? static_cast<unsigned>(std::countr_zero(lineEnds)) : 64;
            if (!plainText && from < to) {
                const std::uint64_t piece = BitRange(from, to);
                const std::uint64_t pieceQuotes = quotes & piece;
                std::uint64_t outside = ~std::uint64_t{0};
                if (pieceQuotes != 0 || quoted) {
                    const std::uint64_t inside = PrefixParity(pieceQuotes) ^ (quoted ? ~std::uint64_t{0} : 0);
                    outside = ~inside;
                    quoted = (std::popcount(pieceQuotes) & 1) != 0 ? !quoted : quoted;
                }
                delimiters += std::popcount(splits & piece & outside);
            }
            if (lineEnds == 0)
                break;
            const std::size_t end = base + to;
            std::size_t recordLength = end - recordStart;
            if (recordLength > 0 && stretch[end - 1] == '\r')
                --recordLength;
            CountRecord(plainText ? 1 : recordLength > 0 ? delimiters + 1 : 0);
            recordStart = end + 1;
            delimiters = 0;
            quoted = false;
            // A line end is never a lead-range byte: the next byte starts a character.
            lineEnds &= lineEnds - 1;
            from = to + 1;
            if (from == 64)
                break;
        }
    }
    // A last record without a line end.
    if (recordStart < size)
        CountRecord(plainText ? 1 : delimiters + 1);
}

// After the definition of AddByMasks: a function built twice must be so before its first use.
void RecordCensus::Add(std::string_view stretch)
{
    if (m_byMasks)
        AddByMasks(stretch);
    else
        AddRecordByRecord(stretch);
}
