/*
 * Builds SQL that puts the database dialect's current-time expression into one column of
 * date_entry or into the last-approval columns of sample_regis_group. Both date_entry functions
 * take the column name from columnOf and use it in an upsert keyed on sample_no. Sample numbers,
 * job ids and staff ids travel as bound parameters; only literals and the dialect's expression are
 * pasted into the text.
 */
#include "workflow/MilestoneStamps.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::workflow {

namespace {

// The result becomes SQL text, so it must stay a fixed literal. A new enumerator needs its own
// case: running past the switch is undefined behaviour.
QString columnOf(Milestone milestone)
{
    switch (milestone) {
    case Milestone::ApproveAssignment:
        return QStringLiteral("approve_assignment_date");
    case Milestone::Result:
        return QStringLiteral("result_date");
    case Milestone::ApproveResult:
        return QStringLiteral("approve_result_date");
    case Milestone::Approve:
        return QStringLiteral("approve_date");
    case Milestone::Print:
        return QStringLiteral("print_date");
    }
    Q_UNREACHABLE();
}

} // namespace

void StampDateEntry(db::Database& db, const QString& sampleNo, Milestone milestone)
{
    if (sampleNo.isEmpty())
        return;
    const QString column = columnOf(milestone);
    db::Transaction transaction(db);
    // For Print, %1 is print_date throughout, so an existing row keeps its other dates, and a
    // repeated stamp replaces the earlier time.
    db::execute(db,
                QStringLiteral("INSERT INTO date_entry (sample_no, %1) VALUES (:sample, %2)"
                               " ON CONFLICT (sample_no) DO UPDATE SET %1 = excluded.%1")
                    .arg(column, db.dialect().nowExpression()),
                {{QStringLiteral(":sample"), sampleNo}});
    transaction.commit();
}

void StampDateEntryOfJob(db::Database& db, qint64 jobId, Milestone milestone)
{
    const QString column = columnOf(milestone);
    db::Transaction transaction(db);
    // Lines without a number drop out, null ones too, because NULL <> '' is not true.
    db::execute(
        db,
        QStringLiteral(
            "INSERT INTO date_entry (sample_no, %1)"
            " SELECT DISTINCT sample_no, %2 FROM sample_regis_group WHERE sample_regis_id = :job AND sample_no <> ''"
            " ON CONFLICT (sample_no) DO UPDATE SET %1 = excluded.%1")
            .arg(column, db.dialect().nowExpression()),
        {{QStringLiteral(":job"), jobId}});
    transaction.commit();
}

void StampLastApproval(db::Database& db, const QString& sampleNo, qint64 staffId)
{
    if (sampleNo.isEmpty())
        return;
    db::Transaction transaction(db);
    db::execute(db,
                QStringLiteral("UPDATE sample_regis_group SET last_approve_date = %1, last_approve_by = :staff"
                               " WHERE sample_no = :sample")
                    .arg(db.dialect().nowExpression()),
                {{QStringLiteral(":staff"), staffId}, {QStringLiteral(":sample"), sampleNo}});
    transaction.commit();
}

} // namespace pelmora::workflow
