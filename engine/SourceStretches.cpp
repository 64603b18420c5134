// Cutting a pass's records into stretches, and holding the pass to the file counted.

#include "engine/SourceStretches.h"

#include <algorithm>

namespace {

std::size_t g_width = SourceStretches::StretchBytes;

}  // namespace

std::size_t SourceStretches::Width()
{
    return g_width;
}

SourceStretches::ScopedWidth::ScopedWidth(std::size_t width) : m_previous(g_width)
{
    g_width = std::max<std::size_t>(width, 1);
}

SourceStretches::ScopedWidth::~ScopedWidth()
{
    g_width = m_previous;
}

void SourceStretches::FromBlock(const platform::RecordBlock& block, const std::string& path,
                                const std::optional<platform::FileStamp>& counted)
{
    Close();
    m_block = block.Bytes();
    m_mapping = block.Mapping();
    m_counted = counted;
    m_path = path;
}

platform::FileResult SourceStretches::FromFile(const std::string& path,
                                               const std::optional<platform::FileStamp>& counted, platform::Marks marks)
{
    Close();
    m_fromFile = true;
    m_counted = counted;
    m_path = path;
    return m_reader.Open(path, platform::Keep::Unread, platform::Accept::RegularFile, marks);
}

bool SourceStretches::Next(std::string_view& stretch)
{
    if (m_fromFile)
        return m_reader.NextStretch(stretch);
    if (m_block.empty())
        return false;
    stretch = m_block.substr(0, platform::StretchEnd(m_block, Width()));
    m_block.remove_prefix(stretch.size());
    return !m_mapping || StillInFile(stretch);
}

// Brings in every page of a mapped stretch and makes sure none lies past the
// file's end: a shortened file has no records there to hand out.
bool SourceStretches::StillInFile(std::string_view stretch)
{
    platform::FileMapping::Touch(stretch);
    if (!m_mapping->Shortened())
        return true;
    m_blockError = platform::ShortenedFileError(m_path);
    m_block = {};
    return false;
}

bool SourceStretches::Intact()
{
    if (m_passError)
        return false;
    return !m_mapping || !m_mapping->Shortened() || Fail(platform::ShortenedFileError(m_path));
}

bool SourceStretches::MayWrite(std::string_view bytes)
{
    if (!Intact())
        return false;
    // Zeros past the new end within the file's last page come without a
    // fault, so the guard cannot mark them; the file's stamp tells them. Only
    // bytes holding a zero can be such, so only they cost a look.
    if (!m_mapping || !m_counted || bytes.find('\0') == std::string_view::npos)
        return true;
    const std::optional<platform::FileStamp> now = m_mapping->Stamp();
    return now == m_counted || Fail(platform::ChangedFileError(m_path, *m_counted, now));
}

bool SourceStretches::EndPass(std::optional<std::int64_t> recordsSearched, std::int64_t recordsCounted)
{
    if (Error() || !Intact())
        return false;
    // The reader holds its file to the stamp it found at opening; that file
    // must also be the one counted. A block read into memory cannot change.
    if (m_fromFile && !m_reader.VerifyUnchanged())
        return false;
    if (!m_counted)
        return true;
    if (m_fromFile || m_mapping) {
        const std::optional<platform::FileStamp> now = m_fromFile ? m_reader.Stamp() : m_mapping->Stamp();
        if (now != m_counted)
            return Fail(platform::ChangedFileError(m_path, *m_counted, now));
    }
    if (recordsSearched && *recordsSearched != recordsCounted)
        return Fail(platform::ChangedFileError(m_path, *m_counted, m_counted));
    return true;
}

bool SourceStretches::Fail(platform::FileError error)
{
    m_passError = std::move(error);
    return false;
}

const platform::FileResult& SourceStretches::Error() const
{
    if (m_passError)
        return m_passError;
    return m_blockError ? m_blockError : m_reader.Error();
}

void SourceStretches::Close()
{
    m_reader.Close();
    m_block = {};
    m_mapping = nullptr;
    m_counted.reset();
    m_blockError.reset();
    m_passError.reset();
    m_path.clear();
    m_fromFile = false;
}
