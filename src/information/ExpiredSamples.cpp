#include "information/ExpiredSamples.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/RecentData.h"

#include <QRegularExpression>

namespace pelmora::information {

std::optional<qint64> ParseExpiryDays(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toLongLong();
}

db::Query SearchExpiredSamples(db::Database& db, const ExpiredSampleFilter& filter)
{
    const QDateTime latestPrint = db.serverNow().addDays(-filter.days);
    QString sql = QStringLiteral(
        "SELECT e.receive_date AS receive_date, e.Batch_no AS batch_no, e.sample_no AS sample_no,"
        " e.sample_description AS sample_description, e.customer_reference AS customer_reference, e.customer AS customer,"
        " e.id AS id, e.lst_Chemist AS lst_chemist, e.MAX_PRINT AS report_date"
        " FROM view_sample_expire e WHERE e.MAX_PRINT <= :latest");
    if (!filter.sampleNo.isEmpty())
        sql += QStringLiteral(" AND e.sample_no = :sample");
    else if (!filter.batchNo.trimmed().isEmpty())
        sql += QStringLiteral(" AND e.Batch_no = :batch");
    sql += QStringLiteral(" ORDER BY e.MAX_PRINT, e.id, e.sample_no");
    db::Query q(db, sql);
    q.bind(QStringLiteral(":latest"), latestPrint);
    if (!filter.sampleNo.isEmpty())
        q.bind(QStringLiteral(":sample"), filter.sampleNo);
    else if (!filter.batchNo.trimmed().isEmpty())
        q.bind(QStringLiteral(":batch"), filter.batchNo);
    q.exec();
    return q;
}

namespace {

void expireSample(db::Database& db, const ExpiringSample& sample)
{
    db::Transaction transaction(db);
    const QString now = db.dialect().nowExpression();
    db::execute(db, QStringLiteral(
        "UPDATE sample_regis_detail SET status = 'E'"
        " WHERE status NOT IN ('C', 'CA') AND sample_regis_group_id IN"
        " (SELECT g.id FROM sample_regis_group g WHERE g.sample_regis_id = :job AND g.sample_no = :sample)"),
        {{QStringLiteral(":job"), sample.jobId}, {QStringLiteral(":sample"), sample.sampleNo}});
    db::execute(db, QStringLiteral(
        "UPDATE sample_regis_group SET status = CASE WHEN status IN ('C', 'CA') THEN status ELSE 'E' END,"
        " sample_status = 'E', expire_date = %1 WHERE sample_regis_id = :job AND sample_no = :sample").arg(now),
        {{QStringLiteral(":job"), sample.jobId}, {QStringLiteral(":sample"), sample.sampleNo}});
    ExpireJobIfAllExpired(db, sample.jobId);
    transaction.commit();
}

} // namespace

ExpiryOutcome ExpireSamples(db::Database& db, const QList<ExpiringSample>& samples)
{
    ExpiryOutcome outcome;
    for (const ExpiringSample& sample : samples) {
        if (sample.sampleNo.isEmpty())
            continue;
        try {
            expireSample(db, sample);
            outcome.expired << sample;
        } catch (const db::DbError&) {
            outcome.failed << sample.sampleNo;
        }
    }
    return outcome;
}

bool ExpireJobIfAllExpired(db::Database& db, qint64 jobId)
{
    db::Query counts(db, QStringLiteral(
        "SELECT count(*), coalesce(sum(CASE WHEN l.status = 'E' THEN 1 ELSE 0 END), 0) FROM ("
        " SELECT g.status AS status FROM sample_regis_group g"
        "  WHERE g.sample_regis_id = :job AND g.order_no <> 0 AND g.status NOT IN ('C', 'CA') AND g.id >= %1"
        " UNION ALL"
        " SELECT d.status FROM sample_regis_detail d JOIN sample_regis_group g ON g.id = d.sample_regis_group_id"
        "  WHERE g.sample_regis_id = :job AND d.status NOT IN ('C', 'CA') AND g.id >= %1) l").arg(workflow::RecentLineIdStart()));
    counts.bind(QStringLiteral(":job"), jobId).exec();
    counts.next();
    const qint64 total = counts.int64(0);
    const qint64 expired = counts.int64(1);
    if (total == 0 || expired != total)
        return false;
    db::Transaction transaction(db);
    const qint64 changed = db::execute(db, QStringLiteral(
        "UPDATE sample_regis SET status = 'E', expire_date = %1 WHERE id = :job").arg(db.dialect().nowExpression()),
        {{QStringLiteral(":job"), jobId}});
    transaction.commit();
    return changed > 0;
}

} // namespace pelmora::information
