/*
 * Deletes a stored sample with its dependent rows, releases its ID and updates the job's status,
 * all in one transaction. A numbered sample can go only while it holds the highest stored number;
 * one without a number skips that test.
 */
#include "registration/SampleRemoval.h"

#include "booking/BookingStore.h"
#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "registration/JobStatusRollUp.h"
#include "workflow/JobLocks.h"

namespace pelmora::registration {

// Comparing as text works for yy-nnnnn because the widths are fixed: "24-00010" sorts after
// "24-00009". Without any numbered line the result is empty.
QString HighestStoredSampleNo(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT max(sample_no) FROM sample_regis_group WHERE sample_no <> ''"));
    const std::optional<QVariant> highest = q.scalar();
    return highest ? highest->toString().trimmed() : QString();
}

bool HasSampleNo(const SampleRecord& sample)
{
    const QString shown = sample.SampleNoShown().trimmed();
    return !shown.isEmpty() && shown != QLatin1String("N/A");
}

SampleRemoval DeleteStoredSample(db::Database& db, qint64 jobId, const SampleRecord& sample)
{
    SampleRemoval outcome;
    const bool numbered = HasSampleNo(sample);
    // The dereference relies on HasSampleNo: a missing number is shown as "N/A" and gives false
    // there.
    const QString sampleNo = numbered ? sample.SampleNo->trimmed() : QString();
    QList<qint64> lineIds;
    for (const workflow::TestLineRecord& line : sample.Lines) {
        if (line.Id)
            lineIds.append(*line.Id);
    }

    db::Transaction tx(db);
    // The job before its lines, as every writer of a job and its lines locks it.
    workflow::LockJobs(db, {jobId});
    // If "24-00012" is the highest, a sample with "24-00011" is refused here, before any row is
    // deleted.
    if (numbered && HighestStoredSampleNo(db) != sampleNo) {
        outcome.result = SampleRemovalResult::NotLastNumber;
        return outcome;
    }
    const db::BoundIdList ids(db.dialect(), QStringLiteral("line"), lineIds);
    // The number also catches lines of this job that are stored under it but absent from the
    // sample in memory.
    const QString lines =
        QStringLiteral("SELECT id FROM sample_regis_group WHERE sample_regis_id = :job AND (id IN %1%2)")
            .arg(ids.placeholders(), numbered ? QStringLiteral(" OR sample_no = :no") : QString());
    const QString members =
        QStringLiteral("SELECT id FROM sample_regis_detail WHERE sample_regis_group_id IN (%1)").arg(lines);
    const auto run = [&](const QString& sql) {
        db::Query q(db, sql);
        q.bind(QStringLiteral(":job"), jobId);
        if (numbered)
            q.bind(QStringLiteral(":no"), sampleNo);
        ids.bindTo(q);
        q.exec();
    };
    // Children go before parents. Each statement finds its rows through sample_regis_group, so
    // that table must be emptied last, and iso_sample must go while the detail rows can still be
    // selected.
    run(QStringLiteral("DELETE FROM iso_sample WHERE sample_regis_detail_id IN (%1) OR sample_regis_group_id IN (%2)")
            .arg(members, lines));
    run(QStringLiteral("DELETE FROM splitsample WHERE sample_regis_group_id IN (%1)").arg(lines));
    run(QStringLiteral("DELETE FROM sample_regis_detail WHERE sample_regis_group_id IN (%1)").arg(lines));
    run(QStringLiteral("DELETE FROM sample_regis_group WHERE id IN (%1)").arg(lines));
    if (numbered)
        booking::BookingStore(db).releaseSampleId(sampleNo);
    // Runs once the sample's rows are gone but before the commit, so the status change and the
    // deletion take effect together.
    outcome.jobStatus = UpdateJobStatus(db, jobId);
    tx.commit();
    return outcome;
}

} // namespace pelmora::registration
