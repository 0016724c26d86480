#pragma once

#include "booking/SampleIdMove.h"
#include "booking/Withdrawal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::booking {

// A pending booking as the booking lists read it, with its booker's name and whether a registered
// job of its series carries its batch number.
struct ListedBooking {
    BookedNumber number;
    QDateTime bookedAt;
    std::optional<qint64> groupNo;
    QString staffName;
    bool registered = false;

    // The batch text of the booking: its batch number; "ALL-" and the group for sample IDs booked
    // without a batch; "ALL" for one that has neither.
    QString batchLabel() const;
};

// One row of a booking list: the texts it shows and the booking behind it.
struct BookingLine {
    QString dateShown;  // dd-mm-yyyy, or empty where the list leaves the date out
    QString batchShown; // the batch text, or empty where the list leaves it out
    bool batchInRed = false;
    ListedBooking booking;
};

// The counts under a list: pending batch bookings and pending sample-ID bookings.
struct BookingTotals {
    qint64 batchNumbers = 0;
    qint64 sampleIds = 0;
};

// What the booking list searches for.
struct BookingSearch {
    QString kind = QStringLiteral("L");
    // LIKE patterns as the masked boxes read ("15/_____": every batch number of year code 15);
    // empty: no condition.
    QString batchPattern;
    QString samplePattern;
    // The booker: a chosen staff member, else the first staff member (by id) whose name begins with
    // the typed text, else every booker. A typed text that begins no name finds nothing.
    std::optional<qint64> bookerId;
    QString bookerText;
    // Booking days, both included; either may be left open.
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// A staff member offered as booker.
struct Booker {
    qint64 id = 0;
    QString name;
};

// The pending bookings of a series as the booking windows list them, newest day first. Each day
// lists its groups of one batch text and one booker, by batch number descending (the sample IDs
// without a batch last), then by booker: a group shows its sample IDs, highest first, or, when it
// has none, its batch booking. The day's date stands on the rows of its first group; the batch
// text of a sample-ID row is red when a registered job of the series carries it.
QList<BookingLine> seriesBookingLines(db::Database& db, const QString& kind);
BookingTotals seriesBookingTotals(db::Database& db, const QString& kind);

// What the booking list shows for a search.
struct BookingSearchResult {
    QList<BookingLine> lines;
    BookingTotals totals;
};

// The booking list: the pending batch bookings of the series whose number carries no sample-ID
// booking of the series, and every pending sample-ID booking, under the search's conditions;
// ordered by day (newest first), batch text and sample ID descending, then booker name. A date or
// batch text equal to the row's above is left out; a batch text of a registered job is red. The
// totals count under the same conditions, batch bookings that the list leaves out included.
BookingSearchResult searchBookings(db::Database& db, const BookingSearch& search);

// The pending sample-ID bookings of the series booked for the batch number, or, without one, those
// of the booking group that have no batch; highest sample ID first. Whoever booked them.
QList<BookedSampleId> pendingSampleIdsOf(db::Database& db, const QString& kind, const std::optional<QString>& batchNo,
                                         const std::optional<qint64>& groupNo);

// Every staff member, active or not, by id.
QList<Booker> bookers(db::Database& db);

} // namespace pelmora::booking
