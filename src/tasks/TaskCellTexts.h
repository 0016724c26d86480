#pragma once

#include <QString>
#include <QVariant>

// How the task screens show the values of the task views, shared by the task list and the
// multi-row grid.
namespace pelmora::tasks {

// The value without surrounding blanks; empty for NULL.
QString TrimmedText(const QVariant& value);
// A stored date as dd-mm-yyyy; empty for NULL.
QString DayText(const QVariant& value);
// A stored date and time as dd-mm-yyyy HH:mm; empty for NULL.
QString DayAndTimeText(const QVariant& value);
// A stored number without trailing zeros; empty for NULL.
QString NumberText(const QVariant& value);

// The statuses in which a line's detection number is the running count of its MRL value row.
bool CountsDetectionsSoFar(const QString& status);
// The statuses whose result counts as approved ("File Status").
bool IsApprovedResultStatus(const QString& status);
// "Approved" or "Not Approve" for the status.
QString FileStatusText(const QString& status);

} // namespace pelmora::tasks
