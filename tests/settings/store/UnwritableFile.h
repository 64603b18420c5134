#pragma once
// Makes a file (or a folder) that this process cannot write, for as long as
// the object lives: immutable when the process may set that flag (root, which
// read-only permissions would not stop), else read-only. Valid() says whether
// it worked; Reason() is the system's reason a write now fails with.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

class UnwritableFile {
public:
    explicit UnwritableFile(std::filesystem::path path) : m_path(std::move(path))
    {
        struct stat status {};
        if (::stat(m_path.c_str(), &status) != 0)
            return;
        m_mode = status.st_mode & 07777;
        m_immutable = SetImmutable(true);
        if (!m_immutable)
            ::chmod(m_path.c_str(), S_ISDIR(status.st_mode) ? 0555 : 0444);
        if (::access(m_path.c_str(), W_OK) != 0)
            m_reason = std::strerror(errno);
    }
    ~UnwritableFile() { MakeWritable(); }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    bool Valid() const { return !m_reason.empty(); }
    const std::string& Reason() const { return m_reason; }

    // Ends the protection early.
    void MakeWritable()
    {
        if (m_immutable)
            SetImmutable(false);
        else if (m_mode != 0)
            ::chmod(m_path.c_str(), m_mode);
        m_immutable = false;
        m_mode = 0;
    }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (set) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return set;
    }

    std::filesystem::path m_path;
    mode_t m_mode = 0;          // the permissions to give back; 0 when none were changed
    bool m_immutable = false;   // the immutable flag is set
    std::string m_reason;
};
