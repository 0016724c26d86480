/*
 * Checks that copying a job yields new, unsaved samples at current catalogue prices and leaves the
 * stored source alone. Each test stores a job and loads it back as the source, then changes prices
 * or the customer with SQL before calling CopyJob, so that old and current values can be told
 * apart.
 */
#include "JobModelFixtures.h"
#include "StoredJobs.h"

#include "db/Query.h"
#include "registration/JobCopy.h"
#include "registration/JobStore.h"
#include "support/TestDatabase.h"

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

class JobCopyTest : public pelmora::test::DbTest {
protected:
    // A job of one sample with a cancelled item line, a finished group line and an approved result.
    JobModel storedJob()
    {
        JobHeader header = jobs.header("59/00001");
        // The statuses differ on purpose: with 'C', 'A' and 'F' in the source, a copy that is 'SE'
        // throughout must have been reset.
        workflow::TestLineRecord moisture = jobs.item(jobs.moisture, 1, 100, "C");
        workflow::TestLineRecord metals = jobs.heavyMetalsLine(
            {jobs.groupItem(jobs.lead, 2, 300, "A"), jobs.groupItem(jobs.cadmium, 3, 400, "F")}, 650, "F");
        metals.Details[0].Result = "0.02";
        QList<SampleRecord> samples{jobs.sample("59-00001", jobs.riceType, "Lot 1", {moisture, metals})};
        jobs.store(header, samples);
        JobModel model;
        // Loading from the database gives the source what was really stored, not the records built
        // above. Only the samples are filled in; the model's header keeps its defaults.
        model.JobSamples = JobStore(db()).load("L", "59/00001")->samples;
        return model;
    }

    // Every stored line and item with its sample, status and amount.
    QString lineStates()
    {
        // A line reads like "59-00001 C 100" and a group item like "A 300". Sorting makes two
        // snapshots comparable as plain text. In SQL a NULL sample number would turn the whole
        // text into NULL, so this suits numbered samples only.
        QStringList states;
        db::Query q(
            db(),
            "SELECT sg.sample_no || ' ' || sg.status || ' ' || CAST(sg.amount AS integer) FROM sample_regis_group sg"
            " UNION ALL SELECT sd.status || ' ' || CAST(sd.amount AS integer) FROM sample_regis_detail sd ORDER BY 1");
        q.exec();
        while (q.next())
            states << q.text(0);
        return states.join(QLatin1Char(','));
    }

    StoredJobs jobs{db()};
};

} // namespace

TEST_F(JobCopyTest, EveryLineIsANewSampleEnteredLineWithTodaysCatalogueAndTheSourceStaysStored)
{
    const JobModel source = storedJob();
    const QString storedLines = lineStates();
    // Moisture was stored at 100 and the group at 650; the copy has to show 120 and 700 instead.
    jobs.catalogue.run("UPDATE item_maintance SET price = 120 WHERE id = :id", {{":id", jobs.moisture}});
    jobs.catalogue.run("UPDATE group_item_maintance SET price = 700 WHERE id = :id", {{":id", jobs.heavyMetals}});

    const JobCopy copy = CopyJob(db(), source, jobs.customer, jobs.customer);
    ASSERT_FALSE(copy.refresh.refused());
    ASSERT_EQ(copy.samples.size(), 1);
    const SampleRecord& sample = copy.samples[0];
    EXPECT_FALSE(sample.SampleNo);
    // The group line comes first in the copy although moisture was passed first when storing, so
    // index 0 below is the group and index 1 is moisture.
    ASSERT_EQ(lineNames(sample).join(" | ").toStdString(), "Heavy metals(Lead,Cadmium) | Moisture");
    EXPECT_EQ(sample.Lines[0].Amount, 700);
    EXPECT_EQ(sample.Lines[1].Amount, 120);
    for (const workflow::TestLineRecord& line : sample.Lines) {
        EXPECT_FALSE(line.Id);
        EXPECT_EQ(line.Status, "SE");
        for (const workflow::TestDetailRecord& item : line.Details) {
            EXPECT_FALSE(item.Id);
            EXPECT_EQ(item.Status, "SE");
        }
    }
    // Status and IDs are reset, but a result already entered is carried over.
    EXPECT_EQ(sample.Lines[0].Details[0].Result, "0.02");
    EXPECT_EQ(copy.customer->name, "Thai Rice Export");
    EXPECT_EQ(copy.certificateCustomer->address, "12 Rama IV Road");
    EXPECT_EQ(copy.discount(), 5);

    EXPECT_EQ(lineStates().toStdString(), storedLines.toStdString());
}

// An inactive customer leaves both customer fields empty and the discount at 0. Passing no
// customer IDs at all is also accepted, and the sample is still copied.
TEST_F(JobCopyTest, AnInactiveCustomerIsNotReadAgainAndGivesNoDiscount)
{
    const JobModel source = storedJob();
    jobs.catalogue.run("UPDATE customer SET active = 'N' WHERE id = :id", {{":id", jobs.customer}});
    const JobCopy copy = CopyJob(db(), source, jobs.customer, jobs.customer);
    EXPECT_FALSE(copy.customer);
    EXPECT_FALSE(copy.certificateCustomer);
    EXPECT_EQ(copy.discount(), 0);

    const JobCopy withoutCustomers = CopyJob(db(), source, std::nullopt, std::nullopt);
    EXPECT_FALSE(withoutCustomers.customer);
    EXPECT_EQ(withoutCustomers.samples.size(), 1);
}

// One analysis with a NULL price is enough to refuse the copy, and the refusal lists it by name.
TEST_F(JobCopyTest, AnAnalysisWithoutPriceRefusesTheCopy)
{
    const JobModel source = storedJob();
    jobs.catalogue.run("UPDATE item_maintance SET price = NULL WHERE id = :id", {{":id", jobs.moisture}});
    const JobCopy copy = CopyJob(db(), source, jobs.customer, jobs.customer);
    EXPECT_TRUE(copy.refresh.refused());
    EXPECT_EQ(copy.refresh.unpriced, QStringList{"Moisture"});
}
