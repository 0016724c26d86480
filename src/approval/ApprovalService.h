#pragma once

#include "approval/ApprovalLine.h"
#include "approval/ApprovalRights.h"
#include "approval/ApprovalRollUps.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pelmora::db {
class Database;
}

// The approvals and reworks of analysis lines on the team-leader and section-manager tabs of the
// approval screen. Each call is one transaction: the line writes, the MRL detection counters, the
// group, job and sample roll-ups and the milestone stamps, or nothing when a statement fails.
//
// Lines are written compare-and-set: a line is written only while it still has the status it was
// listed with. A line that another user moved meanwhile is skipped with everything that would have
// followed from it (counter, roll-ups, stamps), and its sample ID comes back in `skippedSamples`.
// A line listed twice (its method belongs to two teams) is acted on once.
namespace pelmora::approval {

// What an approval needs of one listed line.
struct ApprovalTarget {
    qint64 lineId = 0;
    bool isGroupLine = false; // a row of sample_regis_group, else of sample_regis_detail
    qint64 groupLineId = 0;   // the group line of a detail line
    qint64 jobId = 0;
    QString sampleNo;
    QString listedStatus; // the status the line was listed with
    std::optional<qint64> matrixMrlId;
    bool caution = false;    // the caution mark the list showed
    bool detection = false;  // the detection flag the list showed
    bool applyMrl = false;   // the line's MRL rule applies ("Y")
    QString storedCaution;   // the caution its approval recorded ('Y'; empty for none)
    QString detectionNumber; // the detection number the list showed
};

ApprovalTarget TargetOf(const ApprovalLine& line);

struct ApprovalRun {
    int changed = 0;                // lines written
    QStringList skippedSamples;     // sample IDs of lines changed by another user meanwhile, once each
    std::optional<QString> refusal; // why nothing was written: the user may not take the action

    // The run of a call that the approval rights refuse the user (nothing written, and why);
    // nothing when they allow it.
    static std::optional<ApprovalRun> refused(const ApprovalActor& user, ApprovalAction action);
};

// "RR" / "RM"; from the approval detail window "RM" sets a detail line's job back to "P" too and
// rolls the samples up.
enum class ReworkBy { TeamLeader, Manager, ManagerFromDetailList };

class ApprovalService {
public:
    // Every call first asks the approval rights (MayTake) for the acting user and writes nothing
    // when they refuse it; the refusal comes back in ApprovalRun::refusal.
    ApprovalService(db::Database& db, ApprovalActor user);

    // The team leader's approval (ApproveResultAsTeamLeader): "AR" with approve_result_by/_date; the group lines of the
    // detail lines roll up to "AR"; the samples' "approve_result_date" milestone.
    ApprovalRun approveResultsAsTeamLeader(const std::vector<ApprovalTarget>& lines);

    // The approval to "A" with the section-manager and lab-manager stamps (and the team leader's
    // too when asked: an approval on the team-leader tab), the caution mark and the detection
    // ordinal: 1 without an MRL matrix, else the line's MRL value row's counter after raising it
    // (1 when no value row matches). With the team leader's stamp it is ApproveResultAtOnce, else
    // ApproveApprovedResult. Then group lines to "A", the samples' "approve_date"
    // milestone, the jobs to "A" when all their lines are done, and each sample's status and last
    // approval.
    enum class TeamLeaderStamp { With, Without };
    ApprovalRun approveResults(const std::vector<ApprovalTarget>& lines, TeamLeaderStamp stamp);

    // The assignment approval of "Sample Entered" lines: lines of an item of the auto-approved item
    // type become "A" with result and unit "-", the result date and the four approval stamps; every
    // other line (group lines and items without a type included) becomes "P". Both get the process
    // date and the assignment stamp. Then group lines to "P", the samples' "approve_assignment_date"
    // milestone, the jobs to "P" when none of their lines is "SE" any more, and each sample's status.
    // The jobs count their recent lines on the approval screen (ApproveAssignment), every line from
    // the detail window (LabAssignment).
    ApprovalRun approveAssignment(const std::vector<ApprovalTarget>& lines, LineWindow jobLines = LineWindow::Recent);

    // Sends the results back: "RR" (team leader) or "RM" (manager) with rework_result_by/_date; the
    // group line of a reworked detail line takes the same status. No other roll-up, no milestone,
    // but for the detail window's rework (see ReworkBy). ReworkAsTeamLeader, ReworkAsManager or,
    // from the detail window, LabRework.
    ApprovalRun rework(const std::vector<ApprovalTarget>& lines, ReworkBy by);

private:
    db::Database& m_db;
    ApprovalActor m_user;
    qint64 m_staffId;
};

} // namespace pelmora::approval
