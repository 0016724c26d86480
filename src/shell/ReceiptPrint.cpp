/*
 * Ties two report files to a selection on one sample number and passes the resulting documents to
 * ShowReport. The receipt's fee heading comes by two routes: from the caller's currency code in
 * Receipt(), or from the document's selected rows in ReceiptFigures(). Both go through
 * FeeHeading(), so the wording cannot differ.
 */
#include "shell/ReceiptPrint.h"

#include "common/AppState.h"
#include "reporting/ReportDocument.h"

namespace pelmora::shell::ReceiptPrint {

using reporting::BatchDocument;
using reporting::Selection;

QString FeeHeading(const QString& currencyCode)
{
    // "USD" gives "Analysis fee (USD)"; an empty code leaves empty brackets.
    return QStringLiteral("Analysis fee (") + currencyCode + QLatin1Char(')');
}

BatchDocument Receipt(const QString& sampleNo, const QString& currencyCode, bool eSignature)
{
    return {ReceiptReport,
            Selection::field(QStringLiteral("view_sample_regis_group_detail.sample_no")).eq(sampleNo),
            {{QStringLiteral("cur"), FeeHeading(currencyCode)},
             {QStringLiteral("disableExport"), eSignature ? QStringLiteral("Y") : QStringLiteral("N")}}};
}

reporting::ReportFigures ReceiptFigures()
{
    const auto compute = [](db::Database&, const reporting::ReportDocument& document) {
        const QString currency =
            reporting::OneSelectedValue(document, QStringLiteral("currency"), QStringLiteral("currency of fees"));
        // The key must stay equal to the "cur" in Receipt(), or the two routes would set different
        // formulas.
        return reporting::FormulaValues{{QStringLiteral("cur"), FeeHeading(currency)}};
    };
    return {ReceiptReport, compute, {}};
}

BatchDocument PhysicalCheck(const QString& sampleNo)
{
    return {PhysicalCheckReport, Selection::field(QStringLiteral("sample_regis_group.sample_no")).eq(sampleNo), {}};
}

reporting::ui::frmReportViewer* ShowReceipt(common::AppState& state, const QString& sampleNo,
                                            const QString& currencyCode, bool eSignature, ReportDestination destination,
                                            const QString& caption)
{
    if (eSignature)
        state.PrintWithESignature = true;
    // The destructor runs after ShowReport has returned or thrown, so the flag holds throughout
    // the call and cannot leak into the next report.
    struct Reset {
        common::AppState& state;
        ~Reset() { state.PrintWithESignature = false; }
    } reset{state};
    return ShowReport(state, Receipt(sampleNo, currencyCode, eSignature), destination, caption);
}

reporting::ui::frmReportViewer* ShowPhysicalCheck(const common::AppState& state, const QString& sampleNo,
                                                  ReportDestination destination, const QString& caption)
{
    return ShowReport(state, PhysicalCheck(sampleNo), destination, caption);
}

} // namespace pelmora::shell::ReceiptPrint
