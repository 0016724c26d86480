/*
 * Checks when a registered job may be deleted and that deletion takes everything belonging to it
 * or nothing. Tests store jobs, shape statuses, links and bookings with SQL, then call
 * CheckJobDeletion or DeleteJob with the key the caller believes is current. The outcome is
 * compared together with a row count over the job tables and the list of pending bookings, so a
 * refusal or failure that still changed rows would show.
 */
#include "StoredJobs.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "registration/JobDeletion.h"
#include "support/TestDatabase.h"

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

class JobDeletionTest : public pelmora::test::DbTest {
protected:
    // Bookings start at 'F', so one that shows up as 'P' later was given back by the deletion.
    void book(const QString& type, const QString& batchNo, const std::optional<QString>& sampleNo)
    {
        db::Query q(
            db(),
            "INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status) VALUES ('2015-06-01', 1, :batch, :sample, :type, 'F')");
        // An empty batch number is stored as NULL, through a null variant that still has the
        // string type.
        q.bind(":batch", batchNo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(batchNo))
            .bind(":sample", sampleNo)
            .bind(":type", type)
            .exec();
    }
    // NULL parts are written as '-', since joining text with NULL in SQL would make the whole
    // entry NULL. A batch booking without a sample reads "L:59/00002:-".
    QStringList pendingBookings()
    {
        QStringList pending;
        db::Query q(
            db(),
            "SELECT type || ':' || coalesce(batch_no, '-') || ':' || coalesce(sample_no, '-') FROM booking WHERE status = 'P' ORDER BY 1");
        q.exec();
        while (q.next())
            pending << q.text(0);
        return pending;
    }
    // Rows of the job tables, ISO links and split rows in all.
    qint64 storedRows()
    {
        // A single sum is enough for the tests: they compare it before and after, and a row lost
        // from one of the five tables lowers it.
        return count(
            "SELECT (SELECT count(*) FROM sample_regis) + (SELECT count(*) FROM sample_regis_group)"
            " + (SELECT count(*) FROM sample_regis_detail) + (SELECT count(*) FROM iso_sample) + (SELECT count(*) FROM splitsample)");
    }
    StoredJobKey key(qint64 id, const QString& flag, const QString& batchNo) { return {id, flag, batchNo}; }

    StoredJobs jobs{db()};
};

} // namespace

TEST_F(JobDeletionTest, AJobInRegistrationGoesWithItsLinksSplitRowsAndGivesBackItsBookings)
{
    const qint64 kept = jobs.storeSimpleJob("59/00001", "I", "59-00001");
    // Counted before the second job exists, so reaching this number again means that all rows of
    // the deleted job went and none of the kept one.
    const qint64 rowsOfKeptJob = storedRows();
    const qint64 job = jobs.storeSimpleJob("59/00002", "L", "59-00002", "C");
    // Only lines tied to a single item move to 'SE'; the others keep the status they were stored
    // with, and the job must still be deletable.
    db::execute(
        db(),
        "UPDATE sample_regis_group SET status = 'SE' WHERE sample_regis_id = :job AND item_maintance_id IS NOT NULL",
        {{":job", job}});
    const qint64 line =
        db::Query(db(), QStringLiteral("SELECT min(id) FROM sample_regis_group WHERE sample_regis_id = %1").arg(job))
            .scalar()
            ->toLongLong();
    const qint64 item =
        db::Query(
            db(),
            QStringLiteral(
                "SELECT min(sd.id) FROM sample_regis_detail sd JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id WHERE sg.sample_regis_id = %1")
                .arg(job))
            .scalar()
            ->toLongLong();
    // One link hangs on a line and the next on an item, so the deletion has to clear both kinds
    // before the rows they point to can go.
    db::execute(db(), "INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:mark, :line)",
                {{":mark", jobs.markA}, {":line", line}});
    db::execute(db(), "INSERT INTO iso_sample (iso_master_id, sample_regis_detail_id) VALUES (:mark, :item)",
                {{":mark", jobs.markA}, {":item", item}});
    db::execute(
        db(),
        "INSERT INTO splitsample (sample_no, report_no, sample_regis_group_id, sample_regis_detail_id, table_flag)"
        " VALUES ('59-00002', '59-00002/01', :line, NULL, 'g')",
        {{":line", line}});
    // Of these five bookings two come back: this one by kind and batch number, and the next by its
    // sample number although it has the other kind. The remaining three match only in part and
    // stay at 'F'.
    book("L", "59/00002", std::nullopt);
    book("I", "59/00002", "59-00002");   // its sample ID, booked for that batch number in the other series
    book("L", "59/00002", "59-00009");   // booked for the batch but used by no line
    book("I", "59/00002", std::nullopt); // the other kind's batch of that number
    book("L", "", "59-00010");           // booked without a batch

    // The check only reports; the delete after it still finds the whole job.
    EXPECT_EQ(CheckJobDeletion(db(), key(job, "L", "59/00002")), JobDeletionOutcome::Allowed);
    EXPECT_EQ(DeleteJob(db(), key(job, "L", "59/00002")), JobDeletionOutcome::Deleted);
    EXPECT_EQ(storedRows(), rowsOfKeptJob);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis WHERE id = %1").arg(kept)), 1);
    EXPECT_EQ(pendingBookings(), (QStringList{"I:59/00002:59-00002", "L:59/00002:-"}));
}

// A single line or item beyond registration is enough to block the whole job, and the refused
// delete leaves the row count unchanged.
TEST_F(JobDeletionTest, OneLineOrItemPastRegistrationBlocks)
{
    struct Case {
        const char* table;
        const char* status;
    };
    for (const Case& c :
         {Case{"sample_regis_group", "P"}, Case{"sample_regis_detail", "A"}, Case{"sample_regis_group", "RE"}}) {
        SCOPED_TRACE(std::string(c.table) + " " + c.status);
        // Each case starts from empty job tables, cleared from items up to headers because items
        // refer to lines and lines to jobs.
        db::execute(db(), "DELETE FROM sample_regis_detail");
        db::execute(db(), "DELETE FROM sample_regis_group");
        db::execute(db(), "DELETE FROM sample_regis");
        const qint64 job = jobs.storeSimpleJob("59/00001", "L", "59-00001");
        // A table name cannot be bound as a parameter, so it is put into the text, where one arg()
        // call fills both places. The lowest ID picks exactly one row.
        db::execute(db(),
                    QStringLiteral("UPDATE %1 SET status = :status WHERE id = (SELECT min(id) FROM %1)").arg(c.table),
                    {{":status", c.status}});
        const qint64 before = storedRows();
        EXPECT_EQ(CheckJobDeletion(db(), key(job, "L", "59/00001")), JobDeletionOutcome::Assigned);
        EXPECT_EQ(DeleteJob(db(), key(job, "L", "59/00001")), JobDeletionOutcome::Assigned);
        EXPECT_EQ(storedRows(), before);
    }
}

// Both kinds share one number sequence here: "I" job 59/00002 blocks "L" job 59/00001 until it is
// removed.
TEST_F(JobDeletionTest, OnlyTheHighestBatchNumberOfBothKindsGoesAndOnlyAsLoaded)
{
    const qint64 job = jobs.storeSimpleJob("59/00001", "L", "59-00001");
    jobs.storeSimpleJob("59/00002", "I", "59-00002");
    EXPECT_EQ(CheckJobDeletion(db(), key(job, "L", "59/00001")), JobDeletionOutcome::NotLastBatch);
    EXPECT_EQ(DeleteJob(db(), key(job, "L", "59/00001")), JobDeletionOutcome::NotLastBatch);

    // Removes the other job by hand, items first, so that 59/00001 becomes the highest number.
    db::execute(
        db(),
        "DELETE FROM sample_regis_detail WHERE sample_regis_group_id IN (SELECT id FROM sample_regis_group WHERE sample_regis_id <> :job)",
        {{":job", job}});
    db::execute(db(), "DELETE FROM sample_regis_group WHERE sample_regis_id <> :job", {{":job", job}});
    db::execute(db(), "DELETE FROM sample_regis WHERE id <> :job", {{":job", job}});
    // Each of these three calls gets one part of the key wrong: the kind, the batch number, then
    // the ID. The correct key afterwards still deletes the job, so the mismatches left it in
    // place.
    EXPECT_EQ(DeleteJob(db(), key(job, "I", "59/00001")), JobDeletionOutcome::ChangedByOthers);
    EXPECT_EQ(DeleteJob(db(), key(job, "L", "59/00009")), JobDeletionOutcome::ChangedByOthers);
    EXPECT_EQ(DeleteJob(db(), key(job + 1, "L", "59/00001")), JobDeletionOutcome::ChangedByOthers);
    EXPECT_EQ(DeleteJob(db(), key(job, "L", "59/00001")), JobDeletionOutcome::Deleted);
}

// The failure comes after earlier statements have already run, so unchanged rows and no pending
// booking show that all of them were rolled back, the returned booking included.
TEST_F(JobDeletionTest, AFailureHalfWayLeavesEverything)
{
    const qint64 job = jobs.storeSimpleJob("59/00001", "L", "59-00001");
    book("L", "59/00001", std::nullopt);
    // A print log row holds on to the job header, so its delete, the last statement, fails.
    db::execute(
        db(),
        "INSERT INTO sample_print_cer (sample_regis_id, sample_no, print_type, print_date, print_by) VALUES (:job, '59-00001', 1, '2015-06-20', 1)",
        {{":job", job}});
    const qint64 before = storedRows();
    EXPECT_THROW(DeleteJob(db(), key(job, "L", "59/00001")), db::DbError);
    EXPECT_EQ(storedRows(), before);
    EXPECT_TRUE(pendingBookings().isEmpty());
}

// DeleteJob does not rely on an earlier check: it looks at the statuses again and refuses,
// although the caller was told the deletion is allowed.
TEST_F(JobDeletionTest, ALineAssignedByAnotherUserAfterTheCheckStopsTheDelete)
{
    const qint64 job = jobs.storeSimpleJob("59/00001", "L", "59-00001");
    EXPECT_EQ(CheckJobDeletion(db(), key(job, "L", "59/00001")), JobDeletionOutcome::Allowed);
    // A second connection plays the other user, so the change reaches DeleteJob only through the
    // database.
    const std::unique_ptr<db::Database> other = database().openAnotherConnection();
    db::execute(*other, "UPDATE sample_regis_detail SET status = 'P'");
    const qint64 before = storedRows();
    EXPECT_EQ(DeleteJob(db(), key(job, "L", "59/00001")), JobDeletionOutcome::Assigned);
    EXPECT_EQ(storedRows(), before);
}
