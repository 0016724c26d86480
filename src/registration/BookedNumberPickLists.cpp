/*
 * Builds and executes the SQL behind the batch-number and sample-ID pick lists. The typed pattern
 * becomes a bound condition in SqlConditions, whose text is appended to the fixed SQL, so the same
 * object must also bind its value to the query before exec.
 */
#include "registration/BookedNumberPickLists.h"

#include "db/FiscalYear.h"
#include "db/SqlConditions.h"

namespace pelmora::registration {

QString currentYearPattern(const QDate& serverToday)
{
    return QString::number(db::fiscalYearCode(serverToday)) + QLatin1Char('%');
}

db::Query listBatchNumbers(db::Database& db, const QString& kind, bool receiptMode, qint64 staffId,
                           const QString& pattern)
{
    db::SqlConditions where(db);
    where.add(QStringLiteral("batch_no"), db::Compare::Like, pattern);
    // Both sources end inside their WHERE clause, because where.andText() continues it.
    const QString source =
        receiptMode
            ? QStringLiteral("SELECT batch_no FROM booking WHERE type = :kind AND staff_id = :staff AND status = 'P'"
                             " AND sample_no IS NULL AND batch_no IS NOT NULL")
            : QStringLiteral("SELECT batch_no FROM view_batch_no WHERE regis_flag = :kind AND batch_no IS NOT NULL");
    db::Query q(db, source + where.andText() + QStringLiteral(" ORDER BY batch_no DESC"));
    q.bind(QStringLiteral(":kind"), kind);
    // The name :staff occurs only in the receipt-mode SQL, so it is bound only there.
    if (receiptMode)
        q.bind(QStringLiteral(":staff"), staffId);
    where.bindTo(q);
    q.exec();
    return q;
}

db::Query listBookedSampleIds(db::Database& db, const QString& batchNo, qint64 staffId, const QString& pattern)
{
    db::SqlConditions where(db);
    where.add(QStringLiteral("sample_no"), db::Compare::Like, pattern);
    // The pattern stands before UNION ALL and so narrows the first half alone. Sorting by part
    // first keeps the batch's own rows above the "ALL-" rows, even when one of those has a lower
    // sample_no.
    db::Query q(
        db, QStringLiteral("SELECT batch_no || '#' || sample_no AS pick_text, sample_no, 1 AS part FROM booking"
                           " WHERE batch_no = :batch AND status = 'P' AND sample_no IS NOT NULL AND staff_id = :staff")
                + where.andText()
                + QStringLiteral(
                    " UNION ALL"
                    " SELECT 'ALL-' || cast(group_no AS varchar(20)) || '#' || sample_no, sample_no, 2 FROM booking"
                    " WHERE batch_no IS NULL AND status = 'P' AND sample_no IS NOT NULL AND staff_id = :staff"
                    " ORDER BY part, sample_no"));
    q.bind(QStringLiteral(":batch"), batchNo.trimmed()).bind(QStringLiteral(":staff"), staffId);
    where.bindTo(q);
    q.exec();
    return q;
}

} // namespace pelmora::registration
