#pragma once

#include <QString>

namespace pelmora::db {
class Query;
}

// What an assignment approval writes on a line, shared by the job-level approval of the lab tab
// and the line approvals of the approval screen and the detail window. Lines of the item type that
// is approved on entry need no analysis: the assignment approval completes them ("A", result and
// unit "-", the result date and every approval stamp up to the lab manager's). Every other line
// starts ("P") for the analysts. Both take the process date and the assignment stamp.
namespace pelmora::approval {

// The SET assignments of a completed line and of a started line; now is the dialect's clock.
QString CompletedAssignment(const QString& now);
QString StartedAssignment(const QString& now);

// "EXISTS (...)": the row of the line table is an item of the type approved on entry.
QString IsApprovedOnEntryItem(const QString& table);

// Binds the approver (:staff) and the item type (:auto_type) of the texts above.
void BindAssignmentValues(db::Query& q, qint64 staffId);

} // namespace pelmora::approval
