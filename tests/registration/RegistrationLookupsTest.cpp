/*
 * Tests the registration's reads from the database, namely the lists of choices, currency rates,
 * holidays and stored sample numbers, together with the status roll-up of a stored job. Each test
 * stores the rows it needs and then calls the function under test on the same connection. The
 * checks on sample numbers combine stored lines with a job model in memory.
 */
#include "registration/RegistrationLookups.h"
#include "db/Query.h"
#include "registration/DueDate.h"
#include "registration/StoredJob.h"
#include "registration/StoredSampleIds.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::registration;

namespace {

class RegistrationLookupsTest : public test::DbTest {
protected:
    void setTerm(qint64 jobId, const QVariant& term)
    {
        db::execute(db(), "UPDATE sample_regis SET term_of_payment = :t WHERE id = :id",
                    {{":t", term}, {":id", jobId}});
    }

    SampleRecord numbered(const QString& sampleNo)
    {
        // Only the number is set, since the check on stored sample IDs is the only user of these
        // samples.
        SampleRecord sample;
        sample.SampleNo = sampleNo;
        return sample;
    }

    test::WorkflowJobs jobs{db()};
};

} // namespace

TEST_F(RegistrationLookupsTest, TermsOfPaymentAreDistinctWithoutLeadingBlanksAndAlwaysOfferCheckPayment)
{
    setTerm(jobs.addJob("59/00001"), "30 days");
    setTerm(jobs.addJob("59/00002"), "  30 days");
    setTerm(jobs.addJob("59/00003"), "");
    setTerm(jobs.addJob("59/00004"), QVariant());
    setTerm(jobs.addJob("59/00005"), "Cash");
    // "  30 days" falls together with "30 days" once its leading blanks are gone, and the empty
    // and NULL terms are left out. "Check Payment" comes last although no job here uses it.
    EXPECT_EQ(TermsOfPayment(db()), (QStringList{"30 days", "Cash", "Check Payment"}));
}

TEST_F(RegistrationLookupsTest, ListsOfTheWindow)
{
    db::execute(db(), "INSERT INTO container (code, container_type) VALUES ('BAG', 'plastic bag')");
    db::execute(db(), "INSERT INTO commodity (bkk_code, name, active) VALUES ('RC01', 'Rice', 'N')");
    EXPECT_EQ(PackagingTexts(db()), QStringList{"Sample is contained in plastic bag"});
    QStringList commodities;
    for (const ListChoice& choice : Commodities(db()))
        commodities << choice.text;
    // The commodity is stored as inactive. It is still offered, marked with "##-" in front of its
    // code.
    EXPECT_TRUE(commodities.contains("##-RC01 Rice"));
    // The first choice has neither id nor text, so that the field can be left blank.
    EXPECT_EQ(PhysicalCheckStaff(db()).first(), (ListChoice{std::nullopt, QString()}));
    EXPECT_EQ(CurrencyRate(db(), 1), 1.0);
    EXPECT_EQ(CurrencyRate(db(), 2), std::nullopt); // USD has no rate in the seed
}

TEST_F(RegistrationLookupsTest, HolidaysAreReadFromTheFirstDayOn)
{
    db::execute(
        db(),
        "INSERT INTO holiday (holiday, system_staff, system_date) VALUES ('2015-06-15', 1, '2015-01-01'), ('2015-06-01', 1, '2015-01-01')");
    const HolidayCalendar holidays = HolidayCalendar::from(db(), QDate(2015, 6, 13));
    EXPECT_TRUE(holidays.isHoliday(QDate(2015, 6, 15)));
    // 1 June is stored as a holiday too, but it lies before the 13th, from which the calendar was
    // read, so the calendar does not know it.
    EXPECT_FALSE(holidays.isHoliday(QDate(2015, 6, 1)));
    // 12 June 2015 is a Friday. The weekend and the holiday on Monday the 15th are passed over,
    // which makes Tuesday the 16th the due date.
    EXPECT_EQ(DueDateAfter(QDate(2015, 6, 12), 2, holidays), QDate(2015, 6, 16));
}

TEST_F(RegistrationLookupsTest, SampleIdsInMemoryMustAllBeStored)
{
    const qint64 job = jobs.addJob("59/00001");
    jobs.addItemLine(job, "59-00001", "SE");
    JobModel model;
    // "N/A", a null number and blanks all mean that no number was given yet, so there is nothing
    // to look up and the check passes.
    model.JobSamples = {numbered("N/A"), SampleRecord{}, numbered("  ")};
    EXPECT_TRUE(SampleIdsAreStored(db(), model));
    // Two samples of one stored number count once: the job may go on.
    model.JobSamples = {numbered("59-00001"), numbered("59-00001")};
    EXPECT_TRUE(SampleIdsAreStored(db(), model));
    // One number without a stored line is enough to fail the whole job.
    model.JobSamples.append(numbered("59-00002"));
    EXPECT_FALSE(SampleIdsAreStored(db(), model));
}

TEST_F(RegistrationLookupsTest, LeavingAStoredJobRollsItsStatusUpFromItsLines)
{
    // Both jobs share one batch number and differ only in their kind, so a lookup that ignored the
    // kind could return or change the wrong one.
    const qint64 jobL = jobs.addJob("59/00001", "SE", "L");
    const qint64 jobI = jobs.addJob("59/00001", "SE", "I");
    jobs.addItemLine(jobL, "59-00001", "A");
    jobs.addItemLine(jobI, "59-00002", "A");
    EXPECT_EQ(StoredJobId(db(), "I", "59/00001"), jobI);
    RollUpStoredJobStatus(db(), "L", "59/00001");
    // No job has this number; the call must change nothing and leave no transaction open.
    RollUpStoredJobStatus(db(), "L", "59/00009");
    db::Query q(db(), "SELECT regis_flag, status FROM sample_regis ORDER BY regis_flag");
    q.exec();
    QStringList statuses;
    while (q.next())
        statuses << q.text(0) + q.text(1);
    EXPECT_EQ(statuses, (QStringList{"ISE", "LA"}));
    EXPECT_EQ(db().transactionDepth(), 0);
}
