#pragma once

#include "reporting/Condition.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportFigures.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::information {

// A range of whole days; either end may be open.
struct DayRange {
    std::optional<QDate> from;
    std::optional<QDate> to;
    bool isOpen() const { return !from && !to; }
};

// The criteria panel of the monitoring search as one value. Texts are what the boxes show; an
// empty text (or an empty shown text of a list) means "no criterion". Where a list's shown text and
// its chosen entry go together, both are kept: the text goes into the criteria text, the entry
// into the condition.
struct MonitoringCriteria {
    DayRange received;
    DayRange due;
    DayRange lastApproved;
    QString jobKind;     // "L" (JBL), "I" (JBI), empty for both kinds
    QString jobType;     // applies only with a job kind; "MA/SBS": every type but "N/A"
    QString batchNo;     // yy/nnnnn as typed
    QString sampleNo;    // yy-nnnnn as typed
    QString sectionName; // the section list's shown text
    QString sectionCode; // and its code
    QString priority;    // "Regular" or "Urgent"
    QString analystName;
    std::optional<qint64> analystId;
    QString commodityName;
    std::optional<qint64> commodityId; // a commodity counts only with a chosen entry
    QString customerText;              // the customer list's shown (or typed) text
    std::optional<qint64> customerId;  // its chosen entry, if any
    QString description;               // as typed, blanks kept; "%" is the wildcard
    QString batchStatus;               // a status word of the list
    QString sampleStatus;
    QString labIden; // as typed; the condition trims it
    QString groupName;
    std::optional<qint64> groupId;
    QString invoiceNo;      // as typed; the condition trims it
    bool activeOnly = true; // "Active Sample (No Cancel)": cancelled lines and detail lines left out (selection only)
};

// What a search and a print are built from: the record selection over view_sample_monitoring
// (also the search's condition; its formulaText() is the report's selection formula) and the
// readable criteria text that the report shows.
struct MonitoringBuild {
    reporting::Condition selection;
    QString criteriaText;
};

// The job-type entry that stands for every job type but "N/A".
inline const QString kEveryShipmentType = QStringLiteral("MA/SBS");

// Builds the selection and the criteria text. The customer text is resolved here: the first
// customer in name order whose name begins with the text, else the chosen entry, else no sample.
MonitoringBuild BuildMonitoringCriteria(db::Database& db, const MonitoringCriteria& criteria);

// The monitoring report of a search: its selection, its criteria on one line and the list's count
// of samples as the window shows it.
reporting::BatchDocument MonitoringPrint(const MonitoringBuild& build, const QString& sampleCount);

// The report's count of samples is the list's, which a print without the window is to be given.
reporting::ReportFigures MonitoringReportFigures();

} // namespace pelmora::information
