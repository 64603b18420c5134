/*
 * Builds the sample settings shared by the store tests and turns settings into values that
 * EXPECT_EQ can compare. NonDefaultJob moves every listed field off its default and mixes the tag
 * into strings and KeyCol, so samples with different tags differ; FileModeJob derives the
 * file-mode variant. MakeCondition and MakeList assemble conditions, and ArbitraryConditions makes
 * a reproducible random list from a seed. The two Fields overloads flatten a job or a list for
 * comparison.
 */
#include "SettingsSamples.h"

#include <climits>
#include <memory>
#include <random>
#include <set>

JobSettings NonDefaultJob(int tag)
{
    const std::string t = std::to_string(tag);
    JobSettings job;
    job.DirMode = 1;
    job.SourceFile = "/data/\x83\x5C\x81\x5C/source" + t + ".csv";  // "ソ―": 0x5C trail bytes
    job.SearchDir = "/data/dir" + t;
    job.SearchFile = "*.csv" + t;
    job.SubDir = 1;
    job.ResultFile = "/data/result" + t + ".txt";
    job.FileKind = 4;
    job.EtcDelim = ";";
    job.SearchKind = 1;
    job.SearchCol = "1,3," + t;
    job.PickMode = 2;
    // KeyCol 1000 + tag is the field the reliability tests read back to tell which tag's save won.
    job.KeyCol = 1000 + tag;
    // Coment 3 and ComentChar "!" agree, so a load that recomputes the character from Coment still
    // matches.
    job.Coment = 3;
    job.ComentChar = "!";
    job.DelQuot = 0;
    job.UppChk = 0;
    job.ScrOFF = 1;
    job.OnMemory = 0;
    job.FileSaveRest = 1;
    job.ListSeq = 1;
    job.AplName = "/usr/bin/viewer" + t;
    job.AplExec = 1;
    job.FindBreak = 1;
    job.AllSkipNoUse = 1;
    job.AllCond = 1;
    job.WidthFold = 1;
    return job;
}

JobSettings FileModeJob(int tag)
{
    JobSettings job = NonDefaultJob(tag);
    job.DirMode = 0;
    // File mode does not restore SearchDir, so blanking it makes a save and load return exactly
    // this job.
    job.SearchDir = "";
    return job;
}

CSearchInf MakeCondition(std::string searchString, int searchNotUse, int wildMode, int skipUse, std::string skipStr)
{
    CSearchInf condition;
    condition.SearchNotUse = searchNotUse;
    condition.WildMode = wildMode;
    condition.SearchString = std::move(searchString);
    condition.SkipUse = skipUse;
    condition.SkipStr = std::move(skipStr);
    return condition;
}

SearchList MakeList(const std::vector<CSearchInf>& conditions)
{
    SearchList list;
    for (const CSearchInf& condition : conditions)
        list.Append(std::make_unique<CSearchInf>(condition));
    return list;
}

SearchList ArbitraryConditions(unsigned seed, int count)
{
    std::mt19937 random(seed);
    auto bytes = [&](int minLength, int maxLength) {
        // The length is drawn from minLength to maxLength inclusive and each byte from 0 to 255,
        // so strings may hold zero bytes and any high byte.
        std::string text(std::uniform_int_distribution<int>(minLength, maxLength)(random), '\0');
        for (char& byte : text)
            byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        return text;
    };
    // Flags include values outside the ordinary 0 and 1, among them both int limits.
    const int flags[] = {0, 1, -1, 2, INT_MAX, INT_MIN};
    auto flag = [&] { return flags[std::uniform_int_distribution<int>(0, 5)(random)]; };

    // A few awkward strings first, the rest at random.
    std::vector<std::string> strings = {std::string("a\0b", 3), "\x83\x5C", "\xFF", "\\", std::string(1, '\0')};
    // Search strings are kept distinct because Load skips a repeated one; random strings are at
    // least one byte long, because an empty one would end the list.
    std::set<std::string> seen(strings.begin(), strings.end());
    while (static_cast<int>(strings.size()) < count) {
        std::string text = bytes(1, 40);
        if (seen.insert(text).second)
            strings.push_back(text);
    }
    SearchList list;
    // With count 5 or less, only the fixed strings are used, as in ArbitraryConditions(3, 5);
    // exclusions are random, may repeat and may be empty.
    for (int n = 0; n < count; ++n)
        list.Append(std::make_unique<CSearchInf>(MakeCondition(strings[n], flag(), flag(), flag(), bytes(0, 20))));
    return list;
}

JobFields Fields(const JobSettings& job)
{
    // Only the fields listed here take part in comparisons; EncodingMode is absent, so it is
    // checked only by its own test.
    return {job.DirMode,   job.SourceFile, job.SearchDir,  job.SearchFile, job.SubDir,   job.ResultFile,
            job.FileKind,  job.EtcDelim,   job.SearchKind, job.SearchCol,  job.PickMode, job.KeyCol,
            job.Coment,    job.ComentChar, job.DelQuot,    job.UppChk,     job.ScrOFF,   job.OnMemory,
            job.FileSaveRest, job.ListSeq, job.AplName,    job.AplExec,    job.FindBreak, job.AllSkipNoUse,
            job.AllCond, job.WidthFold};
}

std::vector<ConditionFields> Fields(const SearchList& list)
{
    std::vector<ConditionFields> fields;
    for (int n = 0; n < list.Count(); ++n) {
        const CSearchInf& c = list.At(n);
        // Conditions are compared in list order, so a reordered list fails.
        fields.emplace_back(c.SearchNotUse, c.WildMode, c.SearchString, c.SkipUse, c.SkipStr);
    }
    return fields;
}
