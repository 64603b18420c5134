#pragma once
// SourceStretches: the records of a pass, as stretches of whole records with
// their line ends (only the file's last record may have none): in memory mode
// pieces of about a megabyte of the block the survey kept, otherwise the file
// itself, as the reader's large reads bring it in. A block that maps the file
// ends with a read error when the file turns out shorter than it was.

#include <string>
#include <string_view>

#include "platform/files/FileError.h"
#include "platform/files/RecordBlock.h"
#include "platform/files/RecordReader.h"

class SourceStretches {
public:
    // The size a stretch of the block is cut to, unless one record is longer.
    static constexpr std::size_t StretchBytes = 1024 * 1024;

    // Hands out block (whole records, as the survey read it), the records of
    // path; opens nothing.
    void FromBlock(const platform::RecordBlock& block, const std::string& path);
    // Opens path for reading from disk.
    platform::FileResult FromFile(const std::string& path);
    // The next stretch: false at the end and after a read error.
    bool Next(std::string_view& stretch);
    // The error that ended reading early (a record over the limit included).
    const platform::FileResult& Error() const { return m_blockError ? m_blockError : m_reader.Error(); }
    void Close();

private:
    bool StillInFile(std::string_view stretch);

    platform::RecordReader m_reader;
    std::string_view m_block;  // what is left of the block
    const platform::FileMapping* m_mapping = nullptr;  // the block's, when it maps the file
    platform::FileResult m_blockError;
    std::string m_path;
    bool m_fromFile = false;
};
