/*
 * Counts the logged prints of a sample and logs new ones, finishing the sample's lines along the
 * way. A logged print locks the job, moves the lines, checks for open work, and only then writes
 * the log row, the milestone and the rolled-up statuses. The commit comes last, so a refusal after
 * the moves leaves them unwritten. The preview check applies the same right and work tests without
 * a lock or a write.
 */
#include "sampledetail/PrintLog.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "sampledetail/JobFinishing.h"
#include "sampledetail/SamplePrintability.h"
#include "workflow/MilestoneStamps.h"
#include "workflow/StatusRollUp.h"

namespace pelmora::sampledetail {

namespace {

// The lines of the sample that a logged print finishes; cancelled lines and lines in work keep
// their status.
void finishLinesOfSample(db::Database& db, qint64 jobId, const QString& sampleNo)
{
    const std::initializer_list<std::pair<QString, QVariant>> values{{QStringLiteral(":job"), jobId},
                                                                     {QStringLiteral(":sample"), sampleNo}};
    // The subquery picks parents by job and sample and not by status, so a detail line is finished
    // whatever its group line holds, and the order of the two updates does not matter.
    db::execute(
        db,
        QStringLiteral(
            "UPDATE sample_regis_detail SET status = 'F' WHERE status IN ('A', 'FA', 'E') AND sample_regis_group_id IN"
            " (SELECT sg.id FROM sample_regis_group sg WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample)"),
        values);
    db::execute(db,
                QStringLiteral("UPDATE sample_regis_group SET status = 'F'"
                               " WHERE sample_regis_id = :job AND sample_no = :sample AND status IN ('A', 'FA', 'E')"),
                values);
}

} // namespace

PrintCounts PrintLog::counts(qint64 jobId, const QString& sampleNo) const
{
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT print_type, count(*) FROM sample_print_cer"
            " WHERE sample_no = :sample AND sample_regis_id = :job AND print_type BETWEEN 1 AND 4 GROUP BY print_type"));
    q.bind(QStringLiteral(":sample"), sampleNo).bind(QStringLiteral(":job"), jobId).exec();
    PrintCounts counts;
    // Print type 3 goes to index 2. The range in the query keeps the index within the four places;
    // type 5 would fall past the end. A kind without prints has no row and keeps its 0.
    while (q.next())
        counts.byKind[q.int64(0) - 1] = q.int64(1);
    return counts;
}

bool PrintLog::mayLog(int printType) const
{
    // The assertion is active in debug builds only, so callers must keep to types 1 to 5
    // themselves.
    Q_ASSERT(printType >= 1 && printType <= kFinishWithoutCertificate);
    return m_user.may(printType == kFinishWithoutCertificate ? SampleDetailAction::StatusUpdate
                                                             : SampleDetailAction::FinalPrint);
}

// The answer holds only for the moment of reading, as no lock is taken: a line may go back into
// work before the print is logged.
std::optional<FinishResult> PrintLog::refusal(int printType, qint64 jobId, const QString& sampleNo) const
{
    if (!mayLog(printType))
        return FinishResult::NotAllowed;
    // Lines in 'A', 'FA' and 'E' are what the log finishes: they count as done here too.
    const std::optional<Printability> printability = SamplePrintability(m_db).of(jobId, sampleNo);
    if (!printability)
        return FinishResult::Gone;
    if (printability->workOpen())
        return FinishResult::WorkOpen;
    return std::nullopt;
}

FinishResult PrintLog::logCertificatePrint(int printType, qint64 jobId, const QString& sampleNo)
{
    if (!mayLog(printType))
        return FinishResult::NotAllowed;
    // An empty number would otherwise match, and finish, the lines of the job that have no sample
    // number.
    if (sampleNo.isEmpty())
        return FinishResult::Gone;

    db::Transaction transaction(m_db);
    if (!LockJobForFinishing(m_db, jobId))
        return FinishResult::Gone;
    finishLinesOfSample(m_db, jobId, sampleNo);
    // Read after the moves: a line that another user took back into work meanwhile shows here.
    const std::optional<Printability> printability = SamplePrintability(m_db).of(jobId, sampleNo);
    if (!printability)
        return FinishResult::Gone;
    if (printability->workOpen())
        return FinishResult::WorkOpen;

    // The time is an SQL expression of the database in use, so it is put into the statement text,
    // while the values are bound.
    db::execute(
        m_db,
        QStringLiteral("INSERT INTO sample_print_cer (sample_regis_id, sample_no, print_type, print_date, print_by)"
                       " VALUES (:job, :sample, :type, %1, :staff)")
            .arg(m_db.dialect().nowExpression()),
        {{QStringLiteral(":job"), jobId},
         {QStringLiteral(":sample"), sampleNo},
         {QStringLiteral(":type"), printType},
         {QStringLiteral(":staff"), m_user.staffId}});
    workflow::StampDateEntry(m_db, sampleNo, workflow::Milestone::Print);
    workflow::RollUpSampleStatus(m_db, sampleNo, jobId);
    // The result is ignored on purpose of the rule above: a job kept open by another sample's
    // lines does not make this print any less finished.
    FinishJobIfAllLinesFinished(m_db, jobId);
    transaction.commit();
    return FinishResult::Finished;
}

} // namespace pelmora::sampledetail
