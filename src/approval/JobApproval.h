#pragma once

#include "approval/ApprovalRights.h"

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

// The actions of the lab-manager and final tabs of the approval screen on whole jobs. Each call is
// one transaction for one job, with its lines, milestones and sample roll-ups; a caller that acts on
// several jobs commits them one at a time. A job is acted on only while it still has the status it
// was listed with; otherwise nothing is written and the call says so. Every call first asks the
// approval rights (MayTake) for the acting user and writes nothing when they refuse it.
namespace pelmora::approval {

// A job as the list showed it.
struct JobTarget {
    qint64 jobId = 0;
    QString jobNo;        // the job reference, to name it in messages
    QString listedStatus; // the status the job was listed with
};

enum class JobOutcome { Done, ChangedByOthers, Refused };

struct JobRun {
    JobOutcome outcome = JobOutcome::Done;
    std::optional<QString> refusal{}; // Refused: why the user may not take the action
};

// The tab that cancels a job: the lab tab's lines take "C", the final tab's "RJ".
enum class CancelFrom { LabTab, FinalTab };

class JobApproval {
public:
    JobApproval(db::Database& db, ApprovalActor user);

    // The assignment approval of a "Sample Entered" job: its lines of an item of the auto-approved
    // item type that wait for it (in "SE", or in "A" without a result, as the sample entry stores
    // them) become "A" with result and unit "-", the result date and the four approval stamps; its
    // other lines in "SE" (group lines and items without a type included) become "P"; both with the
    // process date and the assignment stamp. A line in any other status, or one with a result, is
    // left as it is. The job becomes "P" with the assignment stamp; its samples get the
    // "approve_assignment_date" milestone and their status. Group lines are not rolled up.
    // (JobAssignment)
    JobRun approveAssignment(const JobTarget& job);

    // The cancellation of a "Sample Entered" job's assignment: every line and detail line "CA", the
    // lines' sample_status "CA", the job "CA" with cancel_by and cancel_date. (JobAssignment)
    JobRun cancelAssignment(const JobTarget& job);

    // The cancellation of a job: the job "C" (no stamp), its lines not cancelled yet the line code
    // ("C" from the lab tab, "RJ" from the final tab) with the process date, and its samples' status.
    // (LabCancelJob, FinalCancelJob)
    JobRun cancelJob(const JobTarget& job, CancelFrom tab);

    // The final approval of a job: its lines in "A" become "FA" with the final approver's stamp; its
    // samples get the "approve_date" milestone and their status, and the job the status that its
    // lines give. A job without a line in "A" (a finished one) is left as it is. (FinalApproveJob)
    JobRun finalApprove(const JobTarget& job);

private:
    std::optional<JobRun> refused(ApprovalAction action) const;

    db::Database& m_db;
    ApprovalActor m_user;
    qint64 m_staffId;
};

} // namespace pelmora::approval
