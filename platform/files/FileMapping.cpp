// Read-only file mappings and the bus-error guard that keeps a shortened file
// from ending the process.

#include "platform/files/FileMapping.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace platform {

namespace {

// The address ranges the guard answers for, one entry per live mapping. The
// signal handler reads them without a lock: an entry is in use while its
// begin is not 0, and end is set before begin.
struct GuardEntry {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> shortened{false};
};

constexpr std::size_t GuardEntries = 64;
std::array<GuardEntry, GuardEntries> g_entries;
struct sigaction g_previousAction;
std::once_flag g_handlerInstalled;

std::uintptr_t PageSize()
{
    static const auto size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

// Puts zero pages over the rest of a mapping from the page of address on: a
// file is shortened from some point to its end, so every later page is past
// its end too. The read that faulted is then repeated and finds zeros. The
// mapping is marked shortened first, so that whoever reads a zero it put in
// place finds the mark set.
bool ReplaceWithZeros(GuardEntry& entry, std::uintptr_t address)
{
    const std::uintptr_t page = address & ~(PageSize() - 1);
    const std::uintptr_t end = entry.end.load(std::memory_order_acquire);
    entry.shortened.store(true, std::memory_order_release);
    void* replaced = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    return replaced != MAP_FAILED;
}

// A fault of a read in a guarded mapping, mended. Only a fault the system
// raised has an address: a SIGBUS sent by another process (kill, sigqueue:
// si_code <= 0) is never ours, whatever its si_addr field holds.
bool MendedOwnFault(const siginfo_t& info)
{
    if (info.si_code <= 0)
        return false;
    const auto address = reinterpret_cast<std::uintptr_t>(info.si_addr);
    for (GuardEntry& entry : g_entries) {
        const std::uintptr_t begin = entry.begin.load(std::memory_order_acquire);
        if (begin != 0 && address >= begin && address < entry.end.load(std::memory_order_acquire))
            return ReplaceWithZeros(entry, address);
    }
    return false;
}

// The action's default: the end of the process by the signal. Only now is
// the guard taken away, as the process ends.
void EndBySignal(int signal, const siginfo_t& info)
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    // Returning repeats a faulting read, which now ends the process with the
    // fault's own address; a signal that was sent is raised again.
    if (info.si_code > 0)
        return;
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
}

// A SIGBUS that is not a fault of a guarded mapping does what it would have
// done without the guard: the action before it runs, an ignored signal is
// ignored, and otherwise the process ends. The guard stays for the next one.
void OnBusError(int signal, siginfo_t* info, void* context)
{
    if (MendedOwnFault(*info))
        return;
    const struct sigaction& previous = g_previousAction;
    if (previous.sa_handler == SIG_IGN && info->si_code <= 0)
        return;
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        if ((previous.sa_flags & SA_SIGINFO) != 0)
            previous.sa_sigaction(signal, info, context);
        else
            previous.sa_handler(signal);
        return;
    }
    // A fault cannot be ignored: the system ends the process on it whatever the action.
    EndBySignal(signal, *info);
}

void InstallHandler()
{
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previousAction);
}

int TakeEntry()
{
    for (std::size_t slot = 0; slot < GuardEntries; ++slot) {
        bool expected = false;
        if (g_entries[slot].taken.compare_exchange_strong(expected, true))
            return static_cast<int>(slot);
    }
    return -1;
}

}  // namespace

std::unique_ptr<FileMapping> FileMapping::Map(int fd, std::size_t size)
{
    if (size == 0)
        return nullptr;
    std::call_once(g_handlerInstalled, InstallHandler);
    const int slot = TakeEntry();
    if (slot < 0)
        return nullptr;
    // A descriptor of its own, to look at the file's stamp while it is mapped.
    const int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    void* data = kept >= 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    if (data == MAP_FAILED) {
        if (kept >= 0)
            ::close(kept);
        g_entries[static_cast<std::size_t>(slot)].taken.store(false);
        return nullptr;
    }
    ::madvise(data, size, MADV_SEQUENTIAL);
    GuardEntry& entry = g_entries[static_cast<std::size_t>(slot)];
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    entry.shortened.store(false);
    entry.end.store((begin + size + PageSize() - 1) & ~(PageSize() - 1), std::memory_order_release);
    entry.begin.store(begin, std::memory_order_release);
    return std::unique_ptr<FileMapping>(new FileMapping(static_cast<const char*>(data), size, slot, kept));
}

FileMapping::~FileMapping()
{
    GuardEntry& entry = g_entries[static_cast<std::size_t>(m_slot)];
    entry.begin.store(0, std::memory_order_release);
    ::munmap(const_cast<char*>(m_data), m_size);
    ::close(m_fd);
    entry.taken.store(false, std::memory_order_release);
}

std::optional<FileStamp> FileMapping::Stamp() const
{
    return StampOf(m_fd);
}

bool FileMapping::Shortened() const
{
    return g_entries[static_cast<std::size_t>(m_slot)].shortened.load(std::memory_order_acquire);
}

void FileMapping::Touch(std::string_view part)
{
    if (part.empty())
        return;
    const auto step = static_cast<std::size_t>(PageSize());
    const auto* bytes = reinterpret_cast<const volatile char*>(part.data());
    for (std::size_t at = 0; at < part.size(); at += step)
        (void)bytes[at];
    (void)bytes[part.size() - 1];
}

}  // namespace platform
