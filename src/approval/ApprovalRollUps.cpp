/*
 * Carries status changes upwards, from detail lines to their group line and from lines to their
 * job, with set-based UPDATEs. "All lines are in the set" is written as "no line is outside the
 * set", so callers pass the condition for an outside line. The lines' own statuses must be written
 * before a roll-up is called, because the conditions read them from the tables. Each public
 * function runs in a transaction, and some call others inside their own so that the steps are
 * committed together. Functions that take an id list do nothing when it is empty.
 */
#include "approval/ApprovalRollUps.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/RecentData.h"
#include "workflow/StatusCodes.h"

namespace pelmora::approval {

namespace {

// Runs one statement over a set of ids (":id0, :id1, ..." in place of %1) with further bound values;
// returns the ids that RETURNING gives, when the statement has one.
QList<qint64> runOverIds(db::Database& db, const QString& sqlWithIdList, const QList<qint64>& ids,
                         std::initializer_list<std::pair<QString, QVariant>> values = {})
{
    // The SQL may hold just one open %1, for the id list; any other piece must be filled in before
    // it gets here. Callers return early on an empty list, so no statement is built with an empty
    // IN.
    const db::BoundIdList list(db.dialect(), QStringLiteral("id"), ids);
    db::Query q(db, sqlWithIdList.arg(list.placeholders()));
    list.bindTo(q);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.exec();
    // A statement without RETURNING gives no rows, so the result is then empty and says nothing
    // about how many rows were updated.
    QList<qint64> returned;
    while (q.next())
        returned << q.int64(0);
    return returned;
}

// "The group line's detail lines exist, and none of them is outside the set": the set is given as
// a condition on d.status that holds for a detail line outside it.
QString allDetailsIn(const QString& outsideTheSet)
{
    // The EXISTS part is needed because NOT EXISTS alone also holds for a group line without
    // detail lines, which would then take the new status. The condition is filled in here, so the
    // caller's own %1 for the ids stays the only one open.
    return QStringLiteral(
               " AND EXISTS (SELECT 1 FROM sample_regis_detail d WHERE d.sample_regis_group_id = sample_regis_group.id)"
               " AND NOT EXISTS (SELECT 1 FROM sample_regis_detail d WHERE d.sample_regis_group_id = sample_regis_group.id AND %1)")
        .arg(outsideTheSet);
}

void rollUpGroups(db::Database& db, const QList<qint64>& groupLineIds, const QString& code,
                  const QString& outsideTheSet)
{
    if (groupLineIds.isEmpty())
        return;
    db::Transaction transaction(db);
    // The bound :code serves both the SET and, where the condition names it, the test for lines
    // outside the set.
    runOverIds(
        db, QStringLiteral("UPDATE sample_regis_group SET status = :code WHERE id IN %1") + allDetailsIn(outsideTheSet),
        groupLineIds, {{QStringLiteral(":code"), code}});
    transaction.commit();
}

// Unlike the roll-ups there is no test of the other detail lines: one reworked detail line is
// enough to put its group line into rework.
void reworkGroups(db::Database& db, const QList<qint64>& detailLineIds, const char* code)
{
    if (detailLineIds.isEmpty())
        return;
    db::Transaction transaction(db);
    runOverIds(
        db,
        QStringLiteral("UPDATE sample_regis_group SET status = :code"
                       " WHERE id IN (SELECT d.sample_regis_group_id FROM sample_regis_detail d WHERE d.id IN %1)"),
        detailLineIds, {{QStringLiteral(":code"), QString::fromLatin1(code)}});
    transaction.commit();
}

// "The job's leaf lines (in the window) include one whose status meets the condition"; the
// condition names the status column as %1. No condition: any leaf line.
QString anyLeafLine(LineWindow window, const QString& statusCondition = {})
{
    // The window is tested on the group line's id in both halves, so a detail line counts as
    // recent when its group line is.
    const QString inWindow =
        window == LineWindow::Recent ? QStringLiteral(" AND sg.id >= ") + workflow::RecentLineIdStart() : QString();
    const auto on = [&](const char* column) {
        return statusCondition.isEmpty() ? QString()
                                         : QStringLiteral(" AND ") + statusCondition.arg(QLatin1String(column));
    };
    // A leaf is a group line with order_no other than 0, or any detail line. The outer brackets
    // keep the two halves together, so that a NOT or AND placed before them applies to both.
    return QStringLiteral("(EXISTS (SELECT 1 FROM sample_regis_group sg WHERE sg.sample_regis_id = sample_regis.id"
                          " AND sg.order_no <> 0")
           + inWindow + on("sg.status")
           + QStringLiteral(
               ") OR EXISTS (SELECT 1 FROM sample_regis_group sg JOIN sample_regis_detail sd ON sd.sample_regis_group_id = sg.id"
               " WHERE sg.sample_regis_id = sample_regis.id")
           + inWindow + on("sd.status") + QStringLiteral("))");
}

// Sets each job to the target when it has leaf lines and none of them is outside the set.
void setJobsWhenAllLeafLines(db::Database& db, const QList<qint64>& jobIds, const QString& target, LineWindow window,
                             const QString& outsideTheSet)
{
    if (jobIds.isEmpty())
        return;
    db::Transaction transaction(db);
    // The first test keeps a job without leaf lines from passing as complete. With
    // LineWindow::Recent, lines before the window neither count as present nor hold the job back.
    runOverIds(db,
               QStringLiteral("UPDATE sample_regis SET status = :target WHERE id IN %1 AND ") + anyLeafLine(window)
                   + QStringLiteral(" AND NOT ") + anyLeafLine(window, outsideTheSet),
               jobIds, {{QStringLiteral(":target"), target}});
    transaction.commit();
}

// Sets the job of each test line to the target when none of its test lines is outside the set.
void setJobsWhenAllTestLines(db::Database& db, const QList<qint64>& testLineIds, const QString& target,
                             const QString& outsideTheSet)
{
    if (testLineIds.isEmpty())
        return;
    db::Transaction transaction(db);
    // No separate existence test is needed, since a job gets here through one of its own test
    // lines. All rows of sample_regis_group of the job are compared, including those with order_no
    // 0, which the leaf-line test leaves out.
    runOverIds(
        db,
        QStringLiteral(
            "UPDATE sample_regis SET status = :target"
            " WHERE id IN (SELECT t.sample_regis_id FROM sample_regis_group t WHERE t.id IN %1)"
            " AND NOT EXISTS (SELECT 1 FROM sample_regis_group sg WHERE sg.sample_regis_id = sample_regis.id AND ")
            + outsideTheSet + QLatin1Char(')'),
        testLineIds, {{QStringLiteral(":target"), target}});
    transaction.commit();
}

} // namespace

// Writes the code to the detail and group lines of one job but leaves the job's own status alone.
// Lines in 'C' or 'CA' keep their status and process_date.
void SetJobLinesStatus(db::Database& db, qint64 jobId, const QString& code)
{
    const QString now = db.dialect().nowExpression();
    db::Transaction transaction(db);
    db::execute(
        db,
        QStringLiteral(
            "UPDATE sample_regis_detail SET status = :code, process_date = %1"
            " WHERE sample_regis_group_id IN (SELECT sg.id FROM sample_regis_group sg WHERE sg.sample_regis_id = :job)"
            " AND status NOT IN ('C', 'CA')")
            .arg(now),
        {{QStringLiteral(":code"), code}, {QStringLiteral(":job"), jobId}});
    db::execute(db,
                QStringLiteral("UPDATE sample_regis_group SET status = :code, process_date = %1"
                               " WHERE sample_regis_id = :job AND status NOT IN ('C', 'CA')")
                    .arg(now),
                {{QStringLiteral(":code"), code}, {QStringLiteral(":job"), jobId}});
    transaction.commit();
}

// The group takes the code when every detail line has it, or 'A' or 'FA'. With code "AR", details
// AR and A set the group to AR; AR and P leave it, and so do AR and C, as a cancelled line counts
// as outside here.
void RollUpGroupStatus(db::Database& db, const QList<qint64>& groupLineIds, const QString& code)
{
    rollUpGroups(db, groupLineIds, code, QStringLiteral("d.status NOT IN ('A', 'FA') AND d.status <> :code"));
}

// Here a cancelled line does not hold the group back, but an 'A' line does unless the code is "A".
// With code "A", details A, C and FA set the group to A.
void RollUpGroupStatusIgnoringCancelled(db::Database& db, const QList<qint64>& groupLineIds, const QString& code)
{
    rollUpGroups(db, groupLineIds, code, QStringLiteral("d.status NOT IN ('FA', 'C') AND d.status <> :code"));
}

void FinishGroupWhenAllFinished(db::Database& db, const QList<qint64>& groupLineIds)
{
    rollUpGroups(db, groupLineIds, QStringLiteral("F"), QStringLiteral("d.status NOT IN ('F', 'C')"));
}

void CancelGroupWhenAllCancelled(db::Database& db, const QList<qint64>& groupLineIds)
{
    if (groupLineIds.isEmpty())
        return;
    // The amount is recomputed for every given group, whether or not it ends up cancelled. Details
    // of 100 and a cancelled 50 give 100; with both cancelled the sum is NULL and coalesce makes
    // it 0. Pass group lines that have detail lines, since one without any would also get 0.
    db::Transaction transaction(db);
    runOverIds(db,
               QStringLiteral(
                   "UPDATE sample_regis_group SET amount = coalesce((SELECT sum(d.amount) FROM sample_regis_detail d"
                   " WHERE d.sample_regis_group_id = sample_regis_group.id AND d.status <> 'C'), 0) WHERE id IN %1"),
               groupLineIds);
    // RETURNING hands on just the groups that were set to 'C', so a job is checked when one of its
    // groups is fully cancelled. If there are none, the call below returns at once.
    const QList<qint64> cancelled =
        runOverIds(db,
                   QStringLiteral("UPDATE sample_regis_group SET status = 'C' WHERE id IN %1")
                       + allDetailsIn(QStringLiteral("d.status <> 'C'")) + QStringLiteral(" RETURNING id"),
                   groupLineIds);
    CancelJobWhenAllCancelled(db, cancelled);
    transaction.commit();
}

void ReworkParentGroup(db::Database& db, const QList<qint64>& detailLineIds)
{
    reworkGroups(db, detailLineIds, "RR");
}

void ReworkParentGroupByManager(db::Database& db, const QList<qint64>& detailLineIds)
{
    reworkGroups(db, detailLineIds, "RM");
}

// Sends the job back to 'P' together with the group line, whatever its other lines are. Both
// updates find their rows through the detail lines, and one transaction keeps group and job in
// step.
void ReworkParentGroupAndJob(db::Database& db, const QList<qint64>& detailLineIds)
{
    if (detailLineIds.isEmpty())
        return;
    db::Transaction transaction(db);
    reworkGroups(db, detailLineIds, "RM");
    runOverIds(
        db,
        QStringLiteral(
            "UPDATE sample_regis SET status = 'P' WHERE id IN (SELECT g.sample_regis_id FROM sample_regis_group g"
            " JOIN sample_regis_detail d ON d.sample_regis_group_id = g.id WHERE d.id IN %1)"),
        detailLineIds);
    transaction.commit();
}

// Two codes have a rule; any other code leaves the jobs unchanged. For Processing a single 'SE'
// line holds the job back. For Approved, lines A, F and C let it through, while one AR line stops
// it. The %1 in these conditions stands for the status column, not for the id list.
void SetJobStatusWhenAll(db::Database& db, const QList<qint64>& jobIds, const QString& code, LineWindow window)
{
    if (code == workflow::status::Processing)
        setJobsWhenAllLeafLines(db, jobIds, code, window, QStringLiteral("%1 = 'SE'"));
    else if (code == workflow::status::Approved)
        setJobsWhenAllLeafLines(db, jobIds, code, window, QStringLiteral("%1 NOT IN ('A', 'FA', 'F', 'C', 'CA')"));
}

// The condition reuses the bound :target, so lines that already have the new code count as inside
// the set. With code "A", lines A, FA and C set the job to A.
void SetJobStatusWhenAllTestLines(db::Database& db, const QList<qint64>& testLineIds, const QString& code)
{
    setJobsWhenAllTestLines(db, testLineIds, code,
                            QStringLiteral("sg.status NOT IN ('FA', 'C') AND sg.status <> :target"));
}

void FinishJobWhenAllTestLinesFinished(db::Database& db, const QList<qint64>& testLineIds)
{
    setJobsWhenAllTestLines(db, testLineIds, QStringLiteral("F"), QStringLiteral("sg.status NOT IN ('F', 'C')"));
}

void CancelJobWhenAllCancelled(db::Database& db, const QList<qint64>& testLineIds)
{
    setJobsWhenAllTestLines(db, testLineIds, QStringLiteral("C"), QStringLiteral("sg.status <> 'C'"));
}

// The role picks the target. For the final approval an 'A' line is still outside the set, so lines
// FA and A leave the job as it is, while FA and C set it to FA. Roles not named here change
// nothing.
void SetJobStatusWhenAllByRole(db::Database& db, const QList<qint64>& jobIds, common::Role role)
{
    if (role == common::Role::LabManager || role == common::Role::SystemSupport)
        setJobsWhenAllLeafLines(db, jobIds, QStringLiteral("A"), LineWindow::Whole,
                                QStringLiteral("%1 NOT IN ('A', 'FA', 'F', 'C', 'CA')"));
    else if (role == common::Role::AssistantGeneralManager)
        setJobsWhenAllLeafLines(db, jobIds, QStringLiteral("FA"), LineWindow::Whole,
                                QStringLiteral("%1 NOT IN ('FA', 'F', 'C', 'CA')"));
}

namespace {

// The view alone decides which jobs are marked, so line statuses must be up to date before the
// call. The stamp is a column prefix: "approved" writes approved_by and approved_date. View and
// stamp become part of the SQL text and cannot be bound, so pass fixed names.
void markJobs(db::Database& db, const char* view, const char* code, const char* stamp, qint64 staffId)
{
    db::Transaction transaction(db);
    db::execute(
        db,
        QStringLiteral(
            "UPDATE sample_regis SET status = :code, %1_by = :staff, %1_date = %2 WHERE id IN (SELECT v.id FROM %3 v)")
            .arg(QLatin1String(stamp), db.dialect().nowExpression(), QLatin1String(view)),
        {{QStringLiteral(":code"), QString::fromLatin1(code)}, {QStringLiteral(":staff"), staffId}});
    transaction.commit();
}

} // namespace

void MarkApprovedJobs(db::Database& db, qint64 staffId)
{
    markJobs(db, "view_approve_all_item", "A", "approved", staffId);
}

// Stamps final_approve_by and final_approve_date, leaving the approved_by and approved_date of the
// earlier approval as they were.
void MarkFinalApprovedJobs(db::Database& db, qint64 staffId)
{
    markJobs(db, "view_final_approve_all_item", "FA", "final_approve", staffId);
}

} // namespace pelmora::approval
