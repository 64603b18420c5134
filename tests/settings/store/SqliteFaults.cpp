/*
 * Swaps SQLite's malloc and realloc for wrappers that count down the armed allocations and return
 * null for the chosen one. The system allocator is kept both for delegating and for restoring.
 * SQLite is shut down around each swap, because its allocator can be configured only while it is
 * not initialized.
 */
#include "SqliteFaults.h"

namespace {

sqlite3_mem_methods g_system{};
int g_countdown = 0;  // allocations left before the one that fails; 0 disarmed
bool g_happened = false;

bool FailNow()
{
    // With countdown 3, the first two calls step it to 2 and 1 and pass. The third reaches 0,
    // fails, and leaves the wrapper disarmed.
    if (g_countdown == 0 || --g_countdown > 0)
        return false;
    g_happened = true;
    return true;
}

void* Malloc(int size)
{
    return FailNow() ? nullptr : g_system.xMalloc(size);
}

void* Realloc(void* old, int size)
{
    return FailNow() ? nullptr : g_system.xRealloc(old, size);
}

}  // namespace

SqliteAllocationFault::SqliteAllocationFault()
{
    sqlite3_shutdown();
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_system);
    sqlite3_mem_methods failing = g_system;
    failing.xMalloc = Malloc;
    failing.xRealloc = Realloc;
    sqlite3_config(SQLITE_CONFIG_MALLOC, &failing);
    sqlite3_initialize();
}

SqliteAllocationFault::~SqliteAllocationFault()
{
    sqlite3_shutdown();
    sqlite3_config(SQLITE_CONFIG_MALLOC, &g_system);
    sqlite3_initialize();
    g_countdown = 0;
}

void SqliteAllocationFault::FailAllocation(int number)
{
    g_countdown = number;
    g_happened = false;
}

bool SqliteAllocationFault::Happened() const
{
    return g_happened;
}
