#include "JobModelFixtures.h"

#include <gtest/gtest.h>

using namespace pelmora::registration;
using namespace pelmora::registration::test;

TEST(JobModel, EmptyModelHasNoSamples)
{
    const JobModel model;
    EXPECT_EQ(model.JobSampleCount(), 0);
    EXPECT_FALSE(model.CurrentSampleIndex.has_value());
    EXPECT_EQ(SampleRecord().SampleNoShown(), "N/A");
}

TEST(JobModel, CopiedSampleSharesNothingWithItsSource)
{
    JobModel model;
    model.JobSamples << sample("rice", {itemLine(1, "A"), groupLine(9, "G", {member(2, "x"), member(3, "y")})});
    SampleRecord copy = model.JobSamples.at(0);
    ASSERT_EQ(copy, model.JobSamples.at(0));

    copy.Lines[1].Details[0].ItemName = "changed";
    copy.Lines[0].ResultDate = QDateTime(QDate(2015, 6, 1), QTime(10, 0));
    copy.Lines.removeLast();

    EXPECT_EQ(lineNames(model.JobSamples.at(0)), QStringList({"A", "G(x,y)"}));
    EXPECT_FALSE(model.JobSamples.at(0).Lines.at(0).ResultDate.has_value());
    EXPECT_EQ(model.JobSamples.at(0).Lines.at(1).DetailCount(), 2);
    EXPECT_EQ(model.JobSamples.at(0).Lines.at(0).DetailCount(), 0);
}
