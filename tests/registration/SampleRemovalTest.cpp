/*
 * Checks which samples of a stored job may be deleted and what goes with them. The fixture's
 * constructor stores the job and adds a booking and a split row for the highest number; the tests
 * then pass one of the stored records to DeleteStoredSample and count the rows left. Each sample
 * has its own customer reference, which is how the counts tell the samples apart.
 */
#include "StoredJobs.h"

#include "db/Query.h"
#include "registration/SampleRemoval.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

// A stored job of three samples: 62-00001 (Moisture and the Heavy metals group), 62-00002 (Lead)
// and one without an ID (Cadmium); 62-00002 was booked and used.
class SampleRemovalTest : public pelmora::test::DbTest {
protected:
    SampleRemovalTest()
    {
        samples = {
            jobs.sample(
                "62-00001", jobs.riceType, "Lot 1",
                {jobs.item(jobs.moisture, 1, 100),
                 jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 2, 300), jobs.groupItem(jobs.cadmium, 3, 400)}, 650)}),
            jobs.sample("62-00002", jobs.riceType, "Lot 2", {jobs.item(jobs.lead, 1, 300)}),
            jobs.sample(std::nullopt, jobs.wheatType, "Lot 3", {jobs.item(jobs.cadmium, 1, 400)}),
        };
        JobHeader header = jobs.header("62/00001");
        jobId = jobs.store(header, samples);
        db::execute(
            db(),
            "INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status) VALUES ('2016-03-01', 1, '62/00001', '62-00002', 'L', 'F')");
        db::execute(
            db(),
            "INSERT INTO splitsample (sample_no, report_no, sample_regis_group_id, table_flag) VALUES ('62-00002', 'S1', :line, 'G')",
            {{":line", *samples[1].Lines[0].Id}});
    }
    // A group counts as one line here, so Lot 1 gives 2: Moisture and Heavy metals.
    qint64 linesOf(const QString& reference)
    {
        db::Query q(db(), "SELECT count(*) FROM sample_regis_group WHERE customer_reference = :ref");
        q.bind(":ref", reference);
        return q.scalar()->toLongLong();
    }

    StoredJobs jobs{db()};
    QList<SampleRecord> samples;
    qint64 jobId = 0;
};

TEST_F(SampleRemovalTest, OnlyTheHighestStoredNumberMayGo)
{
    EXPECT_EQ(HighestStoredSampleNo(db()), "62-00002");
    // 62-00001 lies below 62-00002, so the call is refused and the counts that follow must be
    // unchanged.
    EXPECT_EQ(DeleteStoredSample(db(), jobId, samples[0]).result, SampleRemovalResult::NotLastNumber);
    EXPECT_EQ(linesOf("Lot 1"), 2);
    // These two rows are the Lead and Cadmium members of the group; the three plain item lines
    // have none in this table.
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_detail"), 2);
}

TEST_F(SampleRemovalTest, TheLastNumberGoesWithItsSplitRowsAndItsBookingIsPendingAgain)
{
    const SampleRemoval removal = DeleteStoredSample(db(), jobId, samples[1]);

    EXPECT_EQ(removal.result, SampleRemovalResult::Deleted);
    EXPECT_EQ(removal.jobStatus, "SE");
    EXPECT_EQ(linesOf("Lot 2"), 0);
    EXPECT_EQ(linesOf("Lot 1"), 2);
    EXPECT_EQ(linesOf("Lot 3"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM splitsample"), 0);
    // The booking row itself survives the deletion; its status goes from F to P.
    EXPECT_EQ(count("SELECT count(*) FROM booking WHERE sample_no = '62-00002' AND status = 'P'"), 1);
}

TEST_F(SampleRemovalTest, AStoredSampleWithoutNumberLosesItsRowsToo)
{
    // The last-number rule does not hold back a sample that has no number, even though 62-00002 is
    // still stored.
    EXPECT_EQ(DeleteStoredSample(db(), jobId, samples[2]).result, SampleRemovalResult::Deleted);
    EXPECT_EQ(linesOf("Lot 3"), 0);
    EXPECT_EQ(linesOf("Lot 1") + linesOf("Lot 2"), 3);
}

} // namespace
