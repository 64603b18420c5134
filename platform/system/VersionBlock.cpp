#include "platform/system/VersionBlock.h"

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string_view>

namespace platform {
namespace {

#define VERSION_SECTION ".lodestrel.version"

// Pairs of zero-terminated texts: a name, then its value. The build fills in
// the version and the notice (see platform/system/CMakeLists.txt).
[[gnu::used, gnu::section(VERSION_SECTION)]] const char kVersionBlock[]
    = "FileVersion\0" LODESTREL_FILE_VERSION "\0LegalCopyright\0" LODESTREL_COPYRIGHT "\0";

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int Descriptor() const { return m_fd; }

private:
    int m_fd;
};

struct ElfCloser {
    void operator()(Elf* elf) const { elf_end(elf); }
};

// The bytes of the section called name, nullopt when the file has none.
std::optional<std::string> SectionBytes(const std::filesystem::path& file, std::string_view name)
{
    const ReadOnlyFile program(file);
    if (program.Descriptor() < 0 || elf_version(EV_CURRENT) == EV_NONE)
        return std::nullopt;
    const std::unique_ptr<Elf, ElfCloser> elf(elf_begin(program.Descriptor(), ELF_C_READ, nullptr));
    std::size_t namesIndex = 0;
    if (!elf || elf_kind(elf.get()) != ELF_K_ELF || elf_getshdrstrndx(elf.get(), &namesIndex) != 0)
        return std::nullopt;
    for (Elf_Scn* section = elf_nextscn(elf.get(), nullptr); section; section = elf_nextscn(elf.get(), section)) {
        GElf_Shdr header;
        if (!gelf_getshdr(section, &header))
            continue;
        const char* sectionName = elf_strptr(elf.get(), namesIndex, header.sh_name);
        if (!sectionName || name != sectionName)
            continue;
        const Elf_Data* data = elf_getdata(section, nullptr);
        if (!data || !data->d_buf)
            return std::string();
        return std::string(static_cast<const char*>(data->d_buf), data->d_size);
    }
    return std::nullopt;
}

// The value of name in a block of name and value pairs.
std::optional<std::string> BlockValue(std::string_view block, std::string_view name)
{
    while (!block.empty()) {
        const std::size_t nameEnd = block.find('\0');
        if (nameEnd == std::string_view::npos)
            return std::nullopt;
        const std::string_view entry = block.substr(0, nameEnd);
        block.remove_prefix(nameEnd + 1);
        const std::size_t valueEnd = block.find('\0');
        if (valueEnd == std::string_view::npos)
            return std::nullopt;
        if (entry == name)
            return std::string(block.substr(0, valueEnd));
        block.remove_prefix(valueEnd + 1);
    }
    return std::nullopt;
}

}  // namespace

VersionTexts ReadVersionBlock(const std::filesystem::path& programFile)
{
    VersionTexts texts{NoVersionText, BuiltInCopyright};
    const std::optional<std::string> block = SectionBytes(programFile, VERSION_SECTION);
    if (!block || block->empty())
        return texts;
    // As far as the block goes: a notice is only taken from a block that has a version.
    const std::optional<std::string> version = BlockValue(*block, "FileVersion");
    if (!version)
        return texts;
    texts.FileVersion = *version;
    if (const std::optional<std::string> copyright = BlockValue(*block, "LegalCopyright"))
        texts.LegalCopyright = *copyright;
    return texts;
}

std::filesystem::path RunningProgramFile()
{
    // The link opens the running program's file even when its name has changed since it started.
    return "/proc/self/exe";
}

std::string VersionText(const std::string& program)
{
    const VersionTexts texts = ReadVersionBlock(RunningProgramFile());
    return program + " " + texts.FileVersion + "\n" + texts.LegalCopyright + "\n";
}

}  // namespace platform
