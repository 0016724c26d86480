/*
 * Checks BookingStore against a real booking table: reserving batch numbers and sample IDs,
 * refusing numbers in use, marking bookings used, giving them back, and recognising a user's own
 * ones. A booking starts with status P, becomes F once used and returns to P on release. Batch
 * numbers are unique within a kind, while sample IDs run on across kinds. The tests call the store
 * and then mostly compare rows read back by SQL, so side effects on other bookings show up too.
 */
#include "booking/BookingStore.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <gtest/gtest.h>

using namespace pelmora;
using booking::BookingStore;
using booking::Reservation;
using booking::ReservationOutcome;

namespace {

// Numbers booked for this day carry the prefix 62, which the expected values rely on.
const QDate kBookingDay(2016, 1, 28);
constexpr qint64 kBooker = 7;
constexpr qint64 kOtherBooker = 8;

class BookingStoreTest : public test::DbTest {
protected:
    // "kind batch sample status group" of every booking, by id.
    QStringList bookings()
    {
        // The staff id follows the group as a sixth part, so a row reads for example as L 62/00001
        // 62-00001 P - 7.
        db::Query q(db(), "SELECT type, coalesce(batch_no, '-'), coalesce(sample_no, '-'), status,"
                          " coalesce(cast(group_no AS varchar(10)), '-'), staff_id FROM booking ORDER BY id");
        q.exec();
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5));
        return rows;
    }
    QStringList column(const QString& sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList values;
        while (q.next())
            values << q.text(0);
        return values;
    }

    BookingStore store{db()};
};

TEST_F(BookingStoreTest, AReservationBooksTheNextNumbersOfItsKindPending)
{
    // Booked first in the other kind, to show that L still starts at 62/00001 and not after
    // 62/00005.
    store.reserveBatchNumber("I", "62/00005", kOtherBooker);
    const Reservation batches = store.reserveBatchNumbers("L", kBookingDay, 2, kBooker);
    EXPECT_EQ(batches.outcome, ReservationOutcome::Booked);
    EXPECT_EQ(batches.numbers, QStringList({"62/00001", "62/00002"}));
    const Reservation forBatch = store.reserveSampleIds("L", kBookingDay, 2, QString("62/00001"), kBooker);
    EXPECT_EQ(forBatch.numbers, QStringList({"62-00001", "62-00002"}));
    EXPECT_FALSE(forBatch.groupNo);

    EXPECT_EQ(bookings(), QStringList({"I 62/00005 - P - 8", "L 62/00001 - P - 7", "L 62/00002 - P - 7",
                                       "L 62/00001 62-00001 P - 7", "L 62/00001 62-00002 P - 7"}));
    EXPECT_EQ(count("SELECT count(*) FROM booking WHERE system_date IS NULL"), 0);
}

TEST_F(BookingStoreTest, SampleIdsWithoutABatchAreConsecutiveAndShareOneNewGroupOfTheirKind)
{
    const Reservation first = store.reserveSampleIds("L", kBookingDay, 3, std::nullopt, kBooker);
    EXPECT_EQ(first.numbers, QStringList({"62-00001", "62-00002", "62-00003"}));
    EXPECT_EQ(first.groupNo, 1);
    // This takes 62-00004 and group 1 of kind I. The next L reservation therefore starts at
    // 62-00005, but its group is 2, since groups are counted per kind.
    EXPECT_EQ(store.reserveSampleIds("I", kBookingDay, 1, std::nullopt, kBooker).groupNo, 1);
    const Reservation second = store.reserveSampleIds("L", kBookingDay, 2, std::nullopt, kBooker);
    EXPECT_EQ(second.numbers, QStringList({"62-00005", "62-00006"}));
    EXPECT_EQ(second.groupNo, 2);
    EXPECT_EQ(column("SELECT cast(group_no AS varchar(10)) FROM booking WHERE type = 'L' ORDER BY sample_no"),
              QStringList({"1", "1", "1", "2", "2"}));

    // A count of zero is no error: it yields neither numbers nor a group.
    const Reservation none = store.reserveSampleIds("L", kBookingDay, 0, std::nullopt, kBooker);
    EXPECT_TRUE(none.numbers.isEmpty());
    EXPECT_FALSE(none.groupNo);
}

TEST_F(BookingStoreTest, ATypedNumberInUseInItsSeriesIsRefusedAndNothingIsBooked)
{
    store.reserveBatchNumber("L", "62/00005", kBooker);
    EXPECT_EQ(store.reserveBatchNumber("L", "62/00005", kOtherBooker).outcome, ReservationOutcome::AlreadyExisted);
    EXPECT_EQ(store.reserveBatchNumber("I", "62/00005", kOtherBooker).outcome, ReservationOutcome::Booked);
    EXPECT_EQ(count("SELECT count(*) FROM booking"), 2);

    // A registered job is guarded the same way.
    test::WorkflowJobs jobs(db());
    jobs.addJob("62/00417", "SE", "L");
    // The duplicate job surfaces as a unique violation thrown from the database, not as an outcome
    // like that of a reservation.
    try {
        jobs.addJob("62/00417", "SE", "L");
        FAIL() << "a batch number was registered twice";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.isUniqueViolation()) << error.logText().toStdString();
    }
}

TEST_F(BookingStoreTest, ARefusedReservationInsideASaveLeavesTheSaveUsable)
{
    store.reserveBatchNumber("L", "62/00005", kBooker);
    // A failed insert can make a whole transaction unusable, as in PostgreSQL, so a refusal must
    // leave earlier and later work in the save intact.
    db::Transaction save(db());
    store.reserveBatchNumber("L", "62/00006", kBooker);
    EXPECT_EQ(store.reserveBatchNumber("L", "62/00005", kBooker).outcome, ReservationOutcome::AlreadyExisted);
    // 62/00005 is committed and 62/00006 is written but not yet committed; the search for the next
    // number sees both, so it gives 62/00007.
    EXPECT_EQ(store.reserveBatchNumbers("L", kBookingDay, 1, kBooker).numbers, QStringList({"62/00007"}));
    save.commit();
    EXPECT_EQ(column("SELECT batch_no FROM booking ORDER BY batch_no"),
              QStringList({"62/00005", "62/00006", "62/00007"}));
}

TEST_F(BookingStoreTest, TheRegistrationUsesAndGivesBackBookingsOfItsKind)
{
    store.reserveBatchNumber("L", "62/00007", kBooker);
    store.reserveBatchNumber("I", "62/00007", kBooker);
    store.reserveSampleIds("L", kBookingDay, 2, QString("62/00007"), kBooker); // 62-00001, 62-00002
    store.reserveSampleIds("L", kBookingDay, 1, std::nullopt, kBooker);        // 62-00003, group 1

    // A JBL job is saved under 62/00007 with all three sample IDs.
    store.markBatchUsed("L", "62/00007");
    // The empty text and N/A match no booking; they must be passed over without an error or a
    // changed row.
    store.markSampleIdsUsed({"62-00001", "62-00002", "62-00003", "", "N/A"});
    EXPECT_EQ(bookings(), QStringList({"L 62/00007 - F - 7", "I 62/00007 - P - 7", "L 62/00007 62-00001 F - 7",
                                       "L 62/00007 62-00002 F - 7", "L - 62-00003 F 1 7"}));

    // One sample is deleted, then the whole job.
    store.releaseSampleId("62-00002");
    EXPECT_EQ(column("SELECT status FROM booking WHERE sample_no = '62-00002'"), QStringList({"P"}));
    // Set back to used, so that releaseJob has all three sample IDs to deal with in status F.
    store.markSampleIdsUsed({"62-00002"});
    store.releaseJob("L", "62/00007", {"62-00001", "62-00002", "62-00003"});
    EXPECT_EQ(bookings(), QStringList({"L 62/00007 - P - 7", "I 62/00007 - P - 7", "L 62/00007 62-00001 P - 7",
                                       "L 62/00007 62-00002 P - 7", "L - 62-00003 F 1 7"}));
}

TEST_F(BookingStoreTest, TypedNumbersAreAcceptedWhenTheyArePendingBookingsOfTheUser)
{
    store.reserveBatchNumber("L", "62/00007", kBooker);
    store.reserveBatchNumber("L", "62/00008", kOtherBooker);
    // The batch belongs to the other user but the sample ID to this one: ownership is judged by
    // the sample ID's own booking, so the check for kBooker holds and the one for kOtherBooker
    // fails.
    store.reserveSampleIds("L", kBookingDay, 1, QString("62/00008"), kBooker); // 62-00001
    store.reserveSampleIds("I", kBookingDay, 1, std::nullopt, kBooker);        // 62-00002
    store.reserveSampleIds("L", kBookingDay, 1, QString("62/00007"), kBooker); // 62-00003
    store.markSampleIdsUsed({"62-00003"});

    EXPECT_TRUE(store.isOwnPendingBatch("L", "62/00007", kBooker));
    EXPECT_FALSE(store.isOwnPendingBatch("I", "62/00007", kBooker));
    EXPECT_FALSE(store.isOwnPendingBatch("L", "62/00008", kBooker)) << "another user's booking";

    EXPECT_TRUE(store.isOwnPendingSampleId("62/00008", "62-00001", kBooker));
    EXPECT_FALSE(store.isOwnPendingSampleId("62/00007", "62-00001", kBooker)) << "booked for another batch";
    EXPECT_TRUE(store.isOwnPendingSampleId("62/00007", "62-00002", kBooker)) << "booked without a batch, either kind";
    EXPECT_FALSE(store.isOwnPendingSampleId("62/00007", "62-00003", kBooker)) << "used";
    EXPECT_FALSE(store.isOwnPendingSampleId("62/00008", "62-00001", kOtherBooker));
}

TEST_F(BookingStoreTest, TheNumberViewsListRegisteredAndBookedNumbers)
{
    test::WorkflowJobs jobs(db());
    const qint64 job = jobs.addJob("62/00001", "SE", "L");
    jobs.addItemLine(job, "62-00001", "SE");
    jobs.addItemLine(job, "62-00001", "SE", 2);
    jobs.addItemLine(jobs.addJob("62/00001", "SE", "I"), "", "SE");
    store.reserveBatchNumber("L", "62/00002", kBooker);
    store.reserveSampleIds("I", kBookingDay, 1, std::nullopt, kBooker); // 62-00002
    // Marking it used does not register it: 62-00002 stays in view_sample_no, which includes
    // bookings, and out of view_sample_no_f, which holds registered numbers.
    store.markSampleIdsUsed({"62-00002"});

    EXPECT_EQ(column("SELECT regis_flag || ' ' || batch_no FROM view_batch_no ORDER BY regis_flag, batch_no"),
              QStringList({"I 62/00001", "L 62/00001", "L 62/00002"}));
    EXPECT_EQ(column("SELECT regis_flag || ' ' || batch_no FROM view_batch_no_f ORDER BY regis_flag, batch_no"),
              QStringList({"I 62/00001", "L 62/00001"}));
    EXPECT_EQ(column("SELECT sample_no FROM view_sample_no ORDER BY sample_no"), QStringList({"62-00001", "62-00002"}));
    EXPECT_EQ(column("SELECT sample_no FROM view_sample_no_f ORDER BY sample_no"), QStringList({"62-00001"}));
}

} // namespace
