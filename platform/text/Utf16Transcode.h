#pragma once
// Transcodes a whole UTF-16 text to UTF-8 in one place, a large one on two
// processors: the text is cut in two where the pieces decode apart as they
// do together, and the second piece is decoded on another thread straight to
// where it belongs, after the first piece's UTF-8, which that thread counts
// first. Each processor then also takes the page faults of its own piece.
// The text is read a block at a time into a small buffer of each thread's
// own, which stays in the processor's cache while it is decoded.

#include <cstddef>
#include <string_view>

#include "platform/text/TextEncoding.h"

namespace platform {

// The UTF-16 text to transcode, without its mark: its size, and the reading
// of any part of it, from any thread.
class Utf16Text {
public:
    virtual ~Utf16Text() = default;
    virtual std::size_t Size() const = 0;
    // Copies the length bytes at offset to target: false when they cannot
    // all be read, errno telling why.
    virtual bool Read(std::size_t offset, std::size_t length, char* target) const = 0;
};

// A text held in memory.
class Utf16InMemory final : public Utf16Text {
public:
    explicit Utf16InMemory(std::string_view bytes) : m_bytes(bytes) {}
    std::size_t Size() const override { return m_bytes.size(); }
    bool Read(std::size_t offset, std::size_t length, char* target) const override;

private:
    std::string_view m_bytes;
};

// What a transcoding made.
struct Transcoded {
    std::size_t length = 0;  // the UTF-8 bytes written, when error is 0
    int error = 0;           // ECANCELED after a stop request (StopRequest.h), or a read's errno
};

// The even offset at or next below near (within text) where text may be cut
// in two: not just after a high surrogate, whose low half (or, at the end,
// the odd byte that makes one replacement with it) may follow.
std::size_t Utf16CutNear(const Utf16Text& text, TextEncoding byteOrder, std::size_t near);

// Transcodes the whole of text (UTF-16 in byteOrder) to out, which holds
// Utf16Decoder::MostUtf8For(text.Size()) bytes: the same bytes as one
// Utf16Decoder makes, and none written past them.
Transcoded TranscodeUtf16(const Utf16Text& text, TextEncoding byteOrder, char* out);

// The same, text cut at cut (an offset from Utf16CutNear), the second piece
// on another thread when one can be started.
Transcoded TranscodeUtf16Apart(const Utf16Text& text, TextEncoding byteOrder, std::size_t cut, char* out);

}  // namespace platform
