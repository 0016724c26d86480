#pragma once

#include "reporting/Condition.h"
#include "reporting/ReportBatch.h"
#include "tasks/TaskFilter.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::tasks {

// The job assignment print of the task windows: "JobAssingment.rpt" on view_scheduled_report,
// the lines of the window's filter grouped by analyst.
namespace JobAssignmentPrint {

inline const QString kReportName = QStringLiteral("JobAssingment.rpt");

// The records of the filter: the receive date as whole days (period), the status codes, the batch
// (kind and plain batch number), the sample ID, the job type, the analyst (by staff id) and the
// kind. Item and method do not narrow the print.
reporting::Condition selection(const TaskFilter& filter);

// "From To To", "From To N/A ", "N/A To To" or "N/A To N/A ", the dates as dd-mm-yyyy.
QString periods(const std::optional<QDate>& from, const std::optional<QDate>& to);

// The report with its selection and the formula fields "periods", "analysts" (the analyst box's
// text) and "jobtype" (the job type box's text).
reporting::BatchDocument document(const TaskFilter& filter, const QString& analystText, const QString& jobTypeText);

} // namespace JobAssignmentPrint

} // namespace pelmora::tasks
