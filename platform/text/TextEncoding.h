#pragma once
// Which encoding a text file is in, decided from its first bytes: a
// byte-order mark names UTF-8, UTF-16LE or UTF-16BE; without one, a start
// that is valid UTF-8 and holds at least one multi-byte character is UTF-8;
// anything else is code page 932, which is what the program always read.
// Also the transcoding of UTF-16 to UTF-8 in blocks, as a file is read.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Cp932, Utf8, Utf16LE, Utf16BE };

// The encoding's name as the program shows it: "Shift_JIS" (code page 932),
// "UTF-8", "UTF-16LE" or "UTF-16BE".
std::string_view EncodingName(TextEncoding encoding);

// How many first bytes of a file decide its encoding.
inline constexpr std::size_t EncodingSampleBytes = std::size_t{64} << 10;

struct EncodingDecision {
    TextEncoding encoding = TextEncoding::Cp932;
    std::size_t markLength = 0;  // bytes of the byte-order mark at the start, not part of the text
};

// Whether the sample goes on in the file or is all of it.
enum class SampleEnd { CutShort, FileEnd };

// The encoding of a file that begins with sample (at most
// EncodingSampleBytes are looked at). A sample cut short may end in the
// middle of a UTF-8 character: that last character is not held against it.
EncodingDecision DecideEncoding(std::string_view sample, SampleEnd end);

// The byte-order mark that starts bytes, if any; Cp932 with length 0 when none.
EncodingDecision ByteOrderMark(std::string_view bytes);

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// The instructions the UTF-8 check runs on: 32 bytes at a time where the
// processor has AVX2, or the plain walk from character to character (which
// the vectors hand over to for the bytes around a fault, and tests compare with).
enum class Utf8Instructions { Widest, Plain };
// Where the first byte of bytes lies that is not part of a well-formed UTF-8
// character; bytes.size() when there is none.
std::size_t FirstInvalidUtf8(std::string_view bytes, Utf8Instructions instructions = Utf8Instructions::Widest);

// Transcodes UTF-16 to UTF-8 block by block: bytes are appended to out as
// they come; a unit or a surrogate pair cut by the end of a block waits for
// the next. A unit that is not part of a well-formed pair becomes U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(TextEncoding byteOrder) : m_bigEndian(byteOrder == TextEncoding::Utf16BE) {}

    // The UTF-8 bytes the most of a block of count bytes can turn into.
    static constexpr std::size_t MostUtf8For(std::size_t count) { return (count + 4) / 2 * 3 + 4; }

    // Appends to out what the block completes; returns the bytes appended.
    std::size_t Decode(std::string_view block, char* out);
    // At the end of the input: what a cut unit or pair left (U+FFFD), appended to out.
    std::size_t Finish(char* out);

private:
    std::size_t Emit(char32_t character, char* out) const;
    std::size_t TakeUnit(char16_t unit, char* out);

    bool m_bigEndian;
    int m_pendingBytes = 0;        // 0 or 1 byte of an unfinished unit
    unsigned char m_pendingByte = 0;
    char16_t m_highSurrogate = 0;  // waiting for its low half
};

}  // namespace platform
