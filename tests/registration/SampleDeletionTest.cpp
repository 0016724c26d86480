/*
 * Checks that removing a sample from a job in memory gives the same list as erasing that element,
 * leaves the backup untouched and refuses an index outside the list.
 */
#include "registration/SampleDeletion.h"
#include "JobModelFixtures.h"

#include <gtest/gtest.h>

using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

// Values sit on lines and on a nested detail, beside a sample with no lines at all, so the
// comparisons cover more than flat records.
QList<SampleRecord> threeSamples()
{
    SampleRecord numbered =
        sample("first", {itemLine(1, "A", 1), groupLine(9, "G", {member(2, "x", 2), member(3, "y", 3)})});
    numbered.SampleNo = "58-00012";
    numbered.Lines[0].Id = 101;
    numbered.Lines[1].Details[1].Id = 202;
    numbered.Lines[1].Details[1].MrlValue = 0.05;
    SampleRecord unsaved = sample("second", {itemLine(4, "B")});
    SampleRecord empty = sample("third", {});
    return {numbered, unsaved, empty};
}

} // namespace

TEST(SampleDeletion, RemovingOneSampleEqualsErasingIt)
{
    struct Case {
        int samples;
        int removed;
    };
    // Removes the first, middle and last of three, then the only one, which must leave an empty
    // job.
    for (const Case c : {Case{3, 0}, Case{3, 1}, Case{3, 2}, Case{1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples, removing " << c.removed);
        JobModel model;
        model.JobSamples = threeSamples().mid(0, c.samples);
        const QList<SampleRecord> before = model.JobSamples;
        QList<SampleRecord> expected = before;
        expected.removeAt(c.removed);

        // The backup has to be taken before the removal, as it is compared with the full list
        // below.
        BackupJobSamples(model);
        ASSERT_TRUE(RemoveSampleFromModel(model, c.removed));

        EXPECT_EQ(model.JobSamples, expected);
        EXPECT_EQ(model.JobSampleCount(), c.samples - 1);
        EXPECT_EQ(model.JobSamplesBackup, before);
    }
}

TEST(SampleDeletion, IndexOutsideTheJobChangesNothing)
{
    JobModel model;
    model.JobSamples = threeSamples();
    const QList<SampleRecord> before = model.JobSamples;
    BackupJobSamples(model);
    // With three samples the last valid index is 2.
    EXPECT_FALSE(RemoveSampleFromModel(model, 3));
    EXPECT_FALSE(RemoveSampleFromModel(model, -1));
    EXPECT_EQ(model.JobSamples, before);
}
