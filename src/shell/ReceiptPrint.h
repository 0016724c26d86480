#pragma once

#include "reporting/ReportBatch.h"
#include "reporting/ReportFigures.h"
#include "shell/ReportOpening.h"

namespace pelmora::common {
struct AppState;
}

// The receipt of sample and the physical-check list of one sample, as every screen prints them:
// the registration window, the sample detail window and the range prints of the information
// window. The request builders serve batches; the show calls preview or print one sample.
namespace pelmora::shell::ReceiptPrint {

inline const QString ReceiptReport = QStringLiteral("ReceiptOfSample_1.rpt");
inline const QString PhysicalCheckReport = QStringLiteral("PackagingDetail.rpt");

// The heading of the receipt's fee column: "Analysis fee (" + currency code + ")".
QString FeeHeading(const QString& currencyCode);

// The receipt of the sample (selected on view_sample_regis_group_detail.sample_no) with the fee
// heading "cur" and "disableExport": "Y" with the e-signature, "N" without.
reporting::BatchDocument Receipt(const QString& sampleNo, const QString& currencyCode, bool eSignature);
// The receipt's fee heading for a print without a window: that of the currency in which the
// selected samples' fees are shown (view_sample_regis_group_detail's currency, as the windows read
// it). A selection of no sample, or of samples whose fees are in different currencies, is refused.
reporting::ReportFigures ReceiptFigures();

// The physical-check list of the sample (selected on sample_regis_group.sample_no).
reporting::BatchDocument PhysicalCheck(const QString& sampleNo);

// Shows or prints the receipt. With the e-signature the session's PrintWithESignature is true
// while the report is laid out and its viewer opens, so that the viewer offers no export; after
// the call it is false in every case.
reporting::ui::frmReportViewer* ShowReceipt(common::AppState& state, const QString& sampleNo,
                                            const QString& currencyCode, bool eSignature, ReportDestination destination,
                                            const QString& caption = {});
// Shows or prints the physical-check list; PrintWithESignature is left as it is.
reporting::ui::frmReportViewer* ShowPhysicalCheck(const common::AppState& state, const QString& sampleNo,
                                                  ReportDestination destination, const QString& caption = {});

} // namespace pelmora::shell::ReceiptPrint
