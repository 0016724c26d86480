/*
 * Reads bookings from the database and shapes them into the rows and totals that the booking
 * windows show. Both list functions extend one shared SELECT, read it through readBookings(), sort
 * the rows in memory and then walk them once to decide which date and batch texts appear. The
 * series list folds rows into groups, while the search list blanks texts that repeat the row
 * above. Totals come from separate count queries, so they need not equal the number of lines.
 */
#include "booking/BookingLists.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"

#include <algorithm>

namespace pelmora::booking {

namespace {

// Pending bookings with their booker (bookings whose booker has no staff row are not listed) and
// the mark of a registered job of the series under their batch number.
const QString kPendingBookings = QStringLiteral(
    "SELECT b.id, b.type, b.system_date, b.batch_no, b.sample_no, b.group_no, b.staff_id, s.name AS staff_name,"
    " CASE WHEN r.id IS NULL THEN 0 ELSE 1 END AS registered"
    " FROM booking b"
    " JOIN staff s ON s.id = b.staff_id"
    " LEFT JOIN sample_regis r ON r.regis_flag = b.type AND r.batch_no = b.batch_no"
    " WHERE b.status = 'P'");

// Columns are read by position, so their order here must match the SELECT in kPendingBookings. A
// NULL batch or sample number stays an unset optional, which the labels, the sorting and the
// grouping rely on.
QList<ListedBooking> readBookings(db::Query& q)
{
    q.exec();
    QList<ListedBooking> rows;
    while (q.next()) {
        ListedBooking row;
        row.number.id = q.int64(0);
        row.number.kind = q.text(1);
        row.bookedAt = q.dateTime(2);
        if (!q.isNull(3))
            row.number.batchNo = q.text(3);
        if (!q.isNull(4))
            row.number.sampleNo = q.text(4);
        row.groupNo = q.optInt64(5);
        row.number.staffId = q.int64(6);
        row.staffName = q.text(7);
        row.registered = q.int64(8) == 1;
        rows.append(row);
    }
    return rows;
}

QString dayText(const ListedBooking& row)
{
    return row.bookedAt.date().toString(QStringLiteral("dd-MM-yyyy"));
}

// Descending order of optional texts, a missing one last.
int compareDescending(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (a.has_value() != b.has_value())
        return a ? -1 : 1;
    return a ? -QString::compare(*a, *b) : 0;
}

// The booking group number is not compared: sample IDs without a batch that one booker booked on
// one day form one group here, even if their labels read "ALL-7" and "ALL-8".
bool sameGroup(const ListedBooking& a, const ListedBooking& b)
{
    return a.bookedAt.date() == b.bookedAt.date() && a.number.batchNo == b.number.batchNo
           && a.number.staffId == b.number.staffId;
}

// Expects the batch count in the first column and the sample-ID count in the second; both callers
// select them in that order.
BookingTotals readTotals(db::Query& q)
{
    q.exec();
    BookingTotals totals;
    if (q.next()) {
        totals.batchNumbers = q.int64(0);
        totals.sampleIds = q.int64(1);
    }
    return totals;
}

// The conditions of a search on the booking's own columns. A booker text that begins no staff name
// matches nothing.
db::SqlConditions searchConditions(db::Database& db, const BookingSearch& search)
{
    // The columns carry the alias b, so each query that takes these conditions must name the
    // booking table b.
    db::SqlConditions where(db);
    where.add(QStringLiteral("b.type"), db::Compare::Equal, search.kind)
        .add(QStringLiteral("b.batch_no"), db::Compare::Like, search.batchPattern)
        .add(QStringLiteral("b.sample_no"), db::Compare::Like, search.samplePattern);
    if (search.bookerId) {
        where.add(QStringLiteral("b.staff_id"), db::Compare::Equal, *search.bookerId);
    } else if (!search.bookerText.isEmpty()) {
        // The typed text is resolved to one staff ID first: "An" searches for "An%" and takes the
        // lowest ID among the matches, so bookings of other staff with such names are not found.
        db::SqlConditions name(db);
        name.add(QStringLiteral("name"), db::Compare::Like, search.bookerText + QLatin1Char('%'));
        db::Query q(db,
                    QStringLiteral("SELECT id FROM staff") + name.whereText() + QStringLiteral(" ORDER BY id LIMIT 1"));
        name.bindTo(q);
        if (const std::optional<QVariant> id = q.scalar())
            where.add(QStringLiteral("b.staff_id"), db::Compare::Equal, id->toLongLong());
        else
            where.addNothing();
    }
    if (search.from)
        where.add(QStringLiteral("b.system_date"), db::Compare::GreaterOrEqual, search.from->startOfDay());
    // The upper bound is the start of the following day, exclusive, so a booking at 23:59 on the
    // last day is still included.
    if (search.to)
        where.add(QStringLiteral("b.system_date"), db::Compare::Less, search.to->addDays(1).startOfDay());
    return where;
}

} // namespace

QString ListedBooking::batchLabel() const
{
    // The batch number wins over the group, because a sample ID moved into a batch keeps its group
    // number.
    if (number.batchNo)
        return *number.batchNo;
    if (groupNo)
        return QStringLiteral("ALL-") + QString::number(*groupNo);
    return QStringLiteral("ALL");
}

QList<BookingLine> seriesBookingLines(db::Database& db, const QString& kind)
{
    db::Query q(db, kPendingBookings + QStringLiteral(" AND b.type = :kind"));
    q.bind(QStringLiteral(":kind"), kind);
    QList<ListedBooking> rows = readBookings(q);
    // The grouping below only joins neighbouring rows, so day, batch number and booker must be
    // sorted before the sample ID.
    std::sort(rows.begin(), rows.end(), [](const ListedBooking& a, const ListedBooking& b) {
        if (a.bookedAt.date() != b.bookedAt.date())
            return a.bookedAt.date() > b.bookedAt.date();
        if (const int batch = compareDescending(a.number.batchNo, b.number.batchNo))
            return batch < 0;
        if (a.staffName != b.staffName)
            return a.staffName < b.staffName;
        return compareDescending(a.number.sampleNo, b.number.sampleNo) < 0;
    });

    QList<BookingLine> lines;
    // Starts as an invalid date, so the first group counts as the first of its day.
    QDate day;
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype end = first;
        // The first row matches itself, so end moves past first and the outer loop always
        // advances.
        while (end < rows.size() && sameGroup(rows[first], rows[end]))
            ++end;
        const bool firstOfDay = rows[first].bookedAt.date() != day;
        day = rows[first].bookedAt.date();
        // A group with sample IDs shows them; its batch booking of the same day shows only through
        // them. A group without sample IDs is a batch booking.
        const bool hasSampleIds = std::any_of(rows.begin() + first, rows.begin() + end,
                                              [](const ListedBooking& row) { return row.number.isSampleId(); });
        for (qsizetype i = first; i < end; ++i) {
            const ListedBooking& row = rows[i];
            // Keeps one sort of row per group: a batch booking with three sample IDs in its group
            // gives three lines, and a batch booking alone gives one.
            if (row.number.isSampleId() != hasSampleIds)
                continue;
            lines.append({firstOfDay ? dayText(row) : QString(), row.batchLabel(),
                          row.number.isSampleId() && row.registered, row});
        }
        first = end;
    }
    return lines;
}

BookingTotals seriesBookingTotals(db::Database& db, const QString& kind)
{
    // count() skips NULL, so the CASE counts only rows without a sample number. The staff table is
    // not joined, so bookings whose booker has no staff row count here although the list omits
    // them.
    db::Query q(
        db,
        QStringLiteral(
            "SELECT count(CASE WHEN sample_no IS NULL THEN id END), count(sample_no) FROM booking WHERE type = :kind AND status = 'P'"));
    q.bind(QStringLiteral(":kind"), kind);
    return readTotals(q);
}

BookingSearchResult searchBookings(db::Database& db, const BookingSearch& search)
{
    const db::SqlConditions where = searchConditions(db, search);
    // The inner SELECT does not test the status: a sample ID of the batch that is already used
    // also keeps the batch booking off the list.
    db::Query q(
        db,
        kPendingBookings
            + QStringLiteral(
                " AND (b.sample_no IS NOT NULL OR (b.batch_no IS NOT NULL AND NOT EXISTS ("
                "  SELECT 1 FROM booking x WHERE x.type = b.type AND x.batch_no = b.batch_no AND x.sample_no IS NOT NULL)))")
            + where.andText());
    where.bindTo(q);
    QList<ListedBooking> rows = readBookings(q);
    std::sort(rows.begin(), rows.end(), [](const ListedBooking& a, const ListedBooking& b) {
        if (a.bookedAt.date() != b.bookedAt.date())
            return a.bookedAt.date() > b.bookedAt.date();
        // Labels are compared as plain text, in descending order. "ALL" labels therefore stand
        // above batch numbers that begin with a digit, and "ALL-9" stands above "ALL-10".
        if (const int batch = QString::compare(a.batchLabel(), b.batchLabel()))
            return batch > 0;
        if (const int sample = compareDescending(a.number.sampleNo, b.number.sampleNo))
            return sample < 0;
        return a.staffName < b.staffName;
    });

    BookingSearchResult result;
    QString dateAbove;
    QString batchAbove;
    for (const ListedBooking& row : std::as_const(rows)) {
        const QString date = dayText(row);
        const QString batch = row.batchLabel();
        // Compared with the row above even when the date changes, so a batch that continues on
        // another day shows its date but no batch text. The red mark goes only with a shown batch
        // text.
        const bool newBatch = batch != batchAbove;
        result.lines.append(
            {date != dateAbove ? date : QString(), newBatch ? batch : QString(), newBatch && row.registered, row});
        dateAbove = date;
        batchAbove = batch;
    }

    // Uses the same search conditions but not the list's NOT EXISTS filter. The conditions must be
    // bound again because this is a separate query.
    db::Query totals(
        db,
        QStringLiteral(
            "SELECT count(CASE WHEN b.sample_no IS NULL THEN b.batch_no END), count(b.sample_no) FROM booking b WHERE b.status = 'P'")
            + where.andText());
    where.bindTo(totals);
    result.totals = readTotals(totals);
    return result;
}

QList<BookedSampleId> pendingSampleIdsOf(db::Database& db, const QString& kind, const std::optional<QString>& batchNo,
                                         const std::optional<qint64>& groupNo)
{
    // The text holds either :batch or :group, never both, and the binding below follows the same
    // choice.
    db::Query q(db, QStringLiteral("SELECT id, sample_no, batch_no, group_no FROM booking"
                                   " WHERE type = :kind AND status = 'P' AND sample_no IS NOT NULL AND ")
                        + (batchNo ? QStringLiteral("batch_no = :batch")
                                   : QStringLiteral("batch_no IS NULL AND group_no = :group"))
                        + QStringLiteral(" ORDER BY sample_no DESC"));
    q.bind(QStringLiteral(":kind"), kind);
    if (batchNo)
        q.bind(QStringLiteral(":batch"), *batchNo);
    else
        q.bind(QStringLiteral(":group"), groupNo);
    q.exec();
    QList<BookedSampleId> rows;
    while (q.next()) {
        BookedSampleId row{q.int64(0), q.text(1), std::nullopt, q.optInt64(3)};
        // A batch number that is NULL in the row stays unset, so a move can tell "no batch" from a
        // number.
        if (!q.isNull(2))
            row.batchNo = q.text(2);
        rows.append(row);
    }
    return rows;
}

QList<Booker> bookers(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT id, name FROM staff ORDER BY id"));
    q.exec();
    QList<Booker> list;
    while (q.next())
        list.append({q.int64(0), q.text(1)});
    return list;
}

} // namespace pelmora::booking
