#pragma once

#include "information/SummaryCriteria.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportFigures.h"

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::information {

struct JobCompletionCriteria {
    JobKind kind = JobKind::All;
    SummaryPeriod period;
    QString analyst; // the analyst's name as the list shows it; empty: every analyst
};

// The four counts of the job completion summary.
struct JobCompletionCounts {
    qint64 jbiSamples = 0; // distinct JBI samples (0 when the criteria ask for JBL)
    qint64 onDue = 0;      // results on the due day up to 12:00:00
    qint64 beforeDue = 0;
    qint64 afterDue = 0; // a later day, or the due day after 12:00:00
};

// The counts under the criteria, read by one query.
JobCompletionCounts CountJobCompletion(db::Database& db, const JobCompletionCriteria& criteria);

// The job completion summary: the results of the criteria with the counts of JBI samples and of
// results on, before and after their due day.
reporting::BatchDocument JobCompletionPrint(db::Database& db, const JobCompletionCriteria& criteria);

// The counts printed with the summary (count_JBI, on_due, before_due, after_due, count_item) over
// a selection of its records on the columns that the criteria set: kind, month, year, analyst.
reporting::FormulaValues JobCompletionFigures(db::Database& db, const reporting::Condition& selection);

// The counts for a print without the window, over the selection of its records.
reporting::ReportFigures JobCompletionReportFigures();

} // namespace pelmora::information
