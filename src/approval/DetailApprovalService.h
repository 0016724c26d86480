#pragma once

#include "approval/ApprovalService.h"

#include <QString>
#include <optional>
#include <vector>

namespace pelmora::db {
class Database;
}

// The approvals, reworks and cancellations of the lines ticked in the approval detail window. Each
// call is one transaction: the line writes, the MRL detection counters, the group, job and sample
// roll-ups, the milestone stamps and the job sweeps, or nothing when a statement fails.
//
// Lines are written compare-and-set, once per line however many list rows showed it: a line is
// written only while it still has the status it was listed with; a line that another user moved
// meanwhile is skipped with its counter, roll-ups and stamps, and its sample ID comes back in
// ApprovalRun::skippedSamples.
namespace pelmora::approval {

// The detection number that the approval of a "Result Entered" line records: nothing unless the
// line carries the detection flag; then 1 when its approval recorded no caution before, else the
// detection number the list showed (its leading number, 0 when none) plus 1.
std::optional<qint64> RecordedDetection(const ApprovalTarget& line);

// True for a line listed in "Result Entered" whose method belongs to a team: its team leader
// approves it first, so the detail window refuses it.
bool IsTeamResultEntered(const QString& listedStatus, const QString& teamLeader);

class DetailApprovalService {
public:
    // Every call first asks the approval rights (MayTake) for the acting user: LabApproveResults,
    // FinalApprove, LabAssignment, LabRework, LabCancel; a refused call writes nothing and says
    // why in ApprovalRun::refusal.
    DetailApprovalService(db::Database& db, ApprovalActor user);

    // The lab manager's approval ("A"): a "Result Entered" line with the result, section-manager
    // and lab-manager stamps, its caution mark and RecordedDetection, and +1 on the detection
    // counters of its MRL values when it carries the caution mark under an MRL rule (an item line:
    // the matrix's value row of its item; a detail line: every group value row of the matrix that
    // holds its item); any other line with the section-manager and lab-manager stamps only. Then
    // the roll-ups below.
    ApprovalRun approveResults(const std::vector<ApprovalTarget>& lines);

    // The final approval ("FA"): a "Result Entered" line with the result, section-manager,
    // lab-manager and final stamps, an "Approved Result" line with the last three, any other line
    // with the final stamp; no marks, no counter. Then the roll-ups below.
    //
    // Roll-ups of both: the group lines of the detail lines (RollUpGroupStatusIgnoringCancelled),
    // the jobs of the test lines and of those group lines (SetJobStatusWhenAllTestLines), the jobs
    // by the user's role (SetJobStatusWhenAllByRole), "approve_result_date" of the samples approved
    // from "Result Entered", then per sample "approve_date", its status and its last approval, and
    // last the sweep of every job whose lines are all approved (MarkApprovedJobs or
    // MarkFinalApprovedJobs).
    ApprovalRun approveFinal(const std::vector<ApprovalTarget>& lines);

    // The assignment approval of "Sample Entered" lines, as on the approval screen, with the jobs
    // counting every line.
    ApprovalRun approveAssignment(const std::vector<ApprovalTarget>& lines);

    // "RM" with the rework stamps; a detail line's group line "RM" and its job "P"; the samples
    // rolled up. No counter.
    ApprovalRun rework(const std::vector<ApprovalTarget>& lines);

    // "C", without a canceller stamp. A line that really moves to "C" and whose approval recorded
    // the caution under an MRL rule takes its detection back (never below 0) from its own value
    // row: an item line's row of its matrix and item, a detail line's row of its own group. Lines
    // listed as cancelled already are left alone. Then per group line of the detail lines the "A",
    // "FA" and finishing ("F": only F and C count) roll-ups and CancelGroupWhenAllCancelled; per test
    // line and such group line the same three of its job and CancelJobWhenAllCancelled; the samples
    // rolled up.
    ApprovalRun cancel(const std::vector<ApprovalTarget>& lines);

private:
    enum class Stamps { Result, Final };
    ApprovalRun approve(const std::vector<ApprovalTarget>& lines, Stamps stamps);

    db::Database& m_db;
    ApprovalActor m_user;
    qint64 m_staffId;
};

} // namespace pelmora::approval
