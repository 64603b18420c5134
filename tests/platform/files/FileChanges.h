#pragma once
// Changing a file the way another program would while this one reads it, for
// the tests of what the readers do then.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>

namespace platform::testing {

// Shortens path to size bytes.
inline bool Shorten(const std::string& path, off_t size)
{
    return ::truncate(path.c_str(), size) == 0;
}

// Appends bytes to path.
inline bool Append(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && written;
}

// Overwrites the bytes at offset with bytes, the file's length unchanged.
// First waits until the system clock that stamps files has passed the
// file's last change, so that its change time differs on any file system.
inline bool OverwriteInPlace(const std::string& path, off_t offset, std::string_view bytes)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return false;
    const auto passed = [&before] {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return now.tv_sec > before.st_ctim.tv_sec ||
               (now.tv_sec == before.st_ctim.tv_sec && now.tv_nsec > before.st_ctim.tv_nsec);
    };
    while (!passed())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::pwrite(fd, bytes.data(), bytes.size(), offset) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && written;
}

}  // namespace platform::testing
