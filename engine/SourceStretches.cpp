// Cutting a pass's records into stretches.

#include "engine/SourceStretches.h"

void SourceStretches::FromBlock(const platform::RecordBlock& block, const std::string& path)
{
    Close();
    m_block = block.Bytes();
    m_mapping = block.Mapping();
    m_path = path;
}

platform::FileResult SourceStretches::FromFile(const std::string& path)
{
    Close();
    m_fromFile = true;
    return m_reader.Open(path);
}

bool SourceStretches::Next(std::string_view& stretch)
{
    if (m_fromFile)
        return m_reader.NextStretch(stretch);
    if (m_block.empty())
        return false;
    stretch = m_block.substr(0, platform::StretchEnd(m_block, StretchBytes));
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

void SourceStretches::Close()
{
    m_reader.Close();
    m_block = {};
    m_mapping = nullptr;
    m_blockError.reset();
    m_fromFile = false;
}
