#pragma once
// SourceStretches: the records of a pass, as stretches of whole records with
// their line ends (only the file's last record may have none): in memory mode
// pieces of about a megabyte of the block the survey kept, otherwise the file
// itself, as the reader's large reads bring it in.
//
// A pass never takes a changed file for a complete one. A block that maps the
// file is looked at after every stretch and before every write, and ends with
// a read error once the file is found shorter than it was: nothing read past
// its new end (zeros) may reach the result. At the end of a pass the file
// must still be the one counted (FileStamp), and a pass through the whole
// source must have found as many records as were counted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/FileError.h"
#include "platform/files/FileStamp.h"
#include "platform/files/RecordBlock.h"
#include "platform/files/RecordReader.h"

class SourceStretches {
public:
    // The size a stretch of the block is cut to, unless one record is longer.
    static constexpr std::size_t StretchBytes = 1024 * 1024;
    // The size stretches are cut to now: StretchBytes unless a ScopedWidth narrows it.
    static std::size_t Width();

    // Sets the width of the stretches cut while it lives, so that tests cut
    // small files into many stretches.
    class ScopedWidth {
    public:
        explicit ScopedWidth(std::size_t width);
        ~ScopedWidth();
        ScopedWidth(const ScopedWidth&) = delete;
        ScopedWidth& operator=(const ScopedWidth&) = delete;

    private:
        std::size_t m_previous;
    };

    // Hands out block (whole records, as the survey read it), the records of
    // path, which had the stamp counted when it was counted (nothing: no
    // count to hold the pass to); opens nothing.
    void FromBlock(const platform::RecordBlock& block, const std::string& path,
                   const std::optional<platform::FileStamp>& counted);
    // Opens path for reading from disk, a byte-order mark as marks says; counted as for FromBlock.
    platform::FileResult FromFile(const std::string& path, const std::optional<platform::FileStamp>& counted,
                                  platform::Marks marks = platform::Marks::AreText);
    // The next stretch: false at the end and after a read error.
    bool Next(std::string_view& stretch);

    // The checks of a pass, made on the thread that tests the records while
    // Next may be running on others. Each is false, the read error kept,
    // when the pass must end there.
    // After every stretch: whether the mapped file is still whole.
    bool Intact();
    // Before bytes taken from the source are written: whether they are the
    // file's own, not zeros read past the end of a shortened file.
    bool MayWrite(std::string_view bytes);
    // Once Next has stopped being called: whether the file is the one
    // counted, and, for a pass through the whole source (recordsSearched
    // given), whether it held as many records as counted.
    bool EndPass(std::optional<std::int64_t> recordsSearched, std::int64_t recordsCounted);

    // The error that ended reading early (a record over the limit included).
    const platform::FileResult& Error() const;
    void Close();

private:
    bool StillInFile(std::string_view stretch);
    bool Fail(platform::FileError error);

    platform::RecordReader m_reader;
    std::string_view m_block;  // what is left of the block
    const platform::FileMapping* m_mapping = nullptr;  // the block's, when it maps the file
    std::optional<platform::FileStamp> m_counted;
    platform::FileResult m_blockError;  // found by Next (on whichever thread calls it)
    platform::FileResult m_passError;   // found by the checks of the pass
    std::string m_path;
    bool m_fromFile = false;
};
