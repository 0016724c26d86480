#pragma once

#include <QString>

namespace pelmora::db {
class Database;
}

// The actions of the lab-manager and final tabs of the approval screen on whole jobs. Each call is
// one transaction for one job, with its lines, milestones and sample roll-ups; a caller that acts on
// several jobs commits them one at a time. A job is acted on only while it still has the status it
// was listed with; otherwise nothing is written and the call says so.
namespace pelmora::approval {

// A job as the list showed it.
struct JobTarget {
    qint64 jobId = 0;
    QString jobNo;          // the job reference, to name it in messages
    QString listedStatus;   // the status the job was listed with
};

enum class JobOutcome { Done, ChangedByOthers };

class JobApproval {
public:
    JobApproval(db::Database& db, qint64 staffId);

    // The assignment approval of a "Sample Entered" job: its lines in "SE" of an item of the
    // auto-approved item type become "A" with result and unit "-", the result date and the four
    // approval stamps; its other lines in "SE" (group lines and items without a type included)
    // become "P"; both with the process date and the assignment stamp. The job becomes "P" with the
    // assignment stamp; its samples get the "approve_assignment_date" milestone and their status.
    // Group lines are not rolled up.
    JobOutcome approveAssignment(const JobTarget& job);

    // The cancellation of a "Sample Entered" job's assignment: every line and detail line "CA", the
    // lines' sample_status "CA", the job "CA" with cancel_by and cancel_date.
    JobOutcome cancelAssignment(const JobTarget& job);

    // The cancellation of a job: the job "C" (no stamp), its lines not cancelled yet the line code
    // ("C" from the lab tab, "RJ" from the final tab) with the process date, and its samples' status.
    JobOutcome cancelJob(const JobTarget& job, const QString& lineCode);

    // The final approval of a job: its lines in "A" become "FA" with the final approver's stamp; its
    // samples get the "approve_date" milestone and their status, and the job the status that its
    // lines give. A job without a line in "A" (a finished one) is left as it is.
    JobOutcome finalApprove(const JobTarget& job);

private:
    db::Database& m_db;
    qint64 m_staffId;
};

} // namespace pelmora::approval
