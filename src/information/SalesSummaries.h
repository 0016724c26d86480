#pragma once

#include "information/SummaryCriteria.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportFigures.h"

#include <QString>
#include <QStringList>

namespace pelmora::db {
class Database;
}

// The sales summaries of the information window: the charged amounts of the samples received,
// per month, per instrument, over every section and for one section, and per fiscal year, each
// with the number of samples that meet the same criteria.
namespace pelmora::information {

// The names of the sections but the administrator's, in id order.
QStringList SalesSectionNames(db::Database& db);

enum class SalesReport { Monthly, PerInstrument, EverySection, EachSection };

struct SalesCriteria {
    JobKind kind = JobKind::All;
    SummaryPeriod period;
    QString section; // the section's name (each section only); blanks around ignored
};

// The period label that each summary prints for the month and year chosen.
QString SalesPeriodLabel(SalesReport report, const SummaryPeriod& period);

// The number of samples that the summary counts under the criteria.
qint64 CountSalesSamples(db::Database& db, SalesReport report, const SalesCriteria& criteria);

reporting::BatchDocument SalesSummaryPrint(db::Database& db, SalesReport report, const SalesCriteria& criteria);

// The first and the last day of a fiscal-year code: 1 April of code + 1953 to 31 March after.
QDate FiscalYearStart(int code);
QDate FiscalYearEnd(int code);

// The samples received in the fiscal year, of the kind.
qint64 CountFiscalYearSamples(db::Database& db, JobKind kind, int fiscalCode);

// A print whose template reads parameters of its query.
struct ParameterisedPrint {
    reporting::BatchDocument document;
    QList<std::pair<QString, QVariant>> parameters;
};

// The yearly summary: the twelve months from April to March, on a landscape page. Its template
// selects by its parameters "year" (the calendar year in which the fiscal year begins) and
// "regis_flag" (the job kind letter, "-1" for all).
ParameterisedPrint YearlySalesPrint(db::Database& db, JobKind kind, int fiscalCode);

// The sales summaries' counts for a print without the window: the per-instrument and each-section
// summaries count over a selection of their records; the monthly, every-section and yearly
// summaries count the period chosen in the window, so their counts are to be given.
QList<reporting::ReportFigures> SalesReportFigures();

} // namespace pelmora::information
