// The multi-pattern search over stretches of records, and the records it marks.

#include "engine/CandidateSearch.h"

#include <hs/hs.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/FoldedStretch.h"
#include "platform/files/RecordBlock.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Cp932View.h"
#include "platform/text/LeadByte.h"
#include "platform/text/WidthFold.h"

namespace {

void AppendEscaped(std::string& expression, unsigned char byte)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    expression += "\\x";
    expression += Digits[byte >> 4];
    expression += Digits[byte & 0xF];
}

std::string Spelled(std::uint16_t character)
{
    std::string bytes;
    if (character > 0xFF)
        bytes += static_cast<char>(character >> 8);
    bytes += static_cast<char>(character & 0xFF);
    return bytes;
}

// Every spelling of bytes in a text that folds (as asked) to character.
std::vector<std::string> SpellingsOf(std::uint16_t character, CaseMatching caseMatching, WidthMatching widthMatching)
{
    const std::vector<std::uint16_t> cased
        = caseMatching == CaseMatching::Folded ? cp932::SpellingsOf(character) : std::vector<std::uint16_t>{character};
    std::vector<std::string> spellings;
    for (const std::uint16_t c : cased) {
        if (widthMatching == WidthMatching::Exact) {
            spellings.push_back(Spelled(c));
            continue;
        }
        for (std::string& spelling : cp932::WidthSpellingsOf(c))
            spellings.push_back(std::move(spelling));
    }
    return spellings;
}

// The spellings as the records hold them: in UTF-8, the text whose view each
// is, and none for a spelling no view holds.
std::vector<std::string> InRecordBytes(std::vector<std::string> spellings, RecordBytes recordBytes)
{
    if (recordBytes == RecordBytes::Cp932)
        return spellings;
    std::vector<std::string> forms;
    for (const std::string& spelling : spellings) {
        std::string form;
        if (cp932::AppendUtf8Form(spelling, form))
            forms.push_back(std::move(form));
    }
    return forms;
}

// A literal pattern as the records hold it; empty when no view holds it.
std::string Literal(const std::string& bytes, RecordBytes recordBytes)
{
    std::vector<std::string> forms = InRecordBytes({bytes}, recordBytes);
    return forms.empty() ? std::string() : std::move(forms.front());
}

// A regular expression for every spelling of bytes that folds to them,
// character by character; empty when some character is no folded form (a
// small letter, a full-width letter), so that no text can hold the pattern.
// With widths folded most characters have two spellings, so hundreds of such
// expressions search many times slower than literals: many patterns are
// searched for in the folded stretch instead (FoldTextFrom).
std::string FoldedExpression(std::string_view bytes, CaseMatching caseMatching, WidthMatching widthMatching,
                             RecordBytes recordBytes)
{
    std::string expression;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = cp932::CharLength(bytes, at);
        std::uint16_t character = static_cast<unsigned char>(bytes[at]);
        if (length == 2)
            character = static_cast<std::uint16_t>(character << 8 | static_cast<unsigned char>(bytes[at + 1]));
        const std::vector<std::string> spellings
            = InRecordBytes(SpellingsOf(character, caseMatching, widthMatching), recordBytes);
        if (spellings.empty())
            return {};
        expression += "(?:";
        for (std::size_t i = 0; i < spellings.size(); ++i) {
            if (i > 0)
                expression += '|';
            for (const char byte : spellings[i])
                AppendEscaped(expression, static_cast<unsigned char>(byte));
        }
        expression += ')';
        at += length;
    }
    return expression;
}

// Vectorscan picks its literal engine by the size of the set, and on text
// dense in the patterns' bytes (numbers among numbers) the engine of large
// sets is two to three times faster than the one of middle-sized sets
// (measured with 100 to 600 six-digit numbers on the benchmark's CSV; with
// up to about 30 patterns the small-set engine wins). A middle-sized set is
// therefore filled up to a large one with literals that can never match: a
// source read for scanning ends at its first 0x1A.
constexpr std::size_t PadFrom = 48;
constexpr std::size_t PadTo = 1000;

// Folding a stretch costs more than searching it for a few expressions of
// spellings; from about twenty patterns on (numbers, on the benchmark's
// files) the expressions cost more.
constexpr std::size_t FoldTextFrom = 20;

void PadWithNeverMatching(std::vector<std::string>& expressions, bool regular)
{
    if (expressions.size() < PadFrom || expressions.size() >= PadTo)
        return;
    for (std::size_t n = expressions.size(); n < PadTo; ++n) {
        std::string filler = "\x1A\x1A" + std::to_string(1000000 + n);
        if (regular) {
            std::string escaped;
            for (const char byte : filler)
                AppendEscaped(escaped, static_cast<unsigned char>(byte));
            filler = escaped;
        }
        expressions.push_back(std::move(filler));
    }
}

// The library misses some matches that end within a few dozen bytes of the
// end of a longer buffer, depending on where in memory that end lies. The end
// of every text searched is therefore searched again in a copy followed by
// bytes of no interest: Padding of them, after Tail bytes of the text and
// the longest match's length before those.
constexpr std::size_t Tail = 128;
constexpr std::size_t Padding = 64;

struct MatchContext {
    std::string_view stretch;
    CandidateRecords& records;
    const std::vector<int>& conditionOf;
    FoldedStretch* folded;  // the text searched, when it is the stretch folded
    std::size_t base = 0;   // offset in the text searched of the buffer scanned
    std::size_t limit = 0;  // match ends past this one lie in the padding
};

int OnMatch(unsigned int id, unsigned long long /*from*/, unsigned long long to, unsigned int /*flags*/,
            void* context)
{
    auto& match = *static_cast<MatchContext*>(context);
    // Patterns are never empty, so the match's last byte is at to - 1. A
    // filler (an id past the conditions') cannot match in a source.
    if (id >= match.conditionOf.size() || to > match.limit)
        return 0;
    std::size_t offset = match.base + static_cast<std::size_t>(to - 1);
    if (match.folded != nullptr)
        offset = match.folded->RecordStart(offset);
    match.records.Mark(match.stretch, offset, match.conditionOf[id]);
    return 0;
}

// Searches searched for the database's patterns, its end twice (see Tail);
// tail is room for the padded copy. False when the library failed.
bool ScanWithTail(const hs_database_t* database, std::string_view searched, std::size_t longestMatch,
                  MatchContext& context, hs_scratch_t* library, std::string& tail)
{
    context.base = 0;
    context.limit = searched.size();
    if (hs_scan(database, searched.data(), static_cast<unsigned>(searched.size()), 0, library, OnMatch, &context)
        != HS_SUCCESS)
        return false;
    const std::size_t tailBytes = std::min(searched.size(), Tail + longestMatch);
    context.base = searched.size() - tailBytes;
    context.limit = tailBytes;
    tail.assign(searched.substr(context.base));
    tail.append(Padding, '\n');
    return hs_scan(database, tail.data(), static_cast<unsigned>(tail.size()), 0, library, OnMatch, &context)
        == HS_SUCCESS;
}

}  // namespace

struct CandidateSearch::Workspace {
    explicit Workspace(hs_scratch_t* library) : library(library) {}
    ~Workspace() { hs_free_scratch(library); }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    hs_scratch_t* library;
    FoldedStretch folded;
    std::string tail;  // the end of the text searched, padded
};

void CandidateRecords::Reset(int conditionCount)
{
    m_words = (static_cast<std::size_t>(std::max(conditionCount, 0)) + 63) / 64;
    m_records.clear();
    m_marks.clear();
    m_sorted = true;
    m_numbered = false;
    m_recordsBefore.clear();
    m_recordCount = 0;
}

void CandidateRecords::Number(std::string_view stretch, std::int64_t records)
{
    m_recordsBefore.clear();
    m_recordsBefore.reserve(m_records.size());
    std::int64_t before = 0;
    std::size_t at = 0;  // the start of the record numbered before
    for (const Record& record : m_records) {
        before += static_cast<std::int64_t>(platform::CountLineEnds(stretch.substr(at, record.begin - at)));
        m_recordsBefore.push_back(before++);
        at = std::min(record.end + 1, stretch.size());
    }
    m_recordCount = records;
    m_numbered = true;
}

void CandidateRecords::Add(std::string_view stretch, std::size_t offset)
{
    const char* data = stretch.data();
    const void* before = offset == 0 ? nullptr : ::memrchr(data, '\n', offset);
    const void* after = std::memchr(data + offset, '\n', stretch.size() - offset);
    const std::size_t begin = before ? static_cast<std::size_t>(static_cast<const char*>(before) - data) + 1 : 0;
    const std::size_t end = after ? static_cast<std::size_t>(static_cast<const char*>(after) - data) : stretch.size();
    if (!m_records.empty() && begin < m_records.back().begin)
        m_sorted = false;
    m_records.push_back(Record{begin, end});
    m_marks.resize(m_marks.size() + m_words, 0);
}

void CandidateRecords::Mark(std::string_view stretch, std::size_t offset, int condition)
{
    // Matches come mostly in the order of their ends, many in the same record.
    if (m_records.empty() || offset < m_records.back().begin || offset >= m_records.back().end)
        Add(stretch, offset);
    m_marks[(m_records.size() - 1) * m_words + static_cast<std::size_t>(condition) / 64]
        |= Word{1} << (condition % 64);
}

void CandidateRecords::Finish()
{
    if (m_sorted)
        return;
    std::vector<std::size_t> order(m_records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return m_records[a].begin < m_records[b].begin; });
    std::vector<Record> records;
    std::vector<Word> marks;
    for (const std::size_t index : order) {
        const bool same = !records.empty() && records.back().begin == m_records[index].begin;
        if (!same) {
            records.push_back(m_records[index]);
            marks.resize(marks.size() + m_words, 0);
        }
        for (std::size_t word = 0; word < m_words; ++word)
            marks[marks.size() - m_words + word] |= m_marks[index * m_words + word];
    }
    m_records = std::move(records);
    m_marks = std::move(marks);
    m_sorted = true;
}

void CandidateSearch::FreeDatabase::operator()(hs_database* database) const
{
    hs_free_database(database);
}

void CandidateSearch::FreeScratch::operator()(Workspace* scratch) const
{
    delete scratch;
}

CandidateSearch::CandidateSearch(std::span<const WatchedPattern> patterns, int conditionCount,
                                 CaseMatching caseMatching, WidthMatching widthMatching, RecordBytes recordBytes)
    : m_conditionCount(conditionCount),
      m_foldsText(widthMatching == WidthMatching::FoldedText && patterns.size() >= FoldTextFrom &&
                  recordBytes == RecordBytes::Cp932),
      m_foldsCase(m_foldsText && caseMatching == CaseMatching::Folded),
      m_asciiPatterns(std::all_of(patterns.begin(), patterns.end(), [](const WatchedPattern& pattern) {
          return std::all_of(pattern.bytes.begin(), pattern.bytes.end(),
                             [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
      }))
{
    // Patterns searched in a folded text, and exact ones, are literals; other
    // folded patterns regular expressions of their spellings (which find at
    // least the records a folded text would show).
    const bool regular = !m_foldsText && (caseMatching == CaseMatching::Folded || widthMatching != WidthMatching::Exact);
    if (hs_valid_platform() != HS_SUCCESS)
        return;
    std::vector<std::string> expressions;
    for (const WatchedPattern& pattern : patterns) {
        std::string expression = regular ? FoldedExpression(pattern.bytes, caseMatching, widthMatching, recordBytes)
                                         : Literal(pattern.bytes, recordBytes);
        if (expression.empty())
            continue;
        expressions.push_back(std::move(expression));
        m_conditionOf.push_back(pattern.condition);
        // A folded spelling takes at most two bytes for each byte of the
        // pattern, its UTF-8 form at most three.
        const std::size_t bytesPerByte = recordBytes == RecordBytes::Utf8 ? 3 : 2;
        m_longestMatch = std::max(m_longestMatch, bytesPerByte * pattern.bytes.size());
    }
    if (expressions.empty()) {
        // No pattern can occur: a search that finds nothing needs no database.
        m_ready = true;
        return;
    }
    PadWithNeverMatching(expressions, regular);
    std::vector<const char*> texts;
    std::vector<std::size_t> lengths;
    std::vector<unsigned> ids;
    for (const std::string& expression : expressions) {
        texts.push_back(expression.c_str());
        lengths.push_back(expression.size());
        ids.push_back(static_cast<unsigned>(ids.size()));
    }
    const std::vector<unsigned> flags(expressions.size(), 0);
    const auto count = static_cast<unsigned>(expressions.size());
    hs_database_t* database = nullptr;
    hs_compile_error_t* error = nullptr;
    const hs_error_t compiled = regular
        ? hs_compile_multi(texts.data(), flags.data(), ids.data(), count, HS_MODE_BLOCK, nullptr, &database, &error)
        : hs_compile_lit_multi(texts.data(), flags.data(), ids.data(), lengths.data(), count, HS_MODE_BLOCK, nullptr,
                               &database, &error);
    if (compiled != HS_SUCCESS) {
        hs_free_compile_error(error);
        return;
    }
    m_database.reset(database);
    hs_scratch_t* scratch = nullptr;
    if (hs_alloc_scratch(database, &scratch) == HS_SUCCESS) {
        m_scratch.reset(new Workspace(scratch));
        m_ready = true;
    }
}

CandidateSearch::Scratch CandidateSearch::NewScratch() const
{
    hs_scratch_t* scratch = nullptr;
    if (!m_scratch || hs_clone_scratch(m_scratch->library, &scratch) != HS_SUCCESS)
        return nullptr;
    return Scratch(new Workspace(scratch));
}

void CandidateSearch::Find(std::string_view stretch, CandidateRecords& records) const
{
    Find(stretch, records, m_scratch.get());
}

void CandidateSearch::Find(std::string_view stretch, CandidateRecords& records, Workspace* scratch) const
{
    records.Reset(m_conditionCount);
    if (!m_database || stretch.empty())
        return;
    MatchContext context{stretch, records, m_conditionOf, nullptr};
    std::string_view searched = stretch;
    if (m_foldsText && scratch != nullptr) {
        scratch->folded.Fold(stretch, m_asciiPatterns ? FoldedStretch::Widths::ToAscii : FoldedStretch::Widths::All,
                             m_foldsCase);
        searched = scratch->folded.Text();
        context.folded = &scratch->folded;
    }
    if (scratch == nullptr
        || !ScanWithTail(m_database.get(), searched, m_longestMatch, context, scratch->library, scratch->tail)) {
        // Never expected with a database and scratch of our own (a scratch is
        // missing only when memory ran out); a search must not miss, so every
        // record becomes a candidate for everything.
        records.Reset(m_conditionCount);
        for (std::size_t at = 0; at < stretch.size();) {
            const std::size_t lineEnd = std::min(stretch.find('\n', at), stretch.size());
            for (const int condition : m_conditionOf) {
                if (lineEnd > at)
                    records.Mark(stretch, at, condition);
            }
            at = lineEnd + 1;
        }
    }
    records.Finish();
}
