/*
 * Pins the values of a newly constructed JobSettings and SurveyValues, and two rules derived from
 * settings: the comment character given by ComentCharFor and whether hits are grouped by
 * condition. The rule tests are table driven, so a failure names the exact input that changed.
 */
#include "settings/JobSettings.h"

#include <gtest/gtest.h>

#include "engine/SurveyValues.h"

TEST(JobSettings, ANewJobHasTheDocumentedDefaults)
{
    const JobSettings job;
    EXPECT_EQ(job.DirMode, 0);
    EXPECT_EQ(job.SourceFile, "");
    EXPECT_EQ(job.SearchDir, "");
    EXPECT_EQ(job.SearchFile, "*.txt");
    EXPECT_EQ(job.SubDir, 0);
    EXPECT_EQ(job.ResultFile, "");
    EXPECT_EQ(job.FileKind, 0);
    EXPECT_EQ(job.EtcDelim, "|");
    EXPECT_EQ(job.SearchKind, 0);
    EXPECT_EQ(job.SearchCol, "");
    EXPECT_EQ(job.PickMode, 0);
    EXPECT_EQ(job.KeyCol, 0);
    EXPECT_EQ(job.Coment, 0);
    EXPECT_EQ(job.ComentChar, "#");
    EXPECT_EQ(job.DelQuot, 1);
    EXPECT_EQ(job.UppChk, 1);
    EXPECT_EQ(job.ScrOFF, 0);
    EXPECT_EQ(job.OnMemory, 1);
    EXPECT_EQ(job.FileSaveRest, 0);
    EXPECT_EQ(job.ListSeq, 0);
    EXPECT_EQ(job.AplName, "");
    EXPECT_EQ(job.AplExec, 0);
    EXPECT_EQ(job.FindBreak, 0);
    EXPECT_EQ(job.AllSkipNoUse, 0);
    EXPECT_EQ(job.AllCond, 0);
    EXPECT_EQ(job.WidthFold, 0);
}

TEST(JobSettings, EachCommentSettingHasItsCommentCharacter)
{
    const struct {
        int Coment;
        const char* expected;
    } cases[] = {{0, "#"}, {1, "#"}, {2, "@"}, {3, "!"}, {4, "*"}, {5, "#"}, {-1, "#"}};
    for (const auto& c : cases)
        EXPECT_EQ(ComentCharFor(c.Coment), c.expected) << "Coment " << c.Coment;
}

TEST(SurveyValues, NothingIsSurveyedBeforeTheFirstSurvey)
{
    const SurveyValues survey;
    EXPECT_EQ(survey.RecordCount, 0);
    EXPECT_EQ(survey.MaxFieldCount, 0);
    EXPECT_TRUE(survey.SourceLines.empty());
    EXPECT_TRUE(survey.SampleRecords.empty());
    // The delimiter starts as a newline, not as a field separator such as a comma.
    EXPECT_EQ(survey.FieldDelimiter, '\n');
}

TEST(JobSettings, HitsAreGroupedByConditionOnlyWhenNoRecordMustMatchEveryCondition)
{
    const struct {
        int ListSeq;
        int AllCond;
        bool grouped;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, false}, {1, 1, false}};
    for (const auto& c : cases) {
        JobSettings job;
        job.ListSeq = c.ListSeq;
        job.AllCond = c.AllCond;
        EXPECT_EQ(GroupsHitsByCondition(job), c.grouped) << "ListSeq " << c.ListSeq << ", AllCond " << c.AllCond;
    }
}
