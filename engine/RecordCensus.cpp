// Counting records and fields a block of 64 bytes at a time.

#include "engine/RecordCensus.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "engine/FieldSplit.h"
#include "platform/text/Cp932View.h"
#include "platform/text/LeadByte.h"

namespace {

constexpr std::size_t BlockBytes = 64;
// Blocks whose masks are made at a time, before they are counted.
constexpr std::size_t RunBlocks = 64;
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

// The lead-byte range, 0x81-0x9F and 0xE0-0xFC, as first byte and span.
constexpr unsigned char LowLeads = 0x81, LowLeadSpan = 0x9F - 0x81;
constexpr unsigned char HighLeads = 0xE0, HighLeadSpan = 0xFC - 0xE0;

// The masks of count blocks of 64 bytes, with the instructions every x86-64
// processor has, or with wider ones: the census picks the widest the
// processor runs.
void ClassifySse2(const unsigned char* bytes, std::size_t count, char delimiter, bool hasDelimiter, BlockMasks* masks)
{
    const __m128i lineEnd = _mm_set1_epi8('\n');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i delimiterByte = _mm_set1_epi8(delimiter);
    for (std::size_t block = 0; block < count; ++block, bytes += BlockBytes) {
        BlockMasks out;
#pragma GCC unroll 4
        for (unsigned part = 0; part < BlockBytes / 16; ++part) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            const unsigned shift = 16 * part;
            out.lineEnd |= MaskOf(_mm_cmpeq_epi8(chunk, lineEnd)) << shift;
            out.quote |= MaskOf(_mm_cmpeq_epi8(chunk, quote)) << shift;
            if (hasDelimiter)
                out.delimiter |= MaskOf(_mm_cmpeq_epi8(chunk, delimiterByte)) << shift;
            out.leadRange
                |= MaskOf(_mm_or_si128(InRange(chunk, LowLeads, LowLeadSpan), InRange(chunk, HighLeads, HighLeadSpan)))
                << shift;
        }
        masks[block] = out;
    }
}

[[gnu::target("avx2"), gnu::always_inline]] inline std::uint64_t MaskOf(__m256i matches)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(matches));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i InRange(__m256i bytes, unsigned char first,
                                                                   unsigned char span)
{
    const __m256i offset = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(first)));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(static_cast<char>(span))), offset);
}

[[gnu::target("avx2")]] void ClassifyAvx2(const unsigned char* bytes, std::size_t count, char delimiter,
                                           bool hasDelimiter, BlockMasks* masks)
{
    const __m256i lineEnd = _mm256_set1_epi8('\n');
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i delimiterByte = _mm256_set1_epi8(delimiter);
    for (std::size_t block = 0; block < count; ++block, bytes += BlockBytes) {
        BlockMasks out;
#pragma GCC unroll 2
        for (unsigned part = 0; part < BlockBytes / 32; ++part) {
            const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * part));
            const unsigned shift = 32 * part;
            out.lineEnd |= MaskOf(_mm256_cmpeq_epi8(chunk, lineEnd)) << shift;
            out.quote |= MaskOf(_mm256_cmpeq_epi8(chunk, quote)) << shift;
            if (hasDelimiter)
                out.delimiter |= MaskOf(_mm256_cmpeq_epi8(chunk, delimiterByte)) << shift;
            out.leadRange
                |= MaskOf(_mm256_or_si256(InRange(chunk, LowLeads, LowLeadSpan), InRange(chunk, HighLeads, HighLeadSpan)))
                << shift;
        }
        masks[block] = out;
    }
}

[[gnu::target("avx512bw"), gnu::always_inline]] inline std::uint64_t InRange(__m512i bytes, unsigned char first,
                                                                              unsigned char span)
{
    const __m512i offset = _mm512_sub_epi8(bytes, _mm512_set1_epi8(static_cast<char>(first)));
    return _mm512_cmple_epu8_mask(offset, _mm512_set1_epi8(static_cast<char>(span)));
}

[[gnu::target("avx512bw")]] void ClassifyAvx512(const unsigned char* bytes, std::size_t count, char delimiter,
                                                 bool hasDelimiter, BlockMasks* masks)
{
    const __m512i lineEnd = _mm512_set1_epi8('\n');
    const __m512i quote = _mm512_set1_epi8('"');
    const __m512i delimiterByte = _mm512_set1_epi8(delimiter);
    for (std::size_t block = 0; block < count; ++block, bytes += BlockBytes) {
        const __m512i chunk = _mm512_loadu_si512(bytes);
        masks[block] = BlockMasks{
            .lineEnd = _mm512_cmpeq_epi8_mask(chunk, lineEnd),
            .delimiter = hasDelimiter ? _mm512_cmpeq_epi8_mask(chunk, delimiterByte) : 0,
            .quote = _mm512_cmpeq_epi8_mask(chunk, quote),
            .leadRange = InRange(chunk, LowLeads, LowLeadSpan) | InRange(chunk, HighLeads, HighLeadSpan),
        };
    }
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

bool RecordCensus::Runs(Instructions instructions)
{
    switch (instructions) {
    case Instructions::Widest:
    case Instructions::Sse2: return true;
    case Instructions::Avx2: return __builtin_cpu_supports("avx2");
    case Instructions::Avx512: return __builtin_cpu_supports("avx512bw");
    }
    return false;
}

namespace {

RecordCensus::Instructions Resolved(RecordCensus::Instructions instructions)
{
    using enum RecordCensus::Instructions;
    if (instructions != Widest)
        return instructions;
    return RecordCensus::Runs(Avx512) ? Avx512 : RecordCensus::Runs(Avx2) ? Avx2 : Sse2;
}

using ClassifyBlocks = void (*)(const unsigned char*, std::size_t, char, bool, BlockMasks*);

ClassifyBlocks ClassifierFor(RecordCensus::Instructions instructions)
{
    switch (instructions) {
    case RecordCensus::Instructions::Avx512: return ClassifyAvx512;
    case RecordCensus::Instructions::Avx2: return ClassifyAvx2;
    default: return ClassifySse2;
    }
}

// Whether the masks can tell delimiters: a delimiter never taken for the
// second byte of a character, in UTF-8 one no other character's view holds.
bool MasksJudge(char delimiter, RecordCensus::Characters characters)
{
    const auto byte = static_cast<unsigned char>(delimiter);
    const bool single = characters == RecordCensus::Characters::Utf8 ? byte < 0x80 : !cp932::IsLeadByte(byte);
    return single && delimiter != '"' && delimiter != '\r';
}

}  // namespace

RecordCensus::RecordCensus(char delimiter, Fields fields, Characters characters, Instructions instructions)
    : m_instructions(Resolved(instructions)),
      m_delimiter(delimiter),
      m_fields(fields),
      m_characters(characters),
      m_byMasks(MasksJudge(delimiter, characters))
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
    std::string view;
    while (!stretch.empty()) {
        const std::size_t lineEnd = stretch.find('\n');
        std::string_view record = stretch.substr(0, lineEnd);
        stretch.remove_prefix(lineEnd == std::string_view::npos ? stretch.size() : lineEnd + 1);
        if (lineEnd != std::string_view::npos && !record.empty() && record.back() == '\r')
            record.remove_suffix(1);
        if (m_characters == Characters::Utf8 && m_fields == Fields::Delimited) {
            view.clear();
            cp932::AppendView(record, view);
            record = view;
        }
        CountRecord(m_fields == Fields::PlainText ? 1 : CountFields(record, m_delimiter));
    }
}

// Built a second time for processors that count bits in one instruction,
// which take that build at run time.
__attribute__((target_clones("popcnt", "default"))) void RecordCensus::AddByMasks(std::string_view stretch)
{
    const bool plainText = m_fields == Fields::PlainText;
    const bool utf8 = m_characters == Characters::Utf8;
    const bool hasDelimiter = !plainText && m_delimiter != '\n';
    const auto* bytes = reinterpret_cast<const unsigned char*>(stretch.data());
    const std::size_t size = stretch.size();

    std::uint64_t trailCarry = 0;
    bool quoted = false;             // the record so far ends inside a quoted section
    std::int64_t delimiters = 0;     // delimiters outside quotes in the record so far
    std::size_t recordStart = 0;     // where the record being counted starts
    const ClassifyBlocks classify = ClassifierFor(m_instructions);
    BlockMasks run[RunBlocks];
    unsigned char padded[BlockBytes];
    for (std::size_t block = 0, blocks = 0; block * BlockBytes < size; ++block) {
        if (block == blocks) {
            // The masks of the next run of blocks; a last part block is read
            // padded with zero bytes, which are none of the bytes looked for
            // (a NUL delimiter never reaches here).
            const std::size_t whole = std::min(RunBlocks, (size - block * BlockBytes) / BlockBytes);
            classify(bytes + block * BlockBytes, whole, m_delimiter, hasDelimiter, run);
            blocks = block + whole;
            if (whole < RunBlocks && blocks * BlockBytes < size) {
                std::memset(padded, 0, sizeof padded);
                std::memcpy(padded, bytes + blocks * BlockBytes, size - blocks * BlockBytes);
                classify(padded, 1, m_delimiter, hasDelimiter, run + whole);
                ++blocks;
            }
        }
        const std::size_t base = block * BlockBytes;
        const BlockMasks& masks = run[block % RunBlocks];
        const std::uint64_t first = plainText ? 0 : utf8 ? ~std::uint64_t{0} : ~SecondBytes(masks.leadRange, trailCarry);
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
