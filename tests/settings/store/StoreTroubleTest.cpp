// A store that cannot be written, is held by another program, or is of a
// newer format: nothing of it is lost or moved aside, the settings are never
// written over it unasked, and every failed save says why.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "RawStore.h"
#include "SettingsSamples.h"
#include "StoreFolder.h"
#include "UnwritableFile.h"
#include "settings/store/RegStore.h"

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds ShortWait{50};

class StoreTrouble : public StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        ASSERT_EQ(CRegStore(StorePath()).Save(m_job, m_list), 0);
    }
    // The store file is as it was, byte for byte, and nothing lies beside it.
    void ExpectStoreUntouched(const std::string& bytes)
    {
        EXPECT_TRUE(FileBytes(StorePath()) == bytes) << "the store file changed";
        for (const auto& entry : fs::directory_iterator(StorePath().parent_path()))
            EXPECT_EQ(entry.path(), StorePath()) << "a file lies beside the store";
    }
    void ExpectLoads(const JobSettings& job, const SearchList& list)
    {
        JobSettings loadedJob;
        SearchList loadedList;
        CRegStore(StorePath()).Load(loadedJob, loadedList);
        EXPECT_EQ(Fields(loadedJob), Fields(job));
        EXPECT_EQ(Fields(loadedList), Fields(list));
    }

    JobSettings m_job = FileModeJob(1);
    SearchList m_list = ArbitraryConditions(7, 3);
    JobSettings m_next = FileModeJob(2);
    SearchList m_nextList = ArbitraryConditions(8, 2);
};

struct NewerCase {
    const char* name;
    std::function<void(RawStore&)> make;  // turns a store of ours into one of a newer format

    friend void PrintTo(const NewerCase& c, std::ostream* out) { *out << c.name; }
};

class NewerStores : public StoreTrouble, public ::testing::WithParamInterface<NewerCase> {};

// Our table rebuilt with the given columns and primary key, holding its values.
std::function<void(RawStore&)> Rebuilt(std::string columns, std::string copied)
{
    return [columns, copied](RawStore& raw) {
        raw.Execute("ALTER TABLE registry RENAME TO old");
        raw.Execute("CREATE TABLE registry (" + columns + ")");
        raw.Execute("INSERT INTO registry SELECT " + copied + " FROM old");
        raw.Execute("DROP TABLE old");
    };
}

}  // namespace

TEST_P(NewerStores, AreNeitherReadNorWrittenNorMovedAside)
{
    {
        RawStore raw(StorePath());
        GetParam().make(raw);
    }
    const std::string bytes = FileBytes(StorePath());
    CRegStore store(StorePath());
    JobSettings job;
    SearchList list;
    store.Load(job, list);
    EXPECT_EQ(store.LastOpening(), RegistryFile::OpenResult::Newer);
    EXPECT_FALSE(store.Problem().empty());
    EXPECT_FALSE(store.LoadIncomplete());
    EXPECT_EQ(Fields(job), Fields(JobSettings()));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(store.LastStatus(), CRegStore::StatusReadFailed);

    for (UnreadSettings unread : {UnreadSettings::Keep, UnreadSettings::Replace}) {
        EXPECT_NE(store.Save(m_next, m_nextList, unread), 0);
        EXPECT_EQ(store.LastSaveFailure(), SaveFailure::Newer);
    }
    EXPECT_NE(CRegStore(StorePath()).Save(m_next, m_nextList), 0);
    EXPECT_TRUE(store.MovedAsideTo().empty());
    ExpectStoreUntouched(bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, NewerStores,
    ::testing::Values(
        NewerCase{"AnotherTable", [](RawStore& raw) { raw.Execute("CREATE TABLE profiles (id INTEGER)"); }},
        NewerCase{"AnotherColumn",
                  Rebuilt("key TEXT NOT NULL, name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, "
                          "data BLOB NOT NULL, changed INTEGER, PRIMARY KEY (key, name)",
                          "key, name, type, data, 0")},
        NewerCase{"AWiderPrimaryKey",
                  Rebuilt("key TEXT NOT NULL, name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, "
                          "data BLOB NOT NULL, profile TEXT NOT NULL, PRIMARY KEY (key, name, profile)",
                          "key, name, type, data, ''")},
        NewerCase{"ANarrowerPrimaryKey",
                  Rebuilt("key TEXT NOT NULL, name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, "
                          "data BLOB NOT NULL, PRIMARY KEY (name)",
                          "key, name, type, data")},
        NewerCase{"AFormatVersion", [](RawStore& raw) { raw.Execute("PRAGMA user_version = 2"); }}),
    [](const ::testing::TestParamInfo<NewerCase>& info) { return std::string(info.param.name); });

// Another program holds the store at start: loading waits only briefly, keeps
// the defaults and says why; the save leaves the store alone until it is told
// to replace the settings it never read.
TEST_F(StoreTrouble, AStoreInUseAtStartIsReportedAndNotWrittenOverUnasked)
{
    const std::string bytes = FileBytes(StorePath());
    auto holder = std::make_unique<RawStore>(StorePath());
    holder->Execute("BEGIN EXCLUSIVE");
    CRegStore store(StorePath());
    store.SetLockWait(ShortWait);
    JobSettings job;
    SearchList list;
    store.Load(job, list);
    EXPECT_EQ(store.LastOpening(), RegistryFile::OpenResult::InUse);
    EXPECT_TRUE(store.LoadIncomplete());
    EXPECT_EQ(Fields(job), Fields(JobSettings()));
    EXPECT_EQ(list.Count(), 0);

    EXPECT_EQ(store.Save(m_next, m_nextList), CRegStore::StatusReadFailed);
    EXPECT_EQ(store.LastSaveFailure(), SaveFailure::UnreadSettings);
    EXPECT_NE(store.Save(m_next, m_nextList, UnreadSettings::Replace), 0);
    EXPECT_EQ(store.LastSaveFailure(), SaveFailure::InUse);
    holder.reset();
    ExpectStoreUntouched(bytes);

    EXPECT_EQ(store.Save(m_next, m_nextList, UnreadSettings::Replace), 0);
    EXPECT_EQ(store.LastSaveFailure(), SaveFailure::None);
    EXPECT_FALSE(store.LoadIncomplete());
    ExpectLoads(m_next, m_nextList);
}

TEST_F(StoreTrouble, ASaveWhileAnotherProgramHoldsTheStoreFailsAsInUseAndSucceedsLater)
{
    CRegStore store(StorePath());
    store.SetLockWait(ShortWait);
    JobSettings job;
    SearchList list;
    store.Load(job, list);
    const std::string bytes = FileBytes(StorePath());
    auto holder = std::make_unique<RawStore>(StorePath());
    holder->Execute("BEGIN IMMEDIATE");
    EXPECT_NE(store.Save(m_next, m_nextList), 0);
    EXPECT_EQ(store.LastSaveFailure(), SaveFailure::InUse);
    holder.reset();
    ExpectStoreUntouched(bytes);
    EXPECT_EQ(store.Save(m_next, m_nextList), 0);
    ExpectLoads(m_next, m_nextList);
}

// A read-only or immutable store is read as ever; its save fails with the
// system's reason, the file stays where it is, and a later save, once the
// file can be written, succeeds.
TEST_F(StoreTrouble, AStoreThatCannotBeWrittenFailsToSaveWithTheSystemsReasonAndStaysInPlace)
{
    const std::string bytes = FileBytes(StorePath());
    UnwritableFile unwritable(StorePath());
    if (!unwritable.Valid())
        GTEST_SKIP() << "the store file cannot be made unwritable here";
    CRegStore store(StorePath());
    JobSettings job;
    SearchList list;
    store.Load(job, list);
    EXPECT_EQ(store.LastOpening(), RegistryFile::OpenResult::Opened);
    EXPECT_EQ(Fields(job), Fields(m_job));

    EXPECT_NE(store.Save(m_next, m_nextList), 0);
    EXPECT_EQ(store.LastSaveFailure(), SaveFailure::Failed);
    EXPECT_EQ(store.Problem(), unwritable.Reason());
    EXPECT_TRUE(store.MovedAsideTo().empty());
    ExpectStoreUntouched(bytes);

    unwritable.MakeWritable();
    EXPECT_EQ(store.Save(m_next, m_nextList), 0);
    ExpectLoads(m_next, m_nextList);
}
