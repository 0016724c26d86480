#include "booking/BookingStore.h"

#include "booking/JobNumbers.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::booking {

namespace {

// A sample number that names no sample: such a statement must match nothing.
bool namesNoSample(const QString& sampleNo)
{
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

QList<db::Query::Values> rowsOf(const QStringList& sampleNos)
{
    QList<db::Query::Values> rows;
    for (const QString& sampleNo : sampleNos)
        rows.append({{QStringLiteral(":sample"), sampleNo}});
    return rows;
}

} // namespace

BookingStore::BookingStore(db::Database& db) : m_db(db) {}

Reservation BookingStore::reserve(const std::function<Reservation(db::Transaction&)>& book)
{
    try {
        db::Transaction tx(m_db);
        Reservation reservation = book(tx);
        tx.commit();
        return reservation;
    } catch (const db::DbError& error) {
        if (!error.isUniqueViolation())
            throw;
        return {ReservationOutcome::AlreadyExisted, {}, std::nullopt};
    }
}

void BookingStore::insertRows(const QString& kind, qint64 staffId, std::optional<qint64> groupNo, const QList<NewRow>& rows)
{
    db::Query insert(m_db, QStringLiteral(
        "INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status, group_no)"
        " VALUES (%1, :staff, :batch, :sample, :kind, 'P', :group)").arg(m_db.dialect().nowExpression()));
    insert.bind(QStringLiteral(":staff"), staffId).bind(QStringLiteral(":kind"), kind).bind(QStringLiteral(":group"), groupNo);
    QList<db::Query::Values> values;
    values.reserve(rows.size());
    for (const NewRow& row : rows) {
        values.append({{QStringLiteral(":batch"), row.batchNo ? QVariant(*row.batchNo) : QVariant()},
                       {QStringLiteral(":sample"), row.sampleNo ? QVariant(*row.sampleNo) : QVariant()}});
    }
    insert.execBatch(values);
}

Reservation BookingStore::reserveBatchNumbers(const QString& kind, const QDate& bookingDate, int count, qint64 staffId)
{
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
    return reserve([&](db::Transaction&) {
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
        if (count > 0 && !batchNo)
            reservation.groupNo = JobNumbers::nextBookingGroup(tx, kind);
        reservation.numbers = JobNumbers::nextSampleIds(tx, bookingDate, count);
        QList<NewRow> rows;
        for (const QString& sampleNo : std::as_const(reservation.numbers))
            rows.append({batchNo, sampleNo});
        insertRows(kind, staffId, reservation.groupNo, rows);
        return reservation;
    });
}

bool BookingStore::withdrawBatchNumber(const QString& kind, const QString& batchNo)
{
    return db::execute(m_db, QStringLiteral("DELETE FROM booking WHERE type = :kind AND batch_no = :batch AND sample_no IS NULL"),
                       {{QStringLiteral(":kind"), kind}, {QStringLiteral(":batch"), batchNo}}) > 0;
}

bool BookingStore::withdrawSampleId(const QString& sampleNo)
{
    if (namesNoSample(sampleNo))
        return false;
    return db::execute(m_db, QStringLiteral("DELETE FROM booking WHERE sample_no = :sample"),
                       {{QStringLiteral(":sample"), sampleNo.trimmed()}}) > 0;
}

void BookingStore::markBatchUsed(const QString& kind, const QString& batchNo)
{
    db::execute(m_db, QStringLiteral("UPDATE booking SET status = 'F' WHERE type = :kind AND batch_no = :batch AND sample_no IS NULL"),
                {{QStringLiteral(":kind"), kind}, {QStringLiteral(":batch"), batchNo}});
}

void BookingStore::markSampleIdsUsed(const QStringList& sampleNos)
{
    const QStringList numbers = sampleNumbersOnly(sampleNos);
    if (numbers.isEmpty())
        return;
    db::Query update(m_db, QStringLiteral("UPDATE booking SET status = 'F' WHERE sample_no = :sample"));
    update.execBatch(rowsOf(numbers));
}

void BookingStore::releaseJob(const QString& kind, const QString& batchNo, const QStringList& sampleNos)
{
    db::Transaction tx(m_db);
    const QStringList numbers = sampleNumbersOnly(sampleNos);
    if (!numbers.isEmpty()) {
        db::Query samples(m_db, QStringLiteral("UPDATE booking SET status = 'P' WHERE sample_no = :sample AND batch_no = :batch"));
        samples.bind(QStringLiteral(":batch"), batchNo);
        samples.execBatch(rowsOf(numbers));
    }
    db::execute(m_db, QStringLiteral("UPDATE booking SET status = 'P' WHERE type = :kind AND batch_no = :batch AND sample_no IS NULL"),
                {{QStringLiteral(":kind"), kind}, {QStringLiteral(":batch"), batchNo}});
    tx.commit();
}

void BookingStore::releaseSampleId(const QString& sampleNo)
{
    if (namesNoSample(sampleNo))
        return;
    db::execute(m_db, QStringLiteral("UPDATE booking SET status = 'P' WHERE sample_no = :sample"),
                {{QStringLiteral(":sample"), sampleNo.trimmed()}});
}

bool BookingStore::isOwnPendingBatch(const QString& kind, const QString& batchNo, qint64 staffId)
{
    db::Query q(m_db, QStringLiteral(
        "SELECT 1 FROM booking WHERE type = :kind AND batch_no = :batch AND sample_no IS NULL"
        " AND status = 'P' AND staff_id = :staff"));
    q.bind(QStringLiteral(":kind"), kind).bind(QStringLiteral(":batch"), batchNo.trimmed()).bind(QStringLiteral(":staff"), staffId);
    return q.scalar().has_value();
}

bool BookingStore::isOwnPendingSampleId(const QString& batchNo, const QString& sampleNo, qint64 staffId)
{
    if (namesNoSample(sampleNo))
        return false;
    db::Query q(m_db, QStringLiteral(
        "SELECT 1 FROM booking WHERE (batch_no = :batch OR batch_no IS NULL) AND sample_no = :sample"
        " AND status = 'P' AND staff_id = :staff"));
    q.bind(QStringLiteral(":batch"), batchNo.trimmed()).bind(QStringLiteral(":sample"), sampleNo.trimmed()).bind(QStringLiteral(":staff"), staffId);
    return q.scalar().has_value();
}

} // namespace pelmora::booking
