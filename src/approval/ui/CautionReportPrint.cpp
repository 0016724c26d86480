/*
 * Opens the caution report, prepares it for the filter and hands it to the viewer, stopping at the
 * first step that fails.
 */
#include "approval/ui/CautionReportPrint.h"

#include "reporting/ReportDocument.h"
#include "reporting/ReportError.h"
#include "shell/ReportOpening.h"
#include "widgets/MessageBoxes.h"

namespace pelmora::approval::ui {

void ShowCautionReport(const common::AppState& state, const CautionReport::CautionReportFilter& filter)
{
    const std::unique_ptr<reporting::ReportDocument> report = shell::OpenReport(state, CautionReport::kReportName);
    if (!report)
        return;
    // Only a ReportError is turned into a warning here; other exceptions pass on to the caller.
    try {
        CautionReport::prepare(*report, filter);
    } catch (const reporting::ReportError& e) {
        widgets::ShowWarning(e.text());
        return;
    }
    shell::ShowReport(state, *report, shell::ReportDestination::Viewer);
}

} // namespace pelmora::approval::ui
