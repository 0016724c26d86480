#pragma once

#include <QString>
#include <QStringList>

// The fixed lists of the registration window.
namespace pelmora::registration {

// The status words of a job, in the order the status list shows them.
QStringList JobStatusWords();

// The report types of a job kind: "L" lists the rice shipment reports, any other kind the
// loading reports. "N/A" comes first in both.
QStringList ReportTypes(const QString& regisFlag);

// "Regular" and "Urgent".
QStringList UrgencyWords();

// The word of a stored flag_urgent code: "R" "Regular", "U" "Urgent", anything else "".
QString UrgencyWord(const QString& code);

// The packaging text offered for a container type.
QString PackagingText(const QString& containerType);

} // namespace pelmora::registration
