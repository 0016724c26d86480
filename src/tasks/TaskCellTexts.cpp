/*
 * Turns database values into cell texts and puts status codes into groups. Each function works
 * from its argument alone and keeps no state between calls apart from two constant lists.
 */
#include "tasks/TaskCellTexts.h"

#include "common/DateTexts.h"
#include "common/ValueText.h"
#include "db/Query.h"
#include "workflow/StatusCodes.h"

#include <QStringList>

namespace pelmora::tasks {

QString TrimmedText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QString DayText(const QVariant& value)
{
    // A value that yields no valid date gives an empty text too, not just NULL.
    const QDate date = db::Query::toDate(value);
    return date.isValid() ? common::ScreenDate(date) : QString();
}

QString DayAndTimeText(const QVariant& value)
{
    const QDateTime stamp = db::Query::toDateTime(value);
    // Seconds are cut, not rounded: 14:05:59 shows as 14:05.
    return stamp.isValid() ? common::ScreenDate(stamp.date()) + stamp.time().toString(QStringLiteral(" HH:mm"))
                           : QString();
}

QString NumberText(const QVariant& value)
{
    return value.isNull() ? QString() : common::FormatTrimZeros(value.toString());
}

bool CountsDetectionsSoFar(const QString& status)
{
    static const QStringList open{workflow::status::ResultEntered, workflow::status::SampleEntered,
                                  workflow::status::Processing, workflow::status::ApprovedResult,
                                  workflow::status::ReworkedResult};
    return open.contains(status.trimmed());
}

bool IsApprovedResultStatus(const QString& status)
{
    // ApprovedResult is also in the list of CountsDetectionsSoFar, so the two groups overlap and
    // neither is the opposite of the other.
    static const QStringList approved{workflow::status::ApprovedResult, workflow::status::Approved,
                                      workflow::status::FinalApproved, workflow::status::Finished};
    return approved.contains(status.trimmed());
}

QString FileStatusText(const QString& status)
{
    // Any code outside the approved list, an unknown one included, reads "Not Approve".
    return IsApprovedResultStatus(status) ? QStringLiteral("Approved") : QStringLiteral("Not Approve");
}

} // namespace pelmora::tasks
