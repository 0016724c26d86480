/*
 * Tests the time stamps a sample collects in date_entry and the last-approval mark on its lines in
 * sample_regis_group. StampDateEntry keeps one row for a sample: the first milestone creates it
 * and later ones fill in or renew their own column. The tests stamp, then read the row count and
 * the columns back with SQL. One test does this from two connections at once, to show that
 * overlapping first stamps still end in a single row.
 */
#include "support/WorkflowJobs.h"

#include "db/Query.h"
#include "db/Transaction.h"
#include "support/ConcurrentDatabase.h"
#include "support/TestDatabase.h"
#include "workflow/MilestoneStamps.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace pelmora;
using namespace pelmora::workflow;

namespace {

class MilestoneStampsTest : public test::DbTest {
protected:
    // Takes the database as a parameter because the test with two connections reads through its
    // own one and not through db().
    static qint64 dateEntryRows(db::Database& database, const QString& sampleNo)
    {
        db::Query q(database, "SELECT count(*) FROM date_entry WHERE sample_no = :s");
        q.bind(":s", sampleNo);
        return q.scalar()->toLongLong();
    }

    // An invalid QDateTime means either no row or a NULL column; dateEntryRows() tells the two
    // apart. The column goes into the SQL text because a bound value cannot stand for a column
    // name.
    static QDateTime stamp(db::Database& database, const QString& sampleNo, const QString& column)
    {
        // column names come from the tests themselves
        db::Query q(database, QStringLiteral("SELECT %1 FROM date_entry WHERE sample_no = :s").arg(column));
        q.bind(":s", sampleNo).exec();
        return q.next() ? q.dateTime(0) : QDateTime();
    }
};

} // namespace

TEST_F(MilestoneStampsTest, FirstStampCreatesTheRowAndLaterOnesUpdateIt)
{
    StampDateEntry(db(), "59-00001", Milestone::Result);
    ASSERT_EQ(dateEntryRows(db(), "59-00001"), 1);
    const QDateTime resultStamp = stamp(db(), "59-00001", "result_date");
    EXPECT_TRUE(resultStamp.isValid());
    // Compared with the database's clock, with a minute's tolerance, so a different clock on the
    // test machine does not matter.
    EXPECT_LT(qAbs(resultStamp.secsTo(db().serverNow())), 60);
    EXPECT_FALSE(stamp(db(), "59-00001", "approve_date").isValid());

    StampDateEntry(db(), "59-00001", Milestone::Approve);
    StampDateEntry(db(), "59-00001", Milestone::Result);
    EXPECT_EQ(dateEntryRows(db(), "59-00001"), 1);
    EXPECT_TRUE(stamp(db(), "59-00001", "approve_date").isValid());
    // Not strictly greater, since both stamps may fall on the same clock value.
    EXPECT_GE(stamp(db(), "59-00001", "result_date"), resultStamp);

    const std::pair<Milestone, const char*> columns[] = {{Milestone::ApproveAssignment, "approve_assignment_date"},
                                                         {Milestone::ApproveResult, "approve_result_date"},
                                                         {Milestone::Print, "print_date"}};
    // The first pass creates the row of 59-00002 and the next two update it, so each column is
    // checked while the row already holds the earlier ones.
    for (const auto& [milestone, column] : columns) {
        StampDateEntry(db(), "59-00002", milestone);
        EXPECT_TRUE(stamp(db(), "59-00002", column).isValid()) << column;
    }

    StampDateEntry(db(), "", Milestone::Print);
    EXPECT_EQ(dateEntryRows(db(), ""), 0);
}

TEST_F(MilestoneStampsTest, TwoConnectionsStampingAtOnceMakeOneRow)
{
    test::ConcurrentDatabase shared(database());
    db::Database& first = shared.db();

    // The first user's stamp is not committed yet when the second user stamps the same sample.
    db::Transaction firstUser(first);
    StampDateEntry(first, "59-00001", Milestone::Result);
    std::exception_ptr secondFailure;
    // An exception that leaves a thread function ends the whole program, so it is carried out in
    // secondFailure and thrown again after the join.
    std::thread secondUser([&] {
        try {
            const auto second = shared.connect();
            StampDateEntry(*second, "59-00001", Milestone::Approve);
        } catch (...) {
            secondFailure = std::current_exception();
        }
    });
    // Gives the second thread time to connect and reach its stamp while the first row is still
    // uncommitted.
    QThread::msleep(300);
    // The commit has to come before the join: the second stamp may be waiting for this transaction
    // to end, and joining first would then wait for ever.
    firstUser.commit();
    secondUser.join();
    if (secondFailure)
        std::rethrow_exception(secondFailure);

    EXPECT_EQ(dateEntryRows(first, "59-00001"), 1);
    EXPECT_TRUE(stamp(first, "59-00001", "result_date").isValid());
    EXPECT_TRUE(stamp(first, "59-00001", "approve_date").isValid());
}

// The sample has three rows, two item lines and one group line, and all must carry user 42 and a
// date. The line of 59-00002 in the same job must stay unmarked.
TEST_F(MilestoneStampsTest, LastApprovalStampsEveryLineOfTheSampleOnly)
{
    test::WorkflowJobs jobs(db());
    const qint64 job = jobs.addJob("59/00001");
    jobs.addItemLine(job, "59-00001", "A");
    jobs.addItemLine(job, "59-00001", "SE", 2);
    jobs.addGroupLine(job, "59-00001", "C");
    jobs.addItemLine(job, "59-00002", "A");

    StampLastApproval(db(), "59-00001", 42);
    StampLastApproval(db(), "", 42);

    db::Query q(
        db(), "SELECT sample_no, coalesce(last_approve_by, 0), last_approve_date FROM sample_regis_group ORDER BY id");
    q.exec();
    int stamped = 0;
    while (q.next()) {
        const bool ofSample = q.text(0) == "59-00001";
        EXPECT_EQ(q.int64(1), ofSample ? 42 : 0);
        EXPECT_EQ(q.dateTime(2).isValid(), ofSample);
        stamped += ofSample ? 1 : 0;
    }
    // Without this count the loop would also pass on an empty result.
    EXPECT_EQ(stamped, 3);
}
