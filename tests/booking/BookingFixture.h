#pragma once

#include "booking/BookingStore.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

namespace pelmora::booking::test {

// The booking table on a fresh database, with two staff members to book.
class BookingTest : public pelmora::test::DbTest {
protected:
    BookingTest();

    // A booking as a booking window would have written it, booked at the given moment.
    qint64 addBooking(const QString& kind, const QVariant& batchNo, const QVariant& sampleNo, qint64 staffId,
                      const QDateTime& bookedAt = QDateTime({2016, 1, 28}, {9, 0}),
                      const QString& status = QStringLiteral("P"), const QVariant& groupNo = {});
    // A registered job of the kind under the batch number, with lines of the sample IDs given.
    void addJob(const QString& kind, const QString& batchNo, const QStringList& sampleNos = {});

    // "kind batch sample status group booker" of every booking, by id; "-" for NULL.
    QStringList bookings();
    qint64 idOf(const QString& where);

    qint64 me = 0;
    qint64 other = 0;
    BookingStore store{db()};
    pelmora::test::WorkflowJobs jobs{db()};
};

} // namespace pelmora::booking::test
