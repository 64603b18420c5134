#pragma once
// Makes one of SQLite's memory allocations fail, as when the system runs out
// of memory at that moment: SQLite's allocator is replaced while the object
// lives (no database may be open when it is made or destroyed).

#include <sqlite3.h>

class SqliteAllocationFault {
public:
    SqliteAllocationFault();
    ~SqliteAllocationFault();
    SqliteAllocationFault(const SqliteAllocationFault&) = delete;
    SqliteAllocationFault& operator=(const SqliteAllocationFault&) = delete;

    // The number-th allocation from now on fails (once); 0 disarms.
    void FailAllocation(int number);
    // Whether the armed failure has happened.
    bool Happened() const;
};
