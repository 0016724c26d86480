/*
 * Joins the figures of the commerce, information, shell and sample detail modules into one list,
 * of the type in which ReportCommand::run looks up a report by name. A report left out of it gets
 * no computed values there and no check for missing fields.
 */
#include "ProgramReportFigures.h"

#include "commerce/PriceListPrint.h"
#include "commerce/QuotationPrint.h"
#include "information/InternalReports.h"
#include "information/JobCompletion.h"
#include "information/MonitoringCriteria.h"
#include "information/SalesSummaries.h"
#include "sampledetail/FsiReports.h"
#include "shell/ReceiptPrint.h"

QList<pelmora::reporting::ReportFigures> programReportFigures()
{
    using namespace pelmora;
    QList<reporting::ReportFigures> all{commerce::QuotationPrintFigures(), information::JobCompletionReportFigures(),
                                        information::MonitoringReportFigures(), shell::ReceiptPrint::ReceiptFigures()};
    all += commerce::PriceListReportFigures();
    all += information::InternalReportFigures();
    all += information::SalesReportFigures();
    all += sampledetail::FsiReportFigures();
    return all;
}
