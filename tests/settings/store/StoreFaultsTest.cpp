// A store that cannot be opened for a passing reason (memory, I/O, a lock) is
// not damaged: it stays where it is with the user's settings, and a store
// opened read-only never changes its file, whatever state it is in.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "RawStore.h"
#include "SettingsSamples.h"
#include "SqliteFaults.h"
#include "StoreFolder.h"
#include "settings/store/RegStore.h"

namespace fs = std::filesystem;

namespace {

class StoreFaults : public StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        ASSERT_EQ(CRegStore(StorePath()).Save(m_job, m_list), 0);
        m_bytes = FileBytes(StorePath());
    }
    // The store file is in place, byte for byte, and nothing lies beside it.
    void ExpectStoreUntouched(const std::string& context)
    {
        EXPECT_TRUE(FileBytes(StorePath()) == m_bytes) << context << ": the store file changed";
        int files = 0;
        for (const auto& entry : fs::directory_iterator(StorePath().parent_path())) {
            ++files;
            EXPECT_EQ(entry.path(), StorePath()) << context;
        }
        EXPECT_EQ(files, 1) << context;
    }
    void ExpectLoadsTheSettings()
    {
        JobSettings job;
        SearchList list;
        CRegStore(StorePath()).Load(job, list);
        EXPECT_EQ(Fields(job), Fields(m_job));
        EXPECT_EQ(Fields(list), Fields(m_list));
    }

    JobSettings m_job = FileModeJob(1);
    SearchList m_list = ArbitraryConditions(7, 3);
    std::string m_bytes;
};

void Damage(const fs::path& path)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "These are not the settings.\n";
}

}  // namespace

// Every allocation of a load is made to fail in turn: whichever it is, the
// file stays in place, and the load either reads all the settings or reports
// a failed read. A save by a store whose load failed writes nothing, so that
// defaults never replace settings it could not read.
TEST_F(StoreFaults, AnAllocationFailureAtAnyPointOfALoadLeavesTheStoreInPlace)
{
    int failedLoads = 0;
    int number = 1;
    for (;; ++number) {
        const std::string context = "allocation " + std::to_string(number);
        JobSettings job;
        SearchList list;
        CRegStore store(StorePath());
        {
            SqliteAllocationFault fault;
            fault.FailAllocation(number);
            store.Load(job, list);
            if (!fault.Happened())
                break;
        }
        ExpectStoreUntouched(context);
        EXPECT_NE(store.LastOpening(), RegistryFile::OpenResult::Damaged) << context;
        EXPECT_TRUE(store.MovedAsideTo().empty()) << context;
        // Status 6 is no failure: the positions past the list hold no SearchNotUse and WildMode.
        if (store.LastStatus() != CRegStore::StatusReadFailed) {
            EXPECT_EQ(store.LastOpening(), RegistryFile::OpenResult::Opened) << context;
            EXPECT_EQ(Fields(job), Fields(m_job)) << context;
            EXPECT_EQ(Fields(list), Fields(m_list)) << context;
            continue;
        }
        ++failedLoads;
        EXPECT_EQ(store.Save(JobSettings(), SearchList()), CRegStore::StatusReadFailed) << context;
        ExpectStoreUntouched(context);
    }
    EXPECT_GT(failedLoads, 0);
    EXPECT_GT(number, 10);
    ExpectLoadsTheSettings();
}

TEST_F(StoreFaults, AReadOnlyStoreLoadsAndNeverWrites)
{
    JobSettings job;
    SearchList list;
    CRegStore store(StorePath(), StoreAccess::ReadOnly);
    store.Load(job, list);
    EXPECT_EQ(Fields(job), Fields(m_job));
    EXPECT_EQ(Fields(list), Fields(m_list));
    EXPECT_NE(store.Save(NonDefaultJob(2), ArbitraryConditions(8, 2)), 0);
    EXPECT_EQ(store.CreateWriteString("SearchFile", "x"), -1);
    ExpectStoreUntouched("read-only save");
    ExpectLoadsTheSettings();
}

TEST_F(StoreFaults, AReadOnlyStoreLeavesADamagedFileWhereItIsAndSaysWhy)
{
    Damage(StorePath());
    m_bytes = FileBytes(StorePath());
    JobSettings job;
    SearchList list;
    CRegStore store(StorePath(), StoreAccess::ReadOnly);
    store.Load(job, list);
    EXPECT_EQ(Fields(job), Fields(JobSettings()));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(store.LastOpening(), RegistryFile::OpenResult::Damaged);
    EXPECT_EQ(store.Problem(), "file is not a database");
    EXPECT_TRUE(store.MovedAsideTo().empty());
    ExpectStoreUntouched("read-only load of a damaged file");
}

TEST_F(StoreFaults, AReadOnlyStoreCreatesNothing)
{
    fs::remove_all(StorePath().parent_path());
    JobSettings job;
    SearchList list;
    CRegStore store(StorePath(), StoreAccess::ReadOnly);
    store.Load(job, list);
    EXPECT_EQ(store.LastOpening(), RegistryFile::OpenResult::Missing);
    EXPECT_NE(store.Save(m_job, m_list), 0);
    EXPECT_FALSE(fs::exists(StorePath().parent_path()));
}

// The application learns where a damaged file went, to tell the user.
TEST_F(StoreFaults, ADamagedStoreMovedAsideIsNamed)
{
    Damage(StorePath());
    JobSettings job;
    SearchList list;
    CRegStore store(StorePath());
    store.Load(job, list);
    ASSERT_FALSE(store.MovedAsideTo().empty());
    EXPECT_TRUE(store.MovedAsideTo().filename().string().starts_with("registry.db.damaged-"));
    EXPECT_EQ(FileBytes(store.MovedAsideTo()), "These are not the settings.\n");
    EXPECT_EQ(store.LastOpening(), RegistryFile::OpenResult::Missing);
}
