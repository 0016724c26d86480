#pragma once

#include "approval/CautionReport.h"

namespace pelmora::common {
struct AppState;
}

namespace pelmora::approval::ui {

// Opens the MRL caution report for the filter in a new viewer beside the screen. A template that
// cannot be opened or laid out is shown as a warning and nothing else happens.
void ShowCautionReport(const common::AppState& state, const CautionReport::CautionReportFilter& filter);

} // namespace pelmora::approval::ui
