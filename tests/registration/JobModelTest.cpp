/*
 * Tests the job model in memory, without a database: operations on a job with no samples, the
 * independence of a job and its backup, and the way an items result reaches the listed sample.
 * Every JobModel is local to its test or case, and lines are compared as whole records or through
 * lineNames.
 */
#include "JobModelFixtures.h"
#include "registration/SampleDeletion.h"
#include "registration/SampleEntry.h"
#include "registration/TestLineMoves.h"

#include <gtest/gtest.h>

using namespace pelmora::registration;
using namespace pelmora::registration::test;

// Every operation of the job model refuses a job without samples and leaves it empty.
TEST(JobModel, EmptyModelHasNoSamples)
{
    JobModel model;
    BackupJobSamples(model);
    EXPECT_FALSE(RemoveSampleFromModel(model, 0));
    EXPECT_EQ(MoveTestLineUp(model, {0, 0, std::nullopt}), 0);
    EXPECT_EQ(MoveTestLineDown(model, {0, 0, 0}), 0);
    EXPECT_EQ(model.JobSampleCount(), 0);
    EXPECT_TRUE(model.JobSamplesBackup.isEmpty());
    EXPECT_FALSE(model.CurrentSampleIndex.has_value());
}

// The backup that a deletion keeps, and the samples put back from it, share nothing with the job:
// editing one never changes the other.
TEST(JobModel, CopiedSampleSharesNothingWithItsSource)
{
    JobModel model;
    model.JobSamples << sample("rice", {itemLine(1, "A"), groupLine(9, "G", {member(2, "x"), member(3, "y")})});
    BackupJobSamples(model);
    // This copy is the yardstick: it is taken before the edits and the backup is held against it
    // after each round.
    const SampleRecord original = model.JobSamplesBackup.at(0);

    SampleRecord& edited = model.JobSamples[0];
    // The edits reach an item in a group, a field of a line and the list of lines, so sharing at
    // one of these depths would show.
    edited.Lines[1].Details[0].ItemName = "changed";
    edited.Lines[0].ResultDate = QDateTime(QDate(2015, 6, 1), QTime(10, 0));
    edited.Lines.removeLast();
    EXPECT_EQ(model.JobSamplesBackup.at(0), original);

    // The job holds only sample 0 here, so the copy of backup entry 0 becomes sample 1.
    CopySampleFromBackup(model, 1, 0);
    model.JobSamples[1].Lines[1].Details[1].ItemName = "changed too";
    EXPECT_EQ(model.JobSamplesBackup.at(0), original);
    EXPECT_EQ(lineNames(model.JobSamples.at(0)), QStringList({"A"}));
    EXPECT_EQ(lineNames(model.JobSamples.at(1)), QStringList({"A", "G(x,changed too)"}));
}

TEST(JobModel, AnItemsResultAfterARemoveGivesTheListedSampleItsLinesAtOnce)
{
    struct Case {
        const char* name;
        bool removed;
        std::optional<int> index;
        QStringList lines;
    };
    // The work line count becomes 1 in every case. Lead leaves the sample only when lines were
    // removed and a current sample is set.
    const Case cases[] = {
        {"removed from a listed sample", true, 0, {"Iron"}},
        {"nothing removed: the confirm decides", false, 0, {"Lead", "Iron"}},
        {"a new sample", true, std::nullopt, {"Lead", "Iron"}},
    };
    for (const Case& c : cases) {
        JobModel job;
        job.JobSamples << sample("white rice", {itemLine(1, "Lead"), itemLine(2, "Iron")});
        job.CurrentSampleIndex = c.index;
        GroupItemListResult result;
        result.WorkTestLines = {itemLine(2, "Iron")};
        result.WorkTestLineCount = 1;
        result.LinesRemoved = c.removed;
        TakeItemsResult(job, result);
        EXPECT_EQ(job.WorkTestLineCount, 1) << c.name;
        EXPECT_EQ(lineNames(job.JobSamples[0]), c.lines) << c.name;
    }
}
