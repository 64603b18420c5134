// Load and Save: which values a save writes, what a load makes of them, and
// round trips of every setting and of a full list of arbitrary conditions.

#include <gtest/gtest.h>

#include <climits>

#include "RawStore.h"
#include "SettingsSamples.h"
#include "StoreFolder.h"
#include "settings/store/RegStore.h"

namespace fs = std::filesystem;

namespace {

class RegStoreLoadSave : public StoreFolder {
protected:
    // Each call opens its own CRegStore on the store path, as a separate run of the program would;
    // a nonzero status fails the helper.
    void Save(const JobSettings& job, const SearchList& list)
    {
        CRegStore store(StorePath());
        ASSERT_EQ(store.Save(job, list), 0);
    }
    // Loads into default settings and an empty list, as at start.
    void Load()
    {
        // Resetting both first makes anything Load leaves untouched show up as a default, which
        // the tests use to see what was not loaded.
        m_job = JobSettings();
        m_list.DeleteAll();
        CRegStore store(StorePath());
        store.Load(m_job, m_list);
    }

    JobSettings m_job;
    SearchList m_list;
};

}  // namespace

TEST_F(RegStoreLoadSave, FirstStartWithoutAStoreKeepsEveryDefaultAndCreatesNothing)
{
    Load();
    // Fields flattens the job into one comparable value, so this single check covers every listed
    // field at once.
    EXPECT_EQ(Fields(m_job), Fields(JobSettings()));
    EXPECT_EQ(m_list.Count(), 0);
    // Loading from a missing store must not create the store's folder under m_folder.
    EXPECT_FALSE(fs::exists(m_folder / "Orvik"));
}

TEST_F(RegStoreLoadSave, FirstSaveCreatesTheKeyWithEveryValueUpToTheLastNumber)
{
    Save(JobSettings(), SearchList());
    RawStore raw(StorePath());
    // 23 job values, 3 for each of the 1000 numbers past the empty list, 3 file names.
    EXPECT_EQ(raw.CountValues(), 3027);
    // The sampled names cover the first and last job values, both ends of the numbered range 0 to
    // 999, and the three file names.
    for (const char* name : {"DirMode", "AllSkipNoUse", "AllCond", "WidthFold", "SearchString0", "SkipUse0", "SkipStr0", "SearchString999",
                             "SkipUse999", "SkipStr999", "File1", "File2", "File3"})
        EXPECT_TRUE(raw.Get(name)) << name;
    // Numbers past the list are written with empty search strings, while SearchNotUse and WildMode
    // are not written for them at all.
    EXPECT_EQ(raw.Get("SearchString999")->data, "");
    EXPECT_EQ(raw.Get("SearchFile")->data, "*.txt");
    EXPECT_FALSE(raw.Get("SearchNotUse0"));
    EXPECT_FALSE(raw.Get("WildMode0"));
}

TEST_F(RegStoreLoadSave, ThreeConditionsSavedAfterFiveLoadAsThree)
{
    Save(JobSettings(), MakeList({MakeCondition("a"), MakeCondition("b"), MakeCondition("c"), MakeCondition("d", 1, 0),
                                  MakeCondition("e", 1, 0)}));
    Save(JobSettings(), MakeList({MakeCondition("x"), MakeCondition("y"), MakeCondition("z")}));
    Load();
    // Load returns only the three current conditions, even though numbers 3 and 4 still hold flags
    // from the first save.
    EXPECT_EQ(Fields(m_list), Fields(MakeList({MakeCondition("x"), MakeCondition("y"), MakeCondition("z")})));

    // Past the list only the search string and the exclusion are reset; the
    // flags of number 4 are still those of the earlier save.
    RawStore raw(StorePath());
    EXPECT_EQ(raw.Get("SearchString4")->data, "");
    // Bytes {1, 0, 0, 0} is the four-byte value 1 that condition "d" wrote there in the first
    // save.
    EXPECT_EQ(raw.Get("SearchNotUse4")->data, Bytes({1, 0, 0, 0}));
    EXPECT_EQ(raw.Get("WildMode4")->data, Bytes({0, 0, 0, 0}));
}

TEST_F(RegStoreLoadSave, TheSourcesEncodingIsKeptAndAStoreWithoutItDecidesEachFile)
{
    JobSettings job;
    job.EncodingMode = JobSettings::Utf8Encoding;
    Save(job, SearchList());
    Load();
    EXPECT_EQ(m_job.EncodingMode, JobSettings::Utf8Encoding);

    // Removing the value imitates a store without it; Load then ends with AutomaticEncoding.
    RawStore(StorePath()).Remove("EncodingMode");
    Load();
    EXPECT_EQ(m_job.EncodingMode, JobSettings::AutomaticEncoding);
}

class RegStoreGaps : public RegStoreLoadSave, public ::testing::WithParamInterface<bool> {};

TEST_P(RegStoreGaps, AGapEndsTheListEvenWhenLaterNumbersHoldSearchStrings)
{
    // The list is read upward from number 0 and stops at the first missing or empty search string,
    // so "c" and "d" at 2 and 3 are never reached.
    Save(JobSettings(), MakeList({MakeCondition("a"), MakeCondition("b"), MakeCondition("c"), MakeCondition("d")}));
    {
        RawStore raw(StorePath());
        const bool removed = GetParam();
        if (removed)
            raw.Remove("SearchString2");
        else
            raw.Put("SearchString2", 1, "");
    }
    Load();
    EXPECT_EQ(Fields(m_list), Fields(MakeList({MakeCondition("a"), MakeCondition("b")})));
}

// Bool runs the test once with the value removed and once with it emptied.
INSTANTIATE_TEST_SUITE_P(MissingOrEmpty, RegStoreGaps, ::testing::Bool());

TEST_F(RegStoreLoadSave, TwoConditionsWithOneSearchStringAreBothSavedButOnlyTheFirstLoads)
{
    // Save keeps both "dup" entries, and the second is written at number 2 with its own exclusion
    // "y". Load skips a search string it has already read but goes on past it, so "last" still
    // loads and the first "dup" keeps its flags.
    Save(JobSettings(), MakeList({MakeCondition("dup", 0, 1, 1, "x"), MakeCondition("other"),
                                  MakeCondition("dup", 1, 0, 0, "y"), MakeCondition("last")}));
    {
        RawStore raw(StorePath());
        EXPECT_EQ(raw.Get("SearchString2")->data, "dup");
        EXPECT_EQ(raw.Get("SkipStr2")->data, "y");
    }
    Load();
    EXPECT_EQ(Fields(m_list), Fields(MakeList({MakeCondition("dup", 0, 1, 1, "x"), MakeCondition("other"),
                                               MakeCondition("last")})));
}

// One row per combination of FileSaveRest and DirMode, with which of SourceFile and SearchDir the
// load is expected to restore.
struct FileNameCase {
    int FileSaveRest;
    int DirMode;
    bool sourceRestored;
    bool dirRestored;
};

class RegStoreFileNames : public RegStoreLoadSave, public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(RegStoreFileNames, FileNamesComeBackOnlyWhenKeptAndOnlyForTheModeInUse)
{
    const FileNameCase& c = GetParam();
    JobSettings job;
    job.FileSaveRest = c.FileSaveRest;
    job.DirMode = c.DirMode;
    job.SourceFile = "/data/source.csv";
    job.SearchDir = "/data";
    job.ResultFile = "/data/result.txt";
    Save(job, SearchList());
    {
        // All three are written when kept, whatever the mode; all three empty otherwise.
        RawStore raw(StorePath());
        const bool kept = c.FileSaveRest != 0;
        EXPECT_EQ(raw.Get("File1")->data, kept ? job.SourceFile : "");
        EXPECT_EQ(raw.Get("File2")->data, kept ? job.SearchDir : "");
        EXPECT_EQ(raw.Get("File3")->data, kept ? job.ResultFile : "");
    }
    Load();
    // SourceFile returns only in file mode (DirMode 0) and SearchDir only in directory mode
    // (DirMode 1), and neither unless FileSaveRest was set; ResultFile depends on FileSaveRest
    // alone.
    EXPECT_EQ(m_job.SourceFile, c.sourceRestored ? job.SourceFile : "");
    EXPECT_EQ(m_job.SearchDir, c.dirRestored ? job.SearchDir : "");
    EXPECT_EQ(m_job.ResultFile, c.FileSaveRest != 0 ? job.ResultFile : "");
}

INSTANTIATE_TEST_SUITE_P(KeptAndModes, RegStoreFileNames,
                         ::testing::Values(FileNameCase{0, 0, false, false}, FileNameCase{0, 1, false, false},
                                           FileNameCase{1, 0, true, false}, FileNameCase{1, 1, false, true}));

TEST_F(RegStoreLoadSave, CompanionStartIsOffAfterLoadingWithoutACompanionProgram)
{
    struct {
        const char* AplName;
        int loadedAplExec;
    } const cases[] = {{"", 0}, {"/usr/bin/viewer", 1}};
    for (const auto& c : cases) {
        JobSettings job;
        job.AplName = c.AplName;
        job.AplExec = 1;
        Save(job, SearchList());
        EXPECT_EQ(RawStore(StorePath()).Get("AplExec")->data, Bytes({1, 0, 0, 0})) << c.AplName;
        Load();
        EXPECT_EQ(m_job.AplExec, c.loadedAplExec) << c.AplName;
    }
}

TEST_F(RegStoreLoadSave, AStringOfZeroBytesLoadsAsTheEmptyTextNotAsTheDefault)
{
    JobSettings job;
    // Both fields have non-empty defaults, "|" and "*.txt"; a stored string of zero bytes must
    // load as empty, unlike a missing store, which keeps them.
    job.EtcDelim = "";
    job.SearchFile = "";
    Save(job, SearchList());
    Load();
    EXPECT_EQ(m_job.EtcDelim, "");
    EXPECT_EQ(m_job.SearchFile, "");
}

class RegStoreRoundTrip : public RegStoreLoadSave, public ::testing::WithParamInterface<int> {};

TEST_P(RegStoreRoundTrip, EveryJobSettingsFieldSurvivesSaveAndLoad)
{
    JobSettings job = NonDefaultJob();
    job.DirMode = GetParam();
    Save(job, SearchList());
    Load();

    // The file name of the other mode is not restored.
    JobSettings expected = job;
    (job.DirMode == 0 ? expected.SearchDir : expected.SourceFile) = "";
    EXPECT_EQ(Fields(m_job), Fields(expected));
}

INSTANTIATE_TEST_SUITE_P(BothModes, RegStoreRoundTrip, ::testing::Values(0, 1));

TEST_F(RegStoreLoadSave, IntegersKeepTheirSignAndFullRange)
{
    JobSettings job;
    // INT_MIN, -1 and INT_MAX check that values keep their sign and are neither clamped nor
    // truncated on the way through the four-byte form.
    job.KeyCol = INT_MIN;
    job.PickMode = -1;
    job.FileKind = INT_MAX;
    Save(job, SearchList());
    Load();
    EXPECT_EQ(m_job.KeyCol, INT_MIN);
    EXPECT_EQ(m_job.PickMode, -1);
    EXPECT_EQ(m_job.FileKind, INT_MAX);
}

TEST_F(RegStoreLoadSave, CommentCharacterFollowsTheLoadedCommentSetting)
{
    JobSettings job;
    job.Coment = 2;
    Save(job, SearchList());
    Load();
    EXPECT_EQ(m_job.Coment, 2);
    // The character is recomputed from Coment on load: the job was saved with the default "#", yet
    // Coment 2 brings back "@".
    EXPECT_EQ(m_job.ComentChar, "@");
}

TEST_F(RegStoreLoadSave, AThousandConditionsOfArbitraryCodePage932BytesSurviveSaveAndLoad)
{
    // A full list of SearchList::MaxCount conditions with random bytes, including zero bytes and
    // 0x5C trail bytes.
    const SearchList list = ArbitraryConditions(932);
    Save(JobSettings(), list);
    Load();
    ASSERT_EQ(m_list.Count(), SearchList::MaxCount);
    EXPECT_EQ(Fields(m_list), Fields(list));
    // The first two fixed strings check that an embedded zero byte and a 0x5C trail byte come back
    // intact.
    EXPECT_EQ(m_list.At(0).SearchString, std::string("a\0b", 3));
    EXPECT_EQ(m_list.At(1).SearchString, "\x83\x5C");
}

TEST_F(RegStoreLoadSave, ASaveReplacesEveryValueOfTheSaveBefore)
{
    // The second full save must overwrite every value of the first, both job and conditions; the
    // two tags make every string differ.
    Save(NonDefaultJob(1), ArbitraryConditions(1));
    Save(NonDefaultJob(2), ArbitraryConditions(2));
    Load();
    JobSettings expected = NonDefaultJob(2);
    expected.SourceFile = "";  // directory mode restores the directory only
    EXPECT_EQ(Fields(m_job), Fields(expected));
    EXPECT_EQ(Fields(m_list), Fields(ArbitraryConditions(2)));
}

// The main window's size: kept beside the settings, absent from older stores.
class RegStoreWindowSize : public RegStoreLoadSave {
protected:
    void SaveWith(const WindowSize& window)
    {
        CRegStore store(StorePath());
        // Saves a non-default job, the five conditions of seed 3 and the given size in a single
        // call.
        ASSERT_EQ(store.Save(NonDefaultJob(), ArbitraryConditions(3, 5), window), 0);
    }
    WindowSize LoadedSize()
    {
        WindowSize window;
        m_job = JobSettings();
        m_list.DeleteAll();
        // This Load overload also reports the size; the tests below show it stays 0 by 0 unless
        // both values are present.
        CRegStore(StorePath()).Load(m_job, m_list, window);
        return window;
    }
};

TEST_F(RegStoreWindowSize, TheWindowSizeSurvivesSaveAndLoadBesideTheSettings)
{
    SaveWith({731, 812});
    const WindowSize loaded = LoadedSize();
    EXPECT_EQ(loaded.WindowWidth, 731);
    EXPECT_EQ(loaded.WindowHeight, 812);
    // 3027 for a save of an empty list, plus SearchNotUse and WildMode for each of the 5
    // conditions, plus width and height: 3027 + 10 + 2 = 3039.
    EXPECT_EQ(RawStore(StorePath()).CountValues(), 3027 + 5 * 2 + 2);
    EXPECT_EQ(Fields(m_list), Fields(ArbitraryConditions(3, 5)));
}

TEST_F(RegStoreWindowSize, AStoreWithoutAWindowSizeLoadsEverythingElseAndNoSize)
{
    Save(NonDefaultJob(), ArbitraryConditions(3, 5));
    const WindowSize loaded = LoadedSize();
    EXPECT_EQ(loaded.WindowWidth, 0);
    EXPECT_EQ(loaded.WindowHeight, 0);
    EXPECT_EQ(Fields(m_list), Fields(ArbitraryConditions(3, 5)));
    // The job and list still load in full when the store holds no size at all.
    EXPECT_EQ(m_job.UppChk, NonDefaultJob().UppChk);
}

TEST_F(RegStoreWindowSize, OneOfTheTwoValuesAloneIsNoSize)
{
    SaveWith({731, 812});
    // Leaves WindowWidth alone in the store; a single remaining value must not count as a size.
    RawStore(StorePath()).Remove("WindowHeight");
    const WindowSize loaded = LoadedSize();
    EXPECT_EQ(loaded.WindowWidth, 0);
    EXPECT_EQ(loaded.WindowHeight, 0);
}

TEST_F(RegStoreWindowSize, ASaveWithoutAWindowSizeKeepsTheStoredOne)
{
    SaveWith({731, 812});
    // The plain Save replaces the settings but leaves the stored width and height as they were.
    Save(JobSettings(), SearchList());
    const WindowSize loaded = LoadedSize();
    EXPECT_EQ(loaded.WindowWidth, 731);
    EXPECT_EQ(loaded.WindowHeight, 812);
}
