/*
 * Tests how the statuses of single lines are rolled up into the status of a sample and of a whole
 * job. WorkflowJobs builds jobs with item lines, group lines and detail lines; the roll-up then
 * writes a code to sample_regis_group or sample_regis, and the tests read it back. Samples and
 * jobs follow different rules, so each has its own table of cases. Further tests cover the words
 * shown for a sample, the window that limits which lines count, and what is left after a failed
 * update.
 */
#include "support/WorkflowJobs.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"
#include "workflow/SampleStatus.h"
#include "workflow/StatusRollUp.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::workflow;

namespace {

class StatusRollUpTest : public test::DbTest {
protected:
    // One sample: an item line per item status, and one group line with a detail line per detail status.
    qint64 addSample(const QString& sampleNo, const QStringList& itemStatuses, const QStringList& detailStatuses = {},
                     const QString& groupStatus = QStringLiteral("SE"))
    {
        int order = 1;
        for (const QString& status : itemStatuses)
            jobs.addItemLine(job, sampleNo, status, order++);
        // The group line gets SE by default, a status that would win if it were counted. A case
        // with details that expects another code therefore shows that only the detail lines count.
        if (!detailStatuses.isEmpty()) {
            const qint64 groupLine = jobs.addGroupLine(job, sampleNo, groupStatus);
            for (const QString& status : detailStatuses)
                jobs.addDetailLine(groupLine, status);
        }
        return job;
    }

    // NULL comes back as the text 'NULL', so a status never written differs from an empty one.
    QStringList sampleStatuses(const QString& sampleNo)
    {
        db::Query q(db(),
                    "SELECT coalesce(sample_status, 'NULL') FROM sample_regis_group WHERE sample_no = :s ORDER BY id");
        q.bind(":s", sampleNo).exec();
        QStringList statuses;
        while (q.next())
            statuses << q.text(0);
        return statuses;
    }

    QString jobStatus(qint64 jobId)
    {
        db::Query q(db(), "SELECT status FROM sample_regis WHERE id = :id");
        q.bind(":id", jobId);
        return q.scalar()->toString();
    }

    // Must be declared before job, whose initialiser uses it.
    test::WorkflowJobs jobs{db()};
    qint64 job = jobs.addJob("59/00001");
};

struct SampleCase {
    const char* name;
    QStringList items;
    QStringList details;
    const char* code; // "NULL": nothing written
};

} // namespace

// The order of the probes decides, not the order or number of lines: {"F", "FA"} gives FA although
// F comes first, and {"SE", "A"} gives SE because one entered line is enough.
TEST_F(StatusRollUpTest, SampleTakesTheFirstProbeThatFindsALine)
{
    const SampleCase cases[] = {
        {"one line still entered keeps SE", {"SE", "A"}, {}, "SE"},
        {"an entered detail line keeps SE", {"FA"}, {"A", "SE"}, "SE"},
        {"any line in progress gives P", {"A", "RE"}, {}, "P"},
        {"reworked by Japan is in progress", {"RJ", "FA"}, {}, "P"},
        {"rework in a detail line", {"A"}, {"R"}, "P"},
        {"approved before cancelled", {"A", "C"}, {}, "A"},
        {"final approval before finished", {"F", "FA"}, {}, "FA"},
        {"finished before expired", {"F", "E"}, {}, "F"},
        {"cancelled assignment before cancelled", {"CA", "C"}, {}, "CA"},
        {"all cancelled", {"C", "C"}, {}, "C"},
        {"expired", {"E"}, {}, "E"},
        {"group line's own status does not count", {}, {"A"}, "A"},
        {"codes no probe matches write nothing", {"CR", "CM", "N", "WA"}, {"WF", "AA", "NA"}, "NULL"},
    };
    int number = 0;
    for (const SampleCase& c : cases) {
        // Each case gets its own number (59-00001, 59-00002 and so on), so that all can share one
        // job without their lines mixing.
        const QString sampleNo = QStringLiteral("59-%1").arg(++number, 5, 10, QLatin1Char('0'));
        addSample(sampleNo, c.items, c.details);
        RollUpSampleStatus(db(), sampleNo);
        for (const QString& stored : sampleStatuses(sampleNo))
            EXPECT_EQ(stored, c.code) << c.name;
    }
}

// The two functions differ over expired lines: {"E"} gives no job code but gives E for a sample.
// {"F", "E"} gives F in both.
TEST(JobCodeTest, IsTheSampleCodeExceptThatExpiredLinesDecideNothing)
{
    const struct {
        QStringList statuses;
        std::optional<QString> code;
    } cases[] = {
        {{"A", "SE"}, "SE"},         {{"A", "RR"}, "P"},    {{"F", "E"}, "F"},  {{"C", "E"}, "C"},
        {{"E", "CR"}, std::nullopt}, {{"E"}, std::nullopt}, {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JobCodeFromStatuses(c.statuses), c.code) << c.statuses.join(',').toStdString();
        // Where a job code exists, the sample function must return the same one. The cases without
        // a code are left out because E alone would differ.
        if (c.code) {
            EXPECT_EQ(SampleCodeFromStatuses(c.statuses), c.code) << c.statuses.join(',').toStdString();
        }
    }
    EXPECT_EQ(SampleCodeFromStatuses({"E"}), "E");
}

TEST_F(StatusRollUpTest, SampleCodeGoesOnEveryRowButOnlyLinesInTheWindowDecide)
{
    const qint64 oldLine = jobs.addItemLine(job, "59-00001", "SE");
    const qint64 newLine = jobs.addItemLine(job, "59-00001", "A", 2);
    jobs.addDetailLine(jobs.addGroupLine(job, "59-00001", "SE"), "FA");
    jobs.addItemLine(job, "59-00002", "SE");
    ASSERT_LT(oldLine, newLine);
    // Puts the SE line outside the window. If it still counted, the result would be SE; if the
    // line at the start were left out too, the FA detail alone would give FA. The expected A shows
    // that the window includes its first line.
    jobs.setWindowStart(newLine);

    RollUpSampleStatus(db(), "59-00001");
    // All three rows of the sample get the code, including the line that was too old to help
    // decide it.
    EXPECT_EQ(sampleStatuses("59-00001"), QStringList({"A", "A", "A"}));
    EXPECT_EQ(sampleStatuses("59-00002"), QStringList({"NULL"}));

    // An empty sample number writes nothing, even where a row holds an empty number.
    jobs.addItemLine(job, "", "SE");
    RollUpSampleStatus(db(), "");
    EXPECT_EQ(sampleStatuses(""), QStringList({"NULL"}));
}

TEST_F(StatusRollUpTest, SampleOfOneJobLeavesTheSameNumberOfAnotherJobAlone)
{
    const qint64 otherJob = jobs.addJob("59/00002");
    jobs.addItemLine(job, "59-00001", "F");
    jobs.addItemLine(otherJob, "59-00001", "P");

    // With a job given, only that job's row is written. The P line of the other job would have
    // turned the result to P, so F also shows that it was not read.
    RollUpSampleStatus(db(), "59-00001", job);
    db::Query q(db(), "SELECT sample_regis_id, coalesce(sample_status, 'NULL') FROM sample_regis_group ORDER BY id");
    q.exec();
    QStringList stored;
    while (q.next())
        stored << q.text(1);
    EXPECT_EQ(stored, QStringList({"F", "NULL"}));
    // Reading is limited in the same way: the F line of the first job does not appear.
    EXPECT_EQ(LeafStatusesOfSample(db(), "59-00001", otherJob), QStringList({"P"}));
}

// A stored code wins over the lines: FA is shown although {"SE", "A"} would give SE. An empty
// stored text also counts as stored and is shown as nothing, even with an A line. Only a NULL
// status is derived, as for 59-00003.
TEST_F(StatusRollUpTest, SampleStatusTextShowsTheStoredCodeOrDerivesIt)
{
    addSample("59-00001", {"SE", "A"});
    db::execute(db(), "UPDATE sample_regis_group SET sample_status = 'FA' WHERE sample_no = '59-00001'");
    addSample("59-00002", {"A"});
    db::execute(db(), "UPDATE sample_regis_group SET sample_status = '' WHERE sample_no = '59-00002'");
    addSample("59-00003", {"SE", "FA"});

    EXPECT_EQ(SampleStatusText(db(), "59-00001"), "Final Approved");
    EXPECT_EQ(SampleStatusText(db(), "59-00002"), "");
    EXPECT_EQ(SampleStatusText(db(), "59-00003"), "Sample Entered");
    EXPECT_EQ(SampleStatusText(db(), "59-09999"), "");
    EXPECT_EQ(SampleStatusText(db(), ""), "");
}

TEST_F(StatusRollUpTest, DerivedWordFollowsTheRollUpAndNeverInventsFinalApproval)
{
    // Here the code field holds the expected words. When no probe matches, a status shared by all
    // lines gives its own word, so {"CR", "CR"} is "Changed Result", while {"CR", "CM"} gives an
    // empty text.
    const SampleCase cases[] = {
        {"all cancelled", {"C", "C"}, {}, "Canceled"},
        {"all entered", {"SE"}, {}, "Sample Entered"},
        {"all results entered", {"RE", "RE"}, {}, "Processing"},
        {"entered beside final approval", {"SE", "FA"}, {}, "Sample Entered"},
        {"cancelled and final approved", {"C", "FA"}, {}, "Final Approved"},
        {"approved and final approved", {"A", "FA"}, {}, "Approved"},
        {"reworked by Japan beside final approval", {"RJ", "FA"}, {}, "Processing"},
        {"detail lines approved and in progress", {}, {"A", "RE"}, "Processing"},
        {"one status no probe decides", {"CR", "CR"}, {}, "Changed Result"},
        {"several statuses no probe decides", {"CR", "CM"}, {}, ""},
        {"no line at all", {}, {}, ""},
    };
    int number = 0;
    for (const SampleCase& c : cases) {
        const QString sampleNo = QStringLiteral("59-%1").arg(++number, 5, 10, QLatin1Char('0'));
        addSample(sampleNo, c.items, c.details);
        EXPECT_EQ(DeriveSampleStatus(db(), sampleNo), c.code) << c.name;
    }
}

TEST_F(StatusRollUpTest, NoLineInTheWindowDerivesNothing)
{
    const qint64 line = jobs.addItemLine(job, "59-00001", "FA");
    // Starts the window one past the only line. With nothing left to look at, the answer is empty,
    // not "Final Approved".
    jobs.setWindowStart(line + 1);
    EXPECT_EQ(DeriveSampleStatus(db(), "59-00001"), "");
}

struct BatchCase {
    const char* name;
    QStringList items;
    QStringList details;
    const char* code;
};

// The job rules look at the whole mixture of codes, not at the first match. {"F", "E"} gives F for
// a sample but SE here, because a mixture that fits no rule falls back to SE; an unknown code
// among approved lines does the same.
TEST_F(StatusRollUpTest, BatchStatusFollowsItsRuleTable)
{
    const BatchCase cases[] = {
        {"all expired", {"E", "E"}, {}, "E"},
        {"all cancelled assignment", {"CA"}, {"CA"}, "CA"},
        {"all cancelled", {"C", "C"}, {}, "C"},
        {"finished and cancelled", {"F", "C"}, {}, "F"},
        {"final approved and finished", {"FA", "F"}, {}, "FA"},
        {"approved and final approved", {"A"}, {"FA"}, "A"},
        {"all approved", {"A", "A"}, {}, "A"},
        {"approved and result entered", {"A", "RE"}, {}, "P"},
        {"change requests are in progress", {"CR", "CM", "NA", "A"}, {}, "P"},
        {"entered line", {"SE", "A"}, {}, "SE"},
        {"in progress and cancelled assignment", {"P", "CA"}, {}, "SE"},
        {"finished and expired", {"F", "E"}, {}, "SE"},
        {"an unknown code among approved", {"A", "N", "A"}, {}, "SE"},
        {"codes compare exactly", {"se"}, {}, "SE"},
        {"blanks around a code do not matter", {" A", "A "}, {}, "A"},
    };
    int number = 0;
    for (const BatchCase& c : cases) {
        // Numbers start at 59/00101, clear of the fixture's 59/00001. The job starts as P, so a
        // case that expects another code passes only if the roll-up wrote it.
        const qint64 caseJob = jobs.addJob(QStringLiteral("59/%1").arg(++number + 100, 5, 10, QLatin1Char('0')), "P");
        int order = 1;
        for (const QString& status : c.items)
            jobs.addItemLine(caseJob, "59-00001", status, order++);
        if (!c.details.isEmpty()) {
            // XX belongs to none of the cases, so the result has to come from the detail lines.
            const qint64 groupLine = jobs.addGroupLine(caseJob, "59-00001", "XX");
            for (const QString& status : c.details)
                jobs.addDetailLine(groupLine, status);
        }
        // Both the returned code and the stored one are checked, since a caller may use either.
        EXPECT_EQ(RollUpBatchStatus(db(), caseJob), c.code) << c.name;
        EXPECT_EQ(jobStatus(caseJob), c.code) << c.name;
    }
}

// With no line to judge by, the stored P is returned and left alone. Without a job there is no
// stored status to fall back on, and the answer is SE.
TEST_F(StatusRollUpTest, BatchWithoutLinesKeepsItsStoredStatus)
{
    const qint64 emptyJob = jobs.addJob("59/00002", "P");
    jobs.addGroupLine(emptyJob, "59-00001", "C"); // a group line without detail lines counts for nothing
    EXPECT_EQ(RollUpBatchStatus(db(), emptyJob), "P");
    EXPECT_EQ(jobStatus(emptyJob), "P");
    EXPECT_EQ(RollUpBatchStatus(db(), std::nullopt), "SE");
}

TEST_F(StatusRollUpTest, FailingBatchUpdateLeavesNoTransactionOpen)
{
    jobs.addItemLine(job, "59-00001", "A");
    // Makes the final write fail after the lines have been read. The error must reach the caller,
    // with the transaction closed and the job still at its initial SE.
    jobs.refuseUpdatesOf("sample_regis");
    EXPECT_THROW(RollUpBatchStatus(db(), job), db::DbError);
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(jobStatus(job), "SE");

    // Inside a caller's transaction only the roll-up's own part is undone.
    db::Transaction caller(db());
    jobs.addItemLine(job, "59-00002", "A");
    EXPECT_THROW(RollUpBatchStatus(db(), job), db::DbError);
    // The caller's transaction is still open and usable after the failure. Its own line for
    // 59-00002 is committed and counted below, so the rollback did not reach back past the start
    // of the roll-up.
    EXPECT_EQ(db().transactionDepth(), 1);
    caller.commit();
    EXPECT_EQ(db::Query(db(), "SELECT count(*) FROM sample_regis_group WHERE sample_no = '59-00002'").scalar()->toInt(),
              1);
}
