/*
 * Builds the system report in code page 932 from the facts m_facts supplies. Each Get method
 * formats one item and falls back to a fixed text or "?" when a fact is missing. BuildReport joins
 * the items with CRLF line breaks, putting the two memory items on one line, four spaces apart.
 */
#include "ui/dialogs/CSysInfo.h"

#include <charconv>

#include "engine/Messages.h"
#include "platform/text/Convert.h"
#include "platform/text/Cp932Literal.h"

namespace {

// The system's UTF-8 text in code page 932; a character without a code page
// 932 form shows as "?".
std::string Cp932Text(std::string_view utf8)
{
    // The whole text is converted at once when possible; only if that fails is it converted
    // character by character.
    if (std::optional<std::string> exact = cp932::FromUtf8(utf8))
        return *exact;
    std::string text;
    for (std::size_t start = 0; start < utf8.size();) {
        std::size_t length = 1;
        // Counts the lead byte plus its continuation bytes (top bits 10), for example 3 bytes for
        // a three-byte character. Each character is then converted alone, and only the ones that
        // fail become "?".
        while (start + length < utf8.size() && (static_cast<unsigned char>(utf8[start + length]) & 0xC0) == 0x80)
            ++length;
        text += cp932::FromUtf8(utf8.substr(start, length)).value_or("?");
        start += length;
    }
    return text;
}

// value with this many decimals and a '.' whatever the locale, as "%.1f" writes it in the C locale.
std::string Fixed(double value, int decimals)
{
    char digits[64];
    // std::to_chars ignores the locale, so the point is always '.'. For example, 8388.608 with 1
    // decimal gives "8388.6".
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
    return std::string(digits, end);
}

// Megabytes as the box has always counted them: bytes / 1024 / 1000.
std::string Megabytes(std::uint64_t bytes)
{
    // For example, 8,589,934,592 bytes / 1024 / 1000 = 8388.608, which is shown as "8388.6".
    return Fixed(static_cast<double>(bytes) / 1024.0 / 1000.0, 1);
}

std::string MemoryLine(std::string_view format, std::optional<std::uint64_t> bytes)
{
    return msg::FillIn(format, {bytes ? Megabytes(*bytes) : std::string("?")});
}

}  // namespace

platform::VersionTexts CSysInfo::ReadVersionBlock(const std::filesystem::path& programFile)
{
    return platform::ReadVersionBlock(programFile);
}

std::string CSysInfo::BuildReport()
{
    return msg::FillIn(" Computer Name: %s\r\n User Name: %s\r\n %s\r\n %s\r\n %s    %s\r\n %s",
                       {GetComputerText(), GetUserText(), GetOsText(), GetBrowserText(), GetPhysicalMemoryText(),
                        GetFreeMemoryText(), GetDiskText()});
}

std::string CSysInfo::GetComputerText()
{
    const std::optional<std::string> name = m_facts.ComputerName();
    return name ? Cp932Text(*name) : std::string("Error: Cannot recognize computer name.");
}

std::string CSysInfo::GetUserText()
{
    const std::optional<std::string> name = m_facts.UserName();
    return name ? Cp932Text(*name) : std::string("Error: Cannot recognize user name.");
}

std::string CSysInfo::GetOsText()
{
    const std::optional<std::string> name = m_facts.OsName();
    const std::optional<std::string> kernel = m_facts.Kernel();
    if (name && kernel)
        return Cp932Text(*name + " " + *kernel);
    // With only one of the two, that one is shown; with neither, the line is empty.
    return Cp932Text(name.value_or(kernel.value_or(std::string())));
}

std::string CSysInfo::GetBrowserText()
{
    const std::optional<std::string> browser = m_facts.WebBrowser();
    return browser ? Cp932Text(*browser) : std::string("UNDEFINE");
}

std::string CSysInfo::GetPhysicalMemoryText()
{
    const std::optional<platform::MemoryFigures> memory = m_facts.Memory();
    // An unreadable memory figure shows as "? MB" instead of an error text.
    return MemoryLine("物理メモリ : %s MB"_cp932, memory ? std::optional(memory->total) : std::nullopt);
}

std::string CSysInfo::GetFreeMemoryText()
{
    const std::optional<platform::MemoryFigures> memory = m_facts.Memory();
    return MemoryLine("空きメモリ : %s MB"_cp932, memory ? std::optional(memory->available) : std::nullopt);
}

std::string CSysInfo::GetDiskText()
{
    const std::optional<platform::DiskSpace> disk = m_facts.DiskFree();
    // Without disk facts, the drive shows as "?" and the free space as 0.00 GB.
    const double gigabytes = disk ? static_cast<double>(disk->freeBytes) / 1024.0 / 1024.0 / 1024.0 : 0.0;
    return msg::FillIn("ドライブ %s の空きDisk容量 : %s GB"_cp932,
                       {disk ? Cp932Text(disk->mountPoint) : std::string("?"), Fixed(gigabytes, 2)});
}
