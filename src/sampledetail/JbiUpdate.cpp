/*
 * Moves a job's approved lines to 'F' and brings the statuses above them in line, inside one
 * transaction. The job row is locked first, then the affected samples are listed, the two line
 * tables updated, and the samples and the job rolled up. The sample on screen is judged last, from
 * what its lines hold by then. An early return leaves before the commit.
 */
#include "sampledetail/JbiUpdate.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "sampledetail/JobFinishing.h"
#include "workflow/StatusRollUp.h"

namespace pelmora::sampledetail {

namespace {

// The numbered samples of the job with a line or detail line in 'A', in number order.
QStringList samplesWithApprovedLines(db::Database& db, qint64 jobId)
{
    // DISTINCT names a sample once however many of its lines are approved. The EXISTS part also
    // finds a sample whose group line has another status while a detail line under it is in 'A'.
    db::Query q(
        db,
        QStringLiteral(
            "SELECT DISTINCT sg.sample_no FROM sample_regis_group sg"
            " WHERE sg.sample_regis_id = :job AND sg.sample_no <> ''"
            "   AND (sg.status = 'A' OR EXISTS (SELECT 1 FROM sample_regis_detail sd WHERE sd.sample_regis_group_id = sg.id AND sd.status = 'A'))"
            " ORDER BY sg.sample_no"));
    q.bind(QStringLiteral(":job"), jobId).exec();
    QStringList samples;
    while (q.next())
        samples << q.text(0);
    return samples;
}

// Whether the sample's live leaf lines in the window are all 'F' now, and which statuses other
// than 'F' they still have.
void describeSample(db::Database& db, const QString& sampleNo, qint64 jobId, JbiUpdateOutcome& outcome)
{
    // Cancelled leaves are dropped first: 'F', 'C' and 'F' leave nothing open, so the sample is
    // finished, while 'F' and 'E' leave 'E' open. With only cancelled leaves the list is empty and
    // the sample does not count as finished.
    QStringList live = workflow::LeafStatusesOfSample(db, sampleNo, jobId);
    live.removeAll(QStringLiteral("C"));
    live.removeAll(QStringLiteral("CA"));
    live.sort();
    outcome.sampleOpenStatuses = live;
    outcome.sampleOpenStatuses.removeAll(QStringLiteral("F"));
    outcome.sampleFinished = !live.isEmpty() && outcome.sampleOpenStatuses.isEmpty();
}

JbiUpdateOutcome outcomeOf(JbiUpdateOutcome::Result result)
{
    JbiUpdateOutcome outcome;
    outcome.result = result;
    return outcome;
}

} // namespace

JbiUpdateOutcome JbiUpdate::finishApprovedLines(qint64 jobId, const QString& shownSampleNo)
{
    using Result = JbiUpdateOutcome::Result;
    if (!m_user.may(SampleDetailAction::StatusUpdate))
        return outcomeOf(Result::NotAllowed);

    db::Transaction transaction(m_db);
    if (!LockJobForFinishing(m_db, jobId))
        return outcomeOf(Result::Gone);
    JbiUpdateOutcome outcome;
    // Must run before the updates, because it finds the samples by the 'A' that they replace.
    outcome.samples = samplesWithApprovedLines(m_db, jobId);
    const std::initializer_list<std::pair<QString, QVariant>> job{{QStringLiteral(":job"), jobId}};
    outcome.lines = db::execute(
        m_db,
        QStringLiteral("UPDATE sample_regis_detail SET status = 'F' WHERE status = 'A' AND sample_regis_group_id IN"
                       " (SELECT sg.id FROM sample_regis_group sg WHERE sg.sample_regis_id = :job)"),
        job);
    outcome.lines += db::execute(
        m_db,
        QStringLiteral("UPDATE sample_regis_group SET status = 'F' WHERE sample_regis_id = :job AND status = 'A'"),
        job);
    // The test is on the row count and not on the samples, since a line without a sample number is
    // updated and counted but puts no sample in the list.
    if (outcome.lines == 0)
        return outcomeOf(Result::NothingApproved);

    for (const QString& sampleNo : std::as_const(outcome.samples))
        workflow::RollUpSampleStatus(m_db, sampleNo, jobId);
    outcome.jobStatus = workflow::RollUpBatchStatus(m_db, jobId);
    describeSample(m_db, shownSampleNo, jobId, outcome);
    transaction.commit();
    outcome.result = Result::Finished;
    return outcome;
}

} // namespace pelmora::sampledetail
