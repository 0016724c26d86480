/*
 * Derives a job's status and its samples' statuses from the stored leaf lines. Each function reads
 * the distinct leaf statuses, hands them to a shared rule that picks a code or none, and writes
 * the code back. Because the input comes from the database, the lines must be written before
 * either function runs. The job roll-up looks at the job alone, while the sample roll-up follows
 * sample numbers across jobs.
 */
#include "registration/JobStatusRollUp.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/RecentData.h"
#include "workflow/StatusRollUp.h"

#include <QHash>

namespace pelmora::registration {

std::optional<QString> UpdateJobStatus(db::Database& db, qint64 jobId)
{
    db::Transaction transaction(db);
    // The first half takes item lines, the second the items below group lines. Trimming before
    // DISTINCT merges padded values: "P", "P " and "A" come back as two statuses.
    db::Query leaves(db, QStringLiteral("SELECT DISTINCT trim(status) FROM ("
                                        " SELECT sg.status AS status FROM sample_regis_group sg"
                                        "  WHERE sg.sample_regis_id = :job AND sg.item_maintance_id IS NOT NULL"
                                        " UNION ALL"
                                        " SELECT sd.status AS status FROM sample_regis_group sg"
                                        "  JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id"
                                        "  WHERE sg.sample_regis_id = :job"
                                        ") leaf"));
    leaves.bind(QStringLiteral(":job"), jobId).exec();
    QStringList statuses;
    while (leaves.next())
        statuses << leaves.text(0);
    const std::optional<QString> code = workflow::JobCodeFromStatuses(statuses);
    if (code) {
        db::execute(db, QStringLiteral("UPDATE sample_regis SET status = :code WHERE id = :job"),
                    {{QStringLiteral(":code"), *code}, {QStringLiteral(":job"), jobId}});
    }
    transaction.commit();
    return code;
}

// Groups the statuses by sample, then the samples by resulting code, so that updates are issued
// per code rather than per sample. Rows with an empty sample number are left out.
void UpdateSampleStatuses(db::Database& db, qint64 jobId)
{
    db::Transaction transaction(db);
    // Every line of the job's sample numbers counts, in this job or another.
    db::Query leaves(
        db,
        QStringLiteral(
            "SELECT DISTINCT sample_no, trim(status) FROM ("
            " SELECT sg.sample_no AS sample_no, sg.status AS status FROM sample_regis_group sg"
            "  WHERE sg.item_maintance_id IS NOT NULL AND sg.id >= %1"
            "  AND sg.sample_no IN (SELECT sample_no FROM sample_regis_group WHERE sample_regis_id = :job AND sample_no <> '')"
            " UNION ALL"
            " SELECT sg.sample_no, sd.status FROM sample_regis_group sg"
            "  JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id"
            "  WHERE sg.id >= %1"
            "  AND sg.sample_no IN (SELECT sample_no FROM sample_regis_group WHERE sample_regis_id = :job AND sample_no <> '')"
            ") leaf")
            .arg(workflow::RecentLineIdStart()));
    leaves.bind(QStringLiteral(":job"), jobId).exec();
    QHash<QString, QStringList> statusesBySample;
    QStringList order;
    while (leaves.next()) {
        const QString sampleNo = leaves.text(0);
        // QHash has no fixed iteration order, so the list keeps the samples in the order read.
        if (!statusesBySample.contains(sampleNo))
            order << sampleNo;
        statusesBySample[sampleNo] << leaves.text(1);
    }
    // One statement for the samples of each code.
    QStringList codes;
    QHash<QString, QStringList> samplesByCode;
    for (const QString& sampleNo : std::as_const(order)) {
        // A sample for which the rule gives no code keeps its stored status.
        if (const std::optional<QString> code = workflow::SampleCodeFromStatuses(statusesBySample.value(sampleNo))) {
            if (!samplesByCode.contains(*code))
                codes << *code;
            samplesByCode[*code] << sampleNo;
        }
    }
    constexpr qsizetype kSamplesPerStatement = 500;
    for (const QString& code : std::as_const(codes)) {
        const QStringList samples = samplesByCode.value(code);
        // With 1,200 samples of one code this runs three times, for 500, 500 and 200, which limits
        // the values bound in one statement.
        for (qsizetype start = 0; start < samples.size(); start += kSamplesPerStatement) {
            const db::BoundTextList chunk(db.dialect(), QStringLiteral("sample"),
                                          samples.mid(start, kSamplesPerStatement));
            // The code goes to every row with the sample number, including group lines and rows
            // older than the window that was read.
            db::Query update(db,
                             QStringLiteral("UPDATE sample_regis_group SET sample_status = :code WHERE sample_no IN ")
                                 + chunk.placeholders());
            update.bind(QStringLiteral(":code"), code);
            chunk.bindTo(update);
            update.exec();
        }
    }
    transaction.commit();
}

} // namespace pelmora::registration
