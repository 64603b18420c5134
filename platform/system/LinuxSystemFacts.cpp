/*
 * Gathers each fact for the system report independently; each query gives nullopt rather than
 * failing when its source is missing or unreadable. Small parsers handle the text sources: Lines
 * and Trimmed split and clean the text, Unquoted reads os-release's shell values, and Unescaped
 * reads desktop entries. ApplicationFolders and DesktopEntryName turn the browser id from
 * xdg-settings into a display name. os-release, meminfo and the mount table are read from the
 * paths in m_sources; the host name, passwd, uname, xdg-settings and statvfs come from the running
 * system.
 */
#include "platform/system/LinuxSystemFacts.h"

#include <mntent.h>
#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/system/AvailableMemory.h"
#include "platform/system/CommandOutput.h"

namespace platform {
namespace {

// The query of the desktop's browser ends within this time or gives nothing.
constexpr std::chrono::milliseconds kBrowserQueryLimit{3000};

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// "  ab\r\n" gives "ab"; text made only of blanks gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The lines of text, without their line ends.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // A final newline adds no empty line: "a\nb\n" gives a and b, while "a\n\nb" keeps the
        // empty line in the middle.
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A value in shell quoting: "..." with backslash escapes, '...' as it
// stands, or bare.
std::string Unquoted(std::string_view value)
{
    // Single quotes are stripped, and nothing inside them is interpreted.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return std::string(value.substr(1, value.size() - 2));
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::string(value);
    std::string text;
    value = value.substr(1, value.size() - 2);
    // A backslash is dropped and the next character kept, so "a\"b" gives a"b. A lone backslash at
    // the end stays.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        text.push_back(value[i]);
    }
    return text;
}

// A desktop entry value with its escapes (\s \n \t \r \\) turned into characters.
std::string Unescaped(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text.push_back(value[i]);
            continue;
        }
        switch (value[++i]) {
        case 's': text.push_back(' '); break;
        case 'n': text.push_back('\n'); break;
        case 't': text.push_back('\t'); break;
        case 'r': text.push_back('\r'); break;
        default: text.push_back(value[i]); break;
        }
    }
    return text;
}

// The folders that hold desktop entries, most personal first.
std::vector<std::filesystem::path> ApplicationFolders()
{
    std::vector<std::filesystem::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // There is at most one personal folder: XDG_DATA_HOME when it is set and not empty, otherwise
    // the default under HOME.
    if (dataHome && *dataHome)
        folders.emplace_back(std::filesystem::path(dataHome) / "applications");
    else if (home && *home)
        folders.emplace_back(std::filesystem::path(home) / ".local/share/applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string_view dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        // Empty entries are skipped: "/a::/b" yields /a/applications and /b/applications.
        if (const std::string_view dir = dirs.substr(0, colon); !dir.empty())
            folders.emplace_back(std::filesystem::path(dir) / "applications");
        if (colon == std::string_view::npos)
            break;
        dirs.remove_prefix(colon + 1);
    }
    return folders;
}

// Whether folder is path or one of its ancestors (both absolute).
bool Contains(std::string_view folder, std::string_view path)
{
    // The root contains every absolute path, but it is the one folder that is not followed by a
    // slash within them.
    if (folder == "/")
        return true;
    // The slash check keeps /home from containing /home2/x.
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The mount point of the file system that holds path: the deepest mount that contains it.
std::optional<std::string> MountPointOf(const std::filesystem::path& mounts, const std::string& path)
{
    FILE* table = ::setmntent(mounts.c_str(), "r");
    if (!table)
        return std::nullopt;
    std::optional<std::string> deepest;
    mntent entry{};
    char buffer[4096];
    // getmntent_r keeps the entry's strings in buffer, so dir is copied before the next entry
    // overwrites them.
    while (::getmntent_r(table, &entry, buffer, sizeof buffer)) {
        const std::string_view dir = entry.mnt_dir;
        // The longest containing mount point is the deepest one. Two mount points of equal length
        // that both contain path are the same string, so keeping the first loses nothing.
        if (Contains(dir, path) && (!deepest || dir.size() > deepest->size()))
            deepest = std::string(dir);
    }
    ::endmntent(table);
    return deepest;
}

}  // namespace

std::optional<std::string> OsReleaseValue(std::string_view osRelease, std::string_view key)
{
    for (std::string_view line : Lines(osRelease)) {
        line = Trimmed(line);
        // The character after the key must be '='. So NAME does not match a PRETTY_NAME line, and
        // PRETTY_NAME does not match a longer key. A line of KEY= with nothing after it gives an
        // empty string.
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == '=')
            return Unquoted(line.substr(key.size() + 1));
    }
    return std::nullopt;
}

std::optional<std::string> DesktopEntryName(std::string_view desktopEntry)
{
    bool inMainGroup = false;
    for (std::string_view line : Lines(desktopEntry)) {
        line = Trimmed(line);
        if (line.starts_with('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        // Only the plain key counts, so a localized Name[fr] line is skipped.
        if (!inMainGroup || equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != "Name")
            continue;
        const std::string name = Unescaped(Trimmed(line.substr(equals + 1)));
        // The first Name decides: an empty one gives nullopt and no later line is looked at.
        return name.empty() ? std::nullopt : std::optional(name);
    }
    return std::nullopt;
}

std::optional<std::string> LinuxSystemFacts::ComputerName()
{
    char name[256] = {};
    // Passing one byte less than the buffer keeps its last zero byte, so a cut-short name still
    // ends in a terminator.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return std::nullopt;
    return std::string(name);
}

std::optional<std::string> LinuxSystemFacts::UserName()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf reports -1 when it has no suggestion, and 16384 bytes are used then.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name
        || found->pw_name[0] == '\0')
        return std::nullopt;
    return std::string(found->pw_name);
}

std::optional<std::string> LinuxSystemFacts::OsName()
{
    // The first readable file decides, /etc before /usr/lib. No further file is read, even when
    // that one has no PRETTY_NAME.
    for (const std::filesystem::path& file : m_sources.osRelease) {
        const std::optional<std::string> text = ReadSmallFile(file);
        if (!text)
            continue;
        // os-release names "Linux" as what a file without PRETTY_NAME stands for.
        const std::optional<std::string> name = OsReleaseValue(*text, "PRETTY_NAME");
        return name && !name->empty() ? *name : std::string("Linux");
    }
    return std::nullopt;
}

std::optional<std::string> LinuxSystemFacts::Kernel()
{
    utsname system{};
    if (::uname(&system) != 0)
        return std::nullopt;
    return std::string(system.sysname) + " " + system.release + " " + system.machine;
}

std::optional<std::string> LinuxSystemFacts::WebBrowser()
{
    const std::optional<std::string> answer
        = CommandOutput({"xdg-settings", "get", "default-web-browser"}, kBrowserQueryLimit);
    if (!answer)
        return std::nullopt;
    const std::string id(Trimmed(*answer));
    // Trimmed removed the line end, so a newline still present means more than one line. A slash
    // would let folder / id reach outside the application folders.
    if (id.empty() || id.find('/') != std::string::npos || id.find('\n') != std::string::npos)
        return std::nullopt;
    for (const std::filesystem::path& folder : ApplicationFolders())
        if (const std::optional<std::string> entry = ReadSmallFile(folder / id))
            if (std::optional<std::string> name = DesktopEntryName(*entry))
                return name;
    // When no readable entry gives a name, the desktop file id itself is shown.
    return id;
}

std::optional<MemoryFigures> LinuxSystemFacts::Memory()
{
    const std::optional<std::string> meminfo = ReadSmallFile(m_sources.meminfo);
    if (!meminfo)
        return std::nullopt;
    const std::optional<std::uint64_t> total = MeminfoField(*meminfo, "MemTotal");
    // Kernels before 3.14 have no MemAvailable; their free memory is the nearest figure.
    std::optional<std::uint64_t> available = MeminfoField(*meminfo, "MemAvailable");
    // Both figures are in bytes, because MeminfoField multiplies the kB values by 1024.
    if (!available)
        available = MeminfoField(*meminfo, "MemFree");
    if (!total || !available)
        return std::nullopt;
    return MemoryFigures{*total, *available};
}

std::optional<DiskSpace> LinuxSystemFacts::DiskFree()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    struct statvfs space {};
    if (error || ::statvfs(current.c_str(), &space) != 0)
        return std::nullopt;
    // f_bavail counts the blocks usable without privilege, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000 bytes.
    const std::uint64_t freeBytes = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
    // Without the mount table the current directory itself names the file system.
    return DiskSpace{MountPointOf(m_sources.mounts, current.string()).value_or(current.string()), freeBytes};
}

}  // namespace platform
