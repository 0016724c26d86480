/*
 * Writes and reads the booking table by plain SQL, past the store, so tests can set up rows with
 * any date, booker, status or group and see what became of them.
 */
#include "BookingFixture.h"

#include "db/Query.h"
#include "support/InsertedId.h"
#include "support/StaffFixtures.h"

namespace pelmora::booking::test {

BookingTest::BookingTest()
{
    me = pelmora::test::addStaff(db(), pelmora::test::StaffRow::make("RC01", "Receptionist One"));
    // The apostrophe in this name puts the quoting in searches by booker to the test.
    other = pelmora::test::addStaff(db(), pelmora::test::StaffRow::make("RC02", "Anna O'Neill"));
}

qint64 BookingTest::addBooking(const QString& kind, const QVariant& batchNo, const QVariant& sampleNo, qint64 staffId,
                               const QDateTime& bookedAt, const QString& status, const QVariant& groupNo)
{
    // A null QVariant is stored as NULL, which is how a booking without batch, sample ID or group
    // is made.
    return pelmora::test::insertedId(
        db(),
        "INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status, group_no)"
        " VALUES (:at, :staff, :batch, :sample, :kind, :status, :group) RETURNING id",
        {{":at", bookedAt},
         {":staff", staffId},
         {":batch", batchNo},
         {":sample", sampleNo},
         {":kind", kind},
         {":status", status},
         {":group", groupNo}});
}

void BookingTest::addJob(const QString& kind, const QString& batchNo, const QStringList& sampleNos)
{
    const qint64 job = jobs.addJob(batchNo, QStringLiteral("SE"), kind);
    int order = 1;
    for (const QString& sampleNo : sampleNos)
        jobs.addItemLine(job, sampleNo, QStringLiteral("SE"), order++);
}

QStringList BookingTest::bookings()
{
    db::Query q(db(), "SELECT type, coalesce(batch_no, '-'), coalesce(sample_no, '-'), status,"
                      " coalesce(cast(group_no AS varchar(10)), '-'), staff_id FROM booking ORDER BY id");
    q.exec();
    QStringList rows;
    while (q.next()) {
        // The ids come from the inserts in the constructor, so they are shown as words; an unknown
        // id appears as its number.
        const QString booker = q.int64(5) == me      ? QStringLiteral("me")
                               : q.int64(5) == other ? QStringLiteral("other")
                                                     : q.text(5);
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), booker);
    }
    return rows;
}

qint64 BookingTest::idOf(const QString& where)
{
    // The condition is pasted into the SQL as it is, so it must be complete; -1 means that no row
    // matched.
    db::Query q(db(), QStringLiteral("SELECT id FROM booking WHERE ") + where);
    return q.scalar().value_or(QVariant(-1)).toLongLong();
}

} // namespace pelmora::booking::test
