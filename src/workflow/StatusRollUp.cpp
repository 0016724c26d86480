/*
 * Reads the statuses of leaf lines, reduces them to one code and writes that code to the sample's
 * lines or to the job. SampleCodeFromStatuses takes the first code of a priority list that any
 * line has, while batchCodeFromCounts needs every counted line to fall inside a set of codes. The
 * line statuses themselves are only read, so a caller has to write them before it rolls up.
 * Samples come before jobs in no fixed order, since neither roll-up reads what the other stores.
 */
#include "workflow/StatusRollUp.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/RecentData.h"
#include "workflow/StatusCodes.h"

#include <QHash>
#include <vector>

namespace pelmora::workflow {

namespace {

// The sets are tried in this order and the first whose counts add up to the total wins. With two
// "F" and one "C" the total is 3: "E", "CA" and "C" alone fall short, "F" plus "C" makes 3, and
// the result is "F". The total must be above 0, or the first test would hold with nothing counted.
QString batchCodeFromCounts(const QHash<QString, qint64>& counts, qint64 total)
{
    const auto all = [&](std::initializer_list<const char*> codes) {
        qint64 sum = 0;
        for (const char* code : codes)
            sum += counts.value(QString::fromLatin1(code));
        return sum == total;
    };
    if (all({"E"}))
        return QStringLiteral("E");
    if (all({"CA"}))
        return QStringLiteral("CA");
    if (all({"C"}))
        return QStringLiteral("C");
    if (all({"F", "C"}))
        return QStringLiteral("F");
    if (all({"FA", "F", "C"}))
        return QStringLiteral("FA");
    if (all({"A", "FA", "F", "C"}))
        return QStringLiteral("A");
    if (all({"P", "RE", "RR", "RM", "RJ", "AR", "CR", "CM", "NA", "R", "A", "FA", "F", "C"}))
        return QStringLiteral("P");
    // Reached when a line is "SE", null or in no set, and also when "E" or "CA" stands beside
    // other codes: one "E" and four "F" give "SE".
    return QStringLiteral("SE");
}

// Empty when the job has no row.
QString storedJobStatus(db::Database& db, qint64 jobId)
{
    db::Query q(db, QStringLiteral("SELECT status FROM sample_regis WHERE id = :job"));
    q.bind(QStringLiteral(":job"), jobId);
    const std::optional<QVariant> status = q.scalar();
    return status ? status->toString().trimmed() : QString();
}

} // namespace

// Detail lines have no job or window test of their own: both tests look at the group line they
// hang on.
QStringList LeafStatusesOfSample(db::Database& db, const QString& sampleNo, std::optional<qint64> jobId)
{
    const QString ofJob = jobId ? QStringLiteral(" AND sg.sample_regis_id = :job") : QString();
    db::Query q(db,
                QStringLiteral("SELECT DISTINCT trim(status) FROM ("
                               " SELECT sg.status AS status FROM sample_regis_group sg"
                               "  WHERE sg.sample_no = :sample AND sg.item_maintance_id IS NOT NULL AND sg.id >= %1%2"
                               " UNION ALL"
                               " SELECT sd.status AS status FROM sample_regis_group sg"
                               "  JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id"
                               "  WHERE sg.sample_no = :sample AND sg.id >= %1%2"
                               ") leaf")
                    .arg(RecentLineIdStart(), ofJob));
    q.bind(QStringLiteral(":sample"), sampleNo);
    // The placeholder is in the text only when a job id was given, so it is bound under the same
    // condition.
    if (jobId)
        q.bind(QStringLiteral(":job"), *jobId);
    q.exec();
    QStringList statuses;
    while (q.next())
        statuses << q.text(0);
    return statuses;
}

std::optional<QString> SampleCodeFromStatuses(const QStringList& statuses)
{
    struct Probe {
        std::vector<const char*> lineCodes;
        const char* sampleCode;
    };
    // The order of this table decides, not the order of the statuses. "F" with "RE" gives "P",
    // because the second probe matches before "F" is tried; "A" with "FA" gives "A". "CR", "CM"
    // and "NA" are in no probe, so beside "F" they change nothing.
    static const Probe kProbes[] = {
        {{"SE"}, "SE"}, {{"AR", "P", "R", "RE", "RJ", "RM", "RR"}, "P"},
        {{"A"}, "A"},   {{"FA"}, "FA"},
        {{"F"}, "F"},   {{"CA"}, "CA"},
        {{"C"}, "C"},   {{"E"}, "E"},
    };
    for (const Probe& probe : kProbes) {
        for (const char* code : probe.lineCodes) {
            if (statuses.contains(QLatin1String(code)))
                return QString::fromLatin1(probe.sampleCode);
        }
    }
    return std::nullopt;
}

std::optional<QString> JobCodeFromStatuses(const QStringList& statuses)
{
    const std::optional<QString> code = SampleCodeFromStatuses(statuses);
    // "E" is the last probe, so it comes out only when no other listed code is present; "E" with
    // "F" still gives "F".
    if (code == workflow::status::Expired)
        return std::nullopt;
    return code;
}

void RollUpSampleStatus(db::Database& db, const QString& sampleNo, std::optional<qint64> jobId)
{
    if (sampleNo.isEmpty())
        return;
    db::Transaction transaction(db);
    const std::optional<QString> code = SampleCodeFromStatuses(LeafStatusesOfSample(db, sampleNo, jobId));
    // Nothing has been written yet, so leaving without a commit loses nothing and the stored code
    // stays.
    if (!code)
        return;
    db::Query update(db, QStringLiteral("UPDATE sample_regis_group SET sample_status = :code WHERE sample_no = :sample")
                             + (jobId ? QStringLiteral(" AND sample_regis_id = :job") : QString()));
    update.bind(QStringLiteral(":code"), *code).bind(QStringLiteral(":sample"), sampleNo);
    if (jobId)
        update.bind(QStringLiteral(":job"), *jobId);
    update.exec();
    transaction.commit();
}

void RollUpSampleStatusesOfJob(db::Database& db, qint64 jobId)
{
    db::Transaction transaction(db);
    db::Query q(db,
                QStringLiteral("SELECT DISTINCT sample_no, trim(status) FROM ("
                               " SELECT sg.sample_no AS sample_no, sg.status AS status FROM sample_regis_group sg"
                               "  WHERE sg.sample_regis_id = :job AND sg.item_maintance_id IS NOT NULL AND sg.id >= %1"
                               " UNION ALL"
                               " SELECT sg.sample_no AS sample_no, sd.status AS status FROM sample_regis_group sg"
                               "  JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id"
                               "  WHERE sg.sample_regis_id = :job AND sg.id >= %1"
                               ") leaf WHERE sample_no <> ''")
                    .arg(RecentLineIdStart()));
    q.bind(QStringLiteral(":job"), jobId).exec();
    // Collects the statuses under their sample: rows (S1, "F") and (S1, "C") become one entry,
    // which gives "F".
    QHash<QString, QStringList> statuses;
    while (q.next())
        statuses[q.text(0)] << q.text(1);

    db::Query update(
        db,
        QStringLiteral(
            "UPDATE sample_regis_group SET sample_status = :code WHERE sample_no = :sample AND sample_regis_id = :job"));
    // The reading loop has ended before the first write. All three values are bound again on each
    // pass, and a sample whose statuses decide no code is passed over and keeps its stored one.
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
        if (const std::optional<QString> code = SampleCodeFromStatuses(it.value()))
            update.bind(QStringLiteral(":code"), *code)
                .bind(QStringLiteral(":sample"), it.key())
                .bind(QStringLiteral(":job"), jobId)
                .exec();
    }
    transaction.commit();
}

QString RollUpBatchStatus(db::Database& db, std::optional<qint64> jobId)
{
    if (!jobId)
        return QStringLiteral("SE");
    db::Transaction transaction(db);
    // Counts lines instead of listing distinct statuses, because the sets are checked against the
    // number of lines. Trimming inside the subquery puts padded and unpadded forms of a code in
    // one group.
    db::Query q(db, QStringLiteral("SELECT status, count(*) FROM ("
                                   " SELECT trim(sg.status) AS status FROM sample_regis_group sg"
                                   "  WHERE sg.sample_regis_id = :job AND sg.order_no <> 0 AND sg.id >= %1"
                                   " UNION ALL"
                                   " SELECT trim(sd.status) AS status FROM sample_regis_group sg"
                                   "  JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id"
                                   "  WHERE sg.sample_regis_id = :job AND sg.id >= %1"
                                   ") leaf GROUP BY status")
                        .arg(RecentLineIdStart()));
    q.bind(QStringLiteral(":job"), *jobId).exec();
    QHash<QString, qint64> counts;
    qint64 total = 0;
    while (q.next()) {
        const qint64 count = q.int64(1);
        // Null statuses have no code to be counted under but still add to the total, so no set can
        // reach it and the job becomes "SE".
        if (!q.isNull(0))
            counts.insert(q.text(0), count);
        total += count;
    }
    if (total == 0)
        return storedJobStatus(db, *jobId);

    const QString code = batchCodeFromCounts(counts, total);
    db::execute(db, QStringLiteral("UPDATE sample_regis SET status = :code WHERE id = :job"),
                {{QStringLiteral(":code"), code}, {QStringLiteral(":job"), *jobId}});
    transaction.commit();
    return code;
}

} // namespace pelmora::workflow
