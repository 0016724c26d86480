/*
 * Books batch numbers and sample IDs as rows of the booking table, withdraws them, moves sample
 * IDs between batches and switches their status between pending 'P' and used 'F'. A row without a
 * sample number books the batch itself; a row with one books a sample ID, with or without a batch.
 * Reservations run through reserve(), which owns the transaction and turns number conflicts into
 * outcomes. Where a decision depends on which numbers exist, the lock from JobNumbers is taken
 * first, then the check is made, then the row is written. The mark and release methods follow the
 * life of a job.
 */
#include "booking/BookingStore.h"

#include "booking/JobNumbers.h"
#include "common/StoredFlags.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberSeries.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::booking {

namespace {

// A sample number that names no sample: such a statement must match nothing.
bool namesNoSample(const QString& sampleNo)
{
    // Surrounding blanks are ignored, but "N/A" must match in exactly this case.
    const QString trimmed = sampleNo.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("N/A");
}

QStringList sampleNumbersOnly(const QStringList& sampleNos)
{
    QStringList numbers;
    for (const QString& sampleNo : sampleNos) {
        if (!namesNoSample(sampleNo))
            numbers.append(sampleNo.trimmed());
    }
    return numbers;
}

// A text to compare with coalesce(column, ''): an empty, not a NULL, text for no value.
QString orEmpty(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("");
}

// Gives one set of values per sample number, the form that execBatch() takes in releaseJob().
QList<db::Query::Values> rowsOf(const QStringList& sampleNos)
{
    QList<db::Query::Values> rows;
    for (const QString& sampleNo : sampleNos)
        rows.append({{QStringLiteral(":sample"), sampleNo}});
    return rows;
}

} // namespace

BookingStore::BookingStore(db::Database& db) : m_db(db) {}

// Runs book inside one transaction and commits only when it reports Booked, so a refusal found
// halfway is returned without a commit. Callers can leave drawing too many numbers and inserting a
// duplicate to the exceptions, which become outcomes here.
Reservation BookingStore::reserve(const std::function<Reservation(db::Transaction&)>& book)
{
    try {
        db::Transaction tx(m_db);
        Reservation reservation = book(tx);
        if (reservation.outcome == ReservationOutcome::Booked)
            tx.commit();
        return reservation;
    } catch (const db::SeriesExhausted&) {
        return {ReservationOutcome::NotEnoughNumbers, {}, std::nullopt};
    } catch (const db::DbError& error) {
        // A unique violation means that one of the numbers is already stored, which the user can
        // be told; other database errors go on to the caller.
        if (!error.isUniqueViolation())
            throw;
        return {ReservationOutcome::AlreadyExisted, {}, std::nullopt};
    }
}

void BookingStore::insertRows(const QString& kind, qint64 staffId, std::optional<qint64> groupNo,
                              const QList<NewRow>& rows)
{
    // New bookings start as pending and take their time from the database, not from the
    // workstation.
    db::Query insert(
        m_db, QStringLiteral("INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status, group_no)"
                             " VALUES (%1, :staff, :batch, :sample, :kind, 'P', :group)")
                  .arg(m_db.dialect().nowExpression()));
    // Staff, series and group are the same for the whole batch and are bound once; only batch and
    // sample number change from row to row.
    insert.bind(QStringLiteral(":staff"), staffId)
        .bind(QStringLiteral(":kind"), kind)
        .bind(QStringLiteral(":group"), groupNo);
    QList<db::Query::Values> values;
    values.reserve(rows.size());
    for (const NewRow& row : rows) {
        // An unset number is stored as NULL, not as an empty text, since the queries tell batch
        // bookings from sample IDs by IS NULL.
        values.append({{QStringLiteral(":batch"), row.batchNo ? QVariant(*row.batchNo) : QVariant()},
                       {QStringLiteral(":sample"), row.sampleNo ? QVariant(*row.sampleNo) : QVariant()}});
    }
    insert.execBatch(values);
}

Reservation BookingStore::reserveBatchNumbers(const QString& kind, const QDate& bookingDate, int count, qint64 staffId)
{
    // Numbers are drawn and inserted in the same transaction, so the new numbers and their rows
    // stand or fall together.
    return reserve([&](db::Transaction& tx) {
        Reservation reservation;
        reservation.numbers = JobNumbers::nextBatchNumbers(tx, kind, bookingDate, count);
        QList<NewRow> rows;
        for (const QString& batchNo : std::as_const(reservation.numbers))
            rows.append({batchNo, std::nullopt});
        insertRows(kind, staffId, std::nullopt, rows);
        return reservation;
    });
}

Reservation BookingStore::reserveBatchNumber(const QString& kind, const QString& batchNo, qint64 staffId)
{
    JobNumbers::checkKind(kind, QStringLiteral("book a batch number"));
    return reserve([&](db::Transaction& tx) {
        // The lock comes before the check; otherwise two users entering the same number could both
        // find it free.
        JobNumbers::lockBatchNumbers(tx, kind, batchNo);
        if (isBatchNumberInUse(kind, batchNo))
            return Reservation{ReservationOutcome::AlreadyExisted, {}, std::nullopt};
        insertRows(kind, staffId, std::nullopt, {{batchNo, std::nullopt}});
        return Reservation{ReservationOutcome::Booked, {batchNo}, std::nullopt};
    });
}

Reservation BookingStore::reserveSampleIds(const QString& kind, const QDate& bookingDate, int count,
                                           const std::optional<QString>& batchNo, qint64 staffId)
{
    JobNumbers::checkKind(kind, QStringLiteral("book sample IDs"));
    return reserve([&](db::Transaction& tx) {
        Reservation reservation;
        if (batchNo) {
            // The batch stays in use while its sample IDs are booked: its withdrawal takes this lock.
            JobNumbers::lockBatchNumbers(tx, kind, *batchNo);
            if (!isBatchNumberInUse(kind, *batchNo))
                return Reservation{ReservationOutcome::BatchNotExisted, {}, std::nullopt};
        } else if (count > 0) {
            // A shared group number keeps sample IDs booked together without a batch recognisable
            // as one booking. A count of zero draws no group number.
            reservation.groupNo = JobNumbers::nextBookingGroup(tx, kind);
        }
        reservation.numbers = JobNumbers::nextSampleIds(tx, bookingDate, count);
        QList<NewRow> rows;
        for (const QString& sampleNo : std::as_const(reservation.numbers))
            rows.append({batchNo, sampleNo});
        insertRows(kind, staffId, reservation.groupNo, rows);
        return reservation;
    });
}

// Returns the reason why a booking may not go, or nothing when it may. isWithdrawable() asks
// without a lock, withdraw() asks again under one.
std::optional<WithdrawOutcome> BookingStore::withdrawalRefusal(const BookedNumber& booking)
{
    // Only the highest sample ID may go, whatever its series, as no series is passed here. With
    // 1004 and 1005 booked, 1005 must be withdrawn before 1004.
    if (booking.sampleNo)
        return JobNumbers::highestSampleId(m_db) == booking.sampleNo ? std::nullopt
                                                                     : std::optional(WithdrawOutcome::NotHighest);
    const QString batchNo = booking.batchNo.value_or(QString());
    // JBL batch numbers are generated: only the last one goes, so that it is handed out again.
    // JBI numbers are typed, and any of them may go.
    if (booking.kind == common::regisFlag::Jbl && JobNumbers::highestBatchNumber(m_db, booking.kind) != batchNo)
        return WithdrawOutcome::NotHighest;
    // A batch booking stays as long as pending sample IDs still refer to its number.
    if (hasPendingSampleIds(booking.kind, batchNo))
        return WithdrawOutcome::HasPendingSampleIds;
    return std::nullopt;
}

// The answer holds only for the moment of asking, for example to enable a button; withdraw() may
// still refuse afterwards.
bool BookingStore::isWithdrawable(const BookedNumber& booking)
{
    JobNumbers::checkKind(booking.kind, QStringLiteral("withdraw a booking"));
    return !withdrawalRefusal(booking);
}

WithdrawOutcome BookingStore::withdraw(const BookedNumber& booking, qint64 staffId, bool anyBooker)
{
    JobNumbers::checkKind(booking.kind, QStringLiteral("withdraw a booking"));
    db::Transaction tx(m_db);
    // Locked before the check, so that no new number can be drawn or attached between finding the
    // booking withdrawable and deleting it.
    if (booking.sampleNo)
        JobNumbers::lockSampleIds(tx, *booking.sampleNo);
    else
        JobNumbers::lockBatchNumbers(tx, booking.kind, booking.batchNo.value_or(QString()));
    if (const std::optional<WithdrawOutcome> refusal = withdrawalRefusal(booking))
        return *refusal;
    // The row must still be pending and carry the numbers the caller loaded. The coalesce lets a
    // NULL column match the empty text bound for an unset number, which a plain = would not.
    db::Query remove(m_db, QStringLiteral("DELETE FROM booking WHERE id = :id AND type = :kind AND status = 'P'"
                                          " AND coalesce(batch_no, '') = :batch AND coalesce(sample_no, '') = :sample")
                               + (anyBooker ? QString() : QStringLiteral(" AND staff_id = :staff")));
    remove.bind(QStringLiteral(":id"), booking.id)
        .bind(QStringLiteral(":kind"), booking.kind)
        .bind(QStringLiteral(":batch"), orEmpty(booking.batchNo))
        .bind(QStringLiteral(":sample"), orEmpty(booking.sampleNo));
    if (!anyBooker)
        remove.bind(QStringLiteral(":staff"), staffId);
    // No row deleted means the booking was changed, used or removed since it was loaded; without
    // anyBooker it also covers a booking that belongs to another staff member.
    if (remove.exec().rowsAffected() == 0)
        return WithdrawOutcome::ChangedByOthers;
    tx.commit();
    return WithdrawOutcome::Withdrawn;
}

// Checks all target batches before the first update, so a missing batch stops the whole move.
// After that each sample ID succeeds or fails on its own, and the result lists both kinds.
SampleIdMoveResult BookingStore::moveSampleIds(const QString& kind, const QList<SampleIdMove>& moves)
{
    JobNumbers::checkKind(kind, QStringLiteral("move booked sample IDs"));
    QList<SampleIdMove> changes;
    // Moves that change nothing are dropped first; if none remain, no transaction is opened and no
    // lock is taken.
    for (const SampleIdMove& move : moves) {
        if (move.changes())
            changes.append(move);
    }
    SampleIdMoveResult result;
    if (changes.isEmpty())
        return result;

    db::Transaction tx(m_db);
    QStringList newBatches;
    bool needsGroup = false;
    for (const SampleIdMove& move : std::as_const(changes)) {
        if (move.newBatchNo && !newBatches.contains(*move.newBatchNo))
            newBatches.append(*move.newBatchNo);
        // A new group is needed only when a sample ID leaves its batch and had no group when
        // loaded.
        needsGroup = needsGroup || (!move.newBatchNo && !move.loaded.groupNo);
    }
    // Locks are taken in sorted order, so two moves that touch the same batches cannot each hold
    // one and wait for the other.
    newBatches.sort();
    for (const QString& batchNo : std::as_const(newBatches)) {
        JobNumbers::lockBatchNumbers(tx, kind, batchNo);
        if (!isBatchNumberInUse(kind, batchNo))
            return {SampleIdMoveResult::Outcome::BatchNotExisted, batchNo, {}, {}};
    }
    // One new group serves all moves of this call that need one, so they stay together under one
    // "ALL-" label.
    const std::optional<qint64> newGroup =
        needsGroup ? std::optional(JobNumbers::nextBookingGroup(tx, kind)) : std::nullopt;

    // An existing group number is kept. A sample ID of group 7 that leaves its batch shows as
    // "ALL-7" again, while one without a group gets the new number. Comparing with the loaded
    // batch prevents overwriting a move made by someone else in the meantime.
    db::Query update(
        m_db,
        QStringLiteral(
            "UPDATE booking SET batch_no = :new, group_no = coalesce(group_no, :group)"
            " WHERE id = :id AND type = :kind AND status = 'P' AND sample_no = :sample AND coalesce(batch_no, '') = :loaded"));
    update.bind(QStringLiteral(":kind"), kind);
    for (const SampleIdMove& move : std::as_const(changes)) {
        update.bind(QStringLiteral(":new"), move.newBatchNo)
            .bind(QStringLiteral(":group"), move.newBatchNo ? std::nullopt : newGroup)
            .bind(QStringLiteral(":id"), move.loaded.id)
            .bind(QStringLiteral(":sample"), move.loaded.sampleNo)
            .bind(QStringLiteral(":loaded"), orEmpty(move.loaded.batchNo));
        if (update.exec().rowsAffected() == 1)
            result.moved.append(move.loaded.sampleNo);
        else
            result.changedByOthers.append(move.loaded.sampleNo);
    }
    // Commits the successful moves even when others were changed meanwhile; the caller learns of
    // those through changedByOthers.
    tx.commit();
    return result;
}

// Touches only the batch's own row; its sample IDs are marked separately by markSampleIdsUsed(). A
// number that was never booked matches no row, and that is not reported.
void BookingStore::markBatchUsed(const QString& kind, const QString& batchNo)
{
    db::execute(m_db,
                QStringLiteral(
                    "UPDATE booking SET status = 'F' WHERE type = :kind AND batch_no = :batch AND sample_no IS NULL"),
                {{QStringLiteral(":kind"), kind}, {QStringLiteral(":batch"), batchNo}});
}

void BookingStore::markSampleIdsUsed(const QStringList& sampleNos)
{
    const QStringList numbers = sampleNumbersOnly(sampleNos);
    // Nothing is left to mark when the job holds only blanks or "N/A"; this also avoids an IN list
    // without values.
    if (numbers.isEmpty())
        return;
    // One statement for a whole job: its sample IDs stay far below the bound-value limits.
    const db::BoundTextList ids(m_db.dialect(), QStringLiteral("sample"), numbers);
    db::Query update(m_db, QStringLiteral("UPDATE booking SET status = 'F' WHERE sample_no IN ") + ids.placeholders());
    ids.bindTo(update);
    update.exec();
}

// Sets the batch booking and the given sample IDs back to pending in one transaction. Only sample
// IDs booked under this batch number are released, so those booked without a batch or for another
// one keep their status.
void BookingStore::releaseJob(const QString& kind, const QString& batchNo, const QStringList& sampleNos)
{
    db::Transaction tx(m_db);
    const QStringList numbers = sampleNumbersOnly(sampleNos);
    if (!numbers.isEmpty()) {
        db::Query samples(
            m_db, QStringLiteral("UPDATE booking SET status = 'P' WHERE sample_no = :sample AND batch_no = :batch"));
        samples.bind(QStringLiteral(":batch"), batchNo);
        samples.execBatch(rowsOf(numbers));
    }
    db::execute(m_db,
                QStringLiteral(
                    "UPDATE booking SET status = 'P' WHERE type = :kind AND batch_no = :batch AND sample_no IS NULL"),
                {{QStringLiteral(":kind"), kind}, {QStringLiteral(":batch"), batchNo}});
    tx.commit();
}

// Releases by sample number alone, whatever batch the booking names, unlike releaseJob().
void BookingStore::releaseSampleId(const QString& sampleNo)
{
    if (namesNoSample(sampleNo))
        return;
    db::execute(m_db, QStringLiteral("UPDATE booking SET status = 'P' WHERE sample_no = :sample"),
                {{QStringLiteral(":sample"), sampleNo.trimmed()}});
}

// The status is not tested, so a used booking occupies its number just as a pending one does, and
// so does a registered job without a booking.
bool BookingStore::isBatchNumberInUse(const QString& kind, const QString& batchNo)
{
    // view_batch_no, one index probe per table.
    db::Query q(
        m_db, QStringLiteral(
                  "SELECT CASE WHEN EXISTS (SELECT 1 FROM sample_regis WHERE regis_flag = :kind AND batch_no = :batch)"
                  " OR EXISTS (SELECT 1 FROM booking WHERE type = :kind AND batch_no = :batch) THEN 1 ELSE 0 END"));
    q.bind(QStringLiteral(":kind"), kind).bind(QStringLiteral(":batch"), batchNo);
    return q.scalar().value_or(0).toInt() == 1;
}

// A pending sample ID under the number counts as well as the batch booking itself;
// hasPendingSampleIds() tests for sample IDs only.
bool BookingStore::hasPendingBooking(const QString& kind, const QString& batchNo)
{
    db::Query q(m_db, QStringLiteral(
                          "SELECT 1 FROM booking WHERE type = :kind AND batch_no = :batch AND status = 'P' LIMIT 1"));
    q.bind(QStringLiteral(":kind"), kind).bind(QStringLiteral(":batch"), batchNo);
    return q.scalar().has_value();
}

bool BookingStore::hasPendingSampleIds(const QString& kind, const QString& batchNo)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT 1 FROM booking WHERE type = :kind AND batch_no = :batch AND sample_no IS NOT NULL AND status = 'P' LIMIT 1"));
    q.bind(QStringLiteral(":kind"), kind).bind(QStringLiteral(":batch"), batchNo);
    return q.scalar().has_value();
}

// True only for the batch's own booking: pending sample IDs that this user holds under the number
// are not enough.
bool BookingStore::isOwnPendingBatch(const QString& kind, const QString& batchNo, qint64 staffId)
{
    db::Query q(m_db,
                QStringLiteral("SELECT 1 FROM booking WHERE type = :kind AND batch_no = :batch AND sample_no IS NULL"
                               " AND status = 'P' AND staff_id = :staff"));
    q.bind(QStringLiteral(":kind"), kind)
        .bind(QStringLiteral(":batch"), batchNo.trimmed())
        .bind(QStringLiteral(":staff"), staffId);
    return q.scalar().has_value();
}

// A sample ID booked without a batch fits whatever batch is asked for; one booked for a batch fits
// only that batch. Blank and "N/A" entries are never an own booking.
bool BookingStore::isOwnPendingSampleId(const QString& batchNo, const QString& sampleNo, qint64 staffId)
{
    if (namesNoSample(sampleNo))
        return false;
    db::Query q(m_db, QStringLiteral(
                          "SELECT 1 FROM booking WHERE (batch_no = :batch OR batch_no IS NULL) AND sample_no = :sample"
                          " AND status = 'P' AND staff_id = :staff"));
    q.bind(QStringLiteral(":batch"), batchNo.trimmed())
        .bind(QStringLiteral(":sample"), sampleNo.trimmed())
        .bind(QStringLiteral(":staff"), staffId);
    return q.scalar().has_value();
}

} // namespace pelmora::booking
