#pragma once

#include "information/InformationLists.h"
#include "information/SummaryCriteria.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportFigures.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

// The internal summaries of the information window: analysis items, analysts' jobs and the
// turnaround of samples, with the lists that their criteria are chosen from.
namespace pelmora::information {

// An analysis item of the item picker, shown as name + " " + code.
struct PickerItem {
    qint64 id = 0;
    QString text;
};

enum class ItemStatusOption { Active, Inactive, All };

// The active items by name (the picker's list when the window opens).
QList<PickerItem> ActiveItems(db::Database& db);
// The items of the option whose code and name match the patterns as typed ("PB" that code only,
// "PB%" the codes beginning with it; case does not matter; an empty pattern matches all), without
// the items already chosen, by name + " " + code.
QList<PickerItem> SearchItems(db::Database& db, ItemStatusOption option, const QString& codePattern,
                              const QString& namePattern, const QList<qint64>& chosenIds);

// The distinct sample descriptions of all lines, after an empty entry, by text.
QStringList SampleDescriptionChoices(db::Database& db);
// Every customer by name, after the empty entry -1.
QList<CriteriaChoice> ReportCustomerChoices(db::Database& db);
// The active commodities as name + " /" + code, by that text, after the empty entry -1 (the
// placeholder commodity that stands for none is not listed).
QList<CriteriaChoice> ReportCommodityChoices(db::Database& db);

struct ItemSummaryCriteria {
    ReceiveRange received;
    QList<qint64> itemIds;     // in the order chosen; empty: every item
    QString sampleDescription; // empty: any
    std::optional<qint64> customerId;
    std::optional<qint64> commodityId;
    ItemStatusOption items = ItemStatusOption::All;
};

// The average turnaround printed with the item summary: days / lines (lines taken as 1 when
// there are none), cut, not rounded, to two decimals, and " Days": 7 / 3 "2.33 Days", 6 / 3 "2 Days".
QString AverageDaysText(qint64 days, qint64 lines);

// The summary of analysis items with its counts of samples and customers and the average
// turnaround, all read by one query over the same selection as the report, which the layout runs
// after the lines (its late formula fields).
reporting::BatchDocument ItemSummaryPrint(const ItemSummaryCriteria& criteria);
// The counts of the item summary over a selection of its records (count_sample, count_customer,
// count_time); the selection names the columns that the criteria set.
reporting::FormulaValues ItemSummaryFigures(db::Database& db, const reporting::Condition& selection);

struct AnalystJobCriteria {
    JobKind kind = JobKind::All;
    SummaryPeriod period;
    std::optional<qint64> analystId;
};

// The summary of analysts' jobs with the number of JBI samples under the same criteria (0 when
// the criteria ask for JBL), which the layout counts after the lines.
reporting::BatchDocument AnalystJobPrint(const AnalystJobCriteria& criteria);
// The number of JBI samples over a selection of the analysts' jobs (total_jbi).
reporting::FormulaValues AnalystJobFigures(db::Database& db, const reporting::Condition& selection);

enum class TurnaroundForm { Summary, Detail };

// The turnaround of the samples received in the range: per month, or sample by sample.
reporting::BatchDocument TurnaroundPrint(TurnaroundForm form, const ReceiveRange& received);

// The counts of the item and analysts' summaries for a print without the window, over the
// selection of its records.
QList<reporting::ReportFigures> InternalReportFigures();

} // namespace pelmora::information
