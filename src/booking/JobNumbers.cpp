#include "booking/JobNumbers.h"

#include "db/DbError.h"
#include "db/FiscalYear.h"
#include "db/Transaction.h"

namespace pelmora::booking {

const db::NumberSeries& JobNumbers::batchNumbers()
{
    // view_batch_no, read as one index probe per table.
    static const db::NumberSeries series(QStringLiteral("batch number"), 5, QStringLiteral(
        "SELECT max(highest) FROM ("
        " SELECT (SELECT batch_no FROM sample_regis WHERE regis_flag = :kind AND batch_no >= :low AND batch_no <= :high"
        "         ORDER BY batch_no DESC LIMIT 1) AS highest"
        " UNION ALL"
        " SELECT (SELECT batch_no FROM booking WHERE type = :kind AND batch_no >= :low AND batch_no <= :high"
        "         ORDER BY batch_no DESC LIMIT 1)"
        ") taken"));
    return series;
}

const db::NumberSeries& JobNumbers::sampleIds()
{
    // view_sample_no, read as one index probe per table.
    static const db::NumberSeries series(QStringLiteral("sample ID"), 5, QStringLiteral(
        "SELECT max(highest) FROM ("
        " SELECT (SELECT sample_no FROM sample_regis_group WHERE sample_no >= :low AND sample_no <= :high"
        "         ORDER BY sample_no DESC LIMIT 1) AS highest"
        " UNION ALL"
        " SELECT (SELECT sample_no FROM booking WHERE sample_no >= :low AND sample_no <= :high"
        "         ORDER BY sample_no DESC LIMIT 1)"
        ") taken"));
    return series;
}

const db::NumberSeries& JobNumbers::bookingGroups()
{
    static const db::NumberSeries series(QStringLiteral("booking group"), 0, QStringLiteral(
        "SELECT group_no FROM booking WHERE type = :kind AND group_no IS NOT NULL ORDER BY group_no DESC LIMIT 1"));
    return series;
}

void JobNumbers::checkKind(const QString& kind, const QString& operation)
{
    if (kind != QLatin1String("L") && kind != QLatin1String("I"))
        throw db::DbError(operation, QStringLiteral("the job kind '%1' is neither L nor I").arg(kind));
}

QStringList JobNumbers::nextBatchNumbers(db::Transaction& writing, const QString& kind, const QDate& date, int count)
{
    checkKind(kind, QStringLiteral("hand out a batch number"));
    const QString yy = db::fiscalYearPart(date, batchNumbers().name());
    return batchNumbers()
        .allocate(writing, {.key = kind + QLatin1Char(' ') + yy, .prefix = yy + QLatin1Char('/'), .values = {{QStringLiteral(":kind"), kind}}}, count)
        .texts();
}

QStringList JobNumbers::nextSampleIds(db::Transaction& writing, const QDate& date, int count)
{
    const QString yy = db::fiscalYearPart(date, sampleIds().name());
    return sampleIds().allocate(writing, {.key = yy, .prefix = yy + QLatin1Char('-'), .values = {}}, count).texts();
}

qint64 JobNumbers::nextBookingGroup(db::Transaction& writing, const QString& kind)
{
    checkKind(kind, QStringLiteral("hand out a booking group"));
    return bookingGroups().allocate(writing, {.key = kind, .prefix = {}, .values = {{QStringLiteral(":kind"), kind}}}, 1).first;
}

} // namespace pelmora::booking
