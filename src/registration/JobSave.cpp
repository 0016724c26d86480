/*
 * Stores a job in one transaction: it settles the batch number and header, then writes the lines,
 * then derives the statuses from what was stored. The header comes first because the lines need
 * the job's Id, and the statuses last because they are read back from the written lines. Expected
 * refusals travel as result codes, while other database errors leave as exceptions; neither path
 * reaches the commit. A separate read-only check tells whether the user must be asked about the
 * ISO scope.
 */
#include "registration/JobSave.h"

#include "booking/BookingStore.h"
#include "booking/JobNumbers.h"
#include "common/DateTexts.h"
#include "common/StoredFlags.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "registration/JobHeaderRows.h"
#include "registration/JobLineWriter.h"
#include "registration/JobSaveChecks.h"
#include "registration/JobStatusRollUp.h"
#include "registration/JobStore.h"
#include "workflow/IsoLinks.h"

namespace pelmora::registration {

namespace {

bool exists(db::Database& db, const QString& condition, const db::Query::Values& values)
{
    db::Query q(db, QStringLiteral("SELECT CASE WHEN EXISTS (%1) THEN 1 ELSE 0 END").arg(condition));
    for (const auto& [placeholder, value] : values)
        q.bind(placeholder, value);
    return q.scalar().value_or(QVariant(0)).toInt() == 1;
}

// A job of either kind has the number.
bool isRegistered(db::Database& db, const QString& batchNo)
{
    return exists(db, QStringLiteral("SELECT 1 FROM sample_regis WHERE batch_no = :batch"),
                  {{QStringLiteral(":batch"), batchNo}});
}

// Decides the batch number of a new job and inserts its header; a refusal comes back as the result.
JobSaveResult insertNewJob(db::Transaction& writing, JobHeader& header, qint64 staffId)
{
    db::Database& db = writing.database();
    const bool jbl = header.RegisFlag == common::regisFlag::Jbl;
    if (!jbl && JbiBatchExists(db, header.BatchNo))
        return JobSaveResult::BatchExists;
    // An empty box draws a number within this same transaction, so the branch below, which demands
    // the user's own pending booking, applies to typed numbers only.
    if (jbl && header.BatchNo.isEmpty()) {
        header.BatchNo =
            booking::JobNumbers::nextBatchNumbers(writing, header.RegisFlag, header.ReceiveDate).constFirst();
    } else if (jbl && !booking::BookingStore(db).isOwnPendingBatch(header.RegisFlag, header.BatchNo, staffId)) {
        return isRegistered(db, header.BatchNo) ? JobSaveResult::BatchTaken : JobSaveResult::BatchNotBooked;
    }
    try {
        header.Id = InsertJobHeader(db, header, staffId);
    } catch (const db::DbError& error) {
        // The checks above can pass and another session still store the same number before this
        // insert, so a unique violation is reported as a refusal.
        if (!error.isUniqueViolation())
            throw;
        return JobSaveResult::BatchExists;
    }
    return JobSaveResult::Saved;
}

JobSaveResult updateStoredJob(db::Database& db, JobHeader& header, const QString& loadedBatchNo, qint64 staffId)
{
    // A stored JBL job keeps its number; a JBI job takes the box's, unless another JBI job has it.
    if (header.RegisFlag == common::regisFlag::Jbl)
        header.BatchNo = loadedBatchNo;
    else if (JbiBatchExists(db, header.BatchNo, header.Id))
        return JobSaveResult::BatchExists;
    try {
        // False means that no stored row has the Id any more, so the save stops before any line is
        // written.
        if (!UpdateJobHeader(db, header, staffId))
            return JobSaveResult::JobGone;
    } catch (const db::DbError& error) {
        if (!error.isUniqueViolation())
            throw;
        return JobSaveResult::BatchExists;
    }
    return JobSaveResult::Saved;
}

} // namespace

JobSaveOutcome JobStore::save(const JobSaveRequest& request)
{
    db::Database& db = m_db;
    // A working copy, because the steps below fill in the batch number and the new Id while the
    // request stays as it was.
    JobHeader header = request.header;
    // The window refuses these dates with the same words before it asks for the save.
    const QString operation = QStringLiteral("save the job");
    common::RequireValidDate(header.ReceiveDate, QStringLiteral("Receive date "), operation);
    if (header.DueDate)
        common::RequireValidDate(*header.DueDate, QStringLiteral("Due date "), operation);
    if (header.InvDate)
        common::RequireValidDate(*header.InvDate, QStringLiteral("Invoice date "), operation);
    db::Transaction transaction(db);
    const JobSaveResult result = header.Id ? updateStoredJob(db, header, request.loadedBatchNo, request.staffId)
                                           : insertNewJob(transaction, header, request.staffId);
    if (result != JobSaveResult::Saved)
        return {result, header.BatchNo, std::nullopt};

    // Uses the number settled above, which for an empty JBL box was not in the request.
    booking::BookingStore(db).markBatchUsed(header.RegisFlag, header.BatchNo);
    QList<SampleRecord> samples = request.samples;
    // Numbering must precede the write, which stores the order numbers.
    RenumberOrderNo(samples);
    SaveTestLines(db, {*header.Id, request.isoScope, request.staffId}, samples);
    UpdateJobStatus(db, *header.Id);
    UpdateSampleStatuses(db, *header.Id);
    transaction.commit();
    return {JobSaveResult::Saved, header.BatchNo, header.Id};
}

std::optional<QString> ScopeQuestionDue(db::Database& db, std::optional<qint64> jobId, const QString& jobScope)
{
    if (!jobId)
        return std::nullopt;
    const QString current = workflow::BatchScope(db);
    // The scopes are compared first, so the lines are searched for ISO marks only when the scopes
    // differ.
    if (current == jobScope || !workflow::BatchHasIso(db, *jobId))
        return std::nullopt;
    return current;
}

} // namespace pelmora::registration
