#pragma once

class QMenu;

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::sampledetail::ui {

// The print entries that this module lends to the monitoring list's pop-up menu of the information
// window: the four draft certificates of the list's selected sample (a sample with split reports
// opens the split-report draft window instead), its receipt of sample and the two FSI analysis
// reports, each previewed in a new viewer. They read the selected sample from the hand-off values when they are chosen
// and write nothing.
void AddMonitoringPrintEntries(shell::WindowContext& context, QMenu& menu);

} // namespace pelmora::sampledetail::ui
