#pragma once

#include "common/Roles.h"

#include <QList>
#include <QString>

namespace pelmora::db {
class Database;
}

// The status writes that follow an approval, rework or cancellation of analysis lines: a group line
// from its detail lines, a job from its lines, a whole job's lines at once. Each function works on a
// set of ids in a few statements and joins the caller's transaction (a savepoint inside it, or a
// transaction of its own when none is open). A roll-up over no lines writes nothing: a group line
// without detail lines and a job without counted lines keep their status.
//
// Terms: the test lines of a job are its sample_regis_group rows (item lines and group lines); its
// leaf lines are the item lines (order_no <> 0) and the detail lines of its test lines. The recent
// window is workflow::RecentLineIdStart() on the test line (a detail line goes with its group line).
namespace pelmora::approval {

// Every test line and detail line of the job takes the code and process_date now; lines in 'C' or
// 'CA' keep their status. The job row itself is the caller's.
void SetJobLinesStatus(db::Database& db, qint64 jobId, const QString& code);

// Each group line takes the code when all its detail lines are in A, FA or the code.
void RollUpGroupStatus(db::Database& db, const QList<qint64>& groupLineIds, const QString& code);

// Each group line takes the code when all its detail lines are in FA, C or the code.
void RollUpGroupStatusIgnoringCancelled(db::Database& db, const QList<qint64>& groupLineIds, const QString& code);

// Each group line takes 'F' when all its detail lines are in F or C (a cancellation's finishing step:
// lines in FA are not finished).
void FinishGroupWhenAllFinished(db::Database& db, const QList<qint64>& groupLineIds);

// Each group line's amount becomes the sum over its detail lines not in 'C' (0 when none); a group
// line whose detail lines are all 'C' becomes 'C', and then its job as CancelJobWhenAllCancelled.
void CancelGroupWhenAllCancelled(db::Database& db, const QList<qint64>& groupLineIds);

// The group lines of the detail lines become 'RR' (team leader's rework), 'RM' (manager's rework),
// or 'RM' with their jobs set back to 'P' (rework from the approval detail window).
void ReworkParentGroup(db::Database& db, const QList<qint64>& detailLineIds);
void ReworkParentGroupByManager(db::Database& db, const QList<qint64>& detailLineIds);
void ReworkParentGroupAndJob(db::Database& db, const QList<qint64>& detailLineIds);

// Whether SetJobStatusWhenAll counts only the leaf lines of the recent window (the approval screen)
// or every leaf line (the approval detail window).
enum class LineWindow { Recent, Whole };

// Each job takes 'P' when none of its leaf lines is 'SE' (code "P"), or 'A' when all are in A, FA,
// F, C or CA (code "A"). Any other code does nothing.
void SetJobStatusWhenAll(db::Database& db, const QList<qint64>& jobIds, const QString& code, LineWindow window);

// The jobs of the test lines: each takes the code when all its test lines (any status, no window)
// are in FA, C or the code.
void SetJobStatusWhenAllTestLines(db::Database& db, const QList<qint64>& testLineIds, const QString& code);

// The jobs of the test lines: each takes 'F' when all its test lines are in F or C.
void FinishJobWhenAllTestLinesFinished(db::Database& db, const QList<qint64>& testLineIds);

// The jobs of the test lines: each becomes 'C' when all its test lines are 'C'.
void CancelJobWhenAllCancelled(db::Database& db, const QList<qint64>& testLineIds);

// By the approver's role: LabManager and SystemSupport set each job 'A' when all its leaf lines are in A, FA, F, C
// or CA; AssistantGeneralManager sets 'FA' when all are in FA, F, C or CA (no window); other roles do nothing.
void SetJobStatusWhenAllByRole(db::Database& db, const QList<qint64>& jobIds, common::Role role);

// The sweeps after the detail window's approvals: every job that view_approve_all_item lists takes
// 'A' with approved_by/_date, every job of view_final_approve_all_item 'FA' with
// final_approve_by/_date (all jobs the view lists, not only those of the lines approved).
void MarkApprovedJobs(db::Database& db, qint64 staffId);
void MarkFinalApprovedJobs(db::Database& db, qint64 staffId);

} // namespace pelmora::approval
