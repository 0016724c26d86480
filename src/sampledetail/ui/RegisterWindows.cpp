/*
 * Hands the sample detail windows, the multiple certificate page and the monitoring print entries
 * to the shell's registrar. The windows and the page go in as factories, so nothing is built here:
 * a lambda creates its widget only when called with a window context.
 */
#include "sampledetail/ui/RegisterWindows.h"

#include "sampledetail/ui/MonitoringPrintMenu.h"
#include "sampledetail/ui/MultiPrintPage.h"
#include "sampledetail/ui/frmSamSplit.h"
#include "sampledetail/ui/frmShowSampleDetail.h"
#include "sampledetail/ui/frmShowreport.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::sampledetail::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    // The factories capture nothing, so they stay valid after this function returns.
    windows.registerWindow({shell::forms::frmShowSampleDetail, QStringLiteral(" "), shell::WindowKind::TopLevel},
                           [](shell::WindowContext& context) { return new frmShowSampleDetail(context); });
    windows.registerWindow({shell::forms::frmShowreport, QStringLiteral("Sample Detail"), shell::WindowKind::TopLevel},
                           [](shell::WindowContext& context) { return new frmShowreport(context); });
    windows.registerWindow({shell::forms::frmSamSplit, QString(), shell::WindowKind::TopLevel}, // captioned by its kind
                           [](shell::WindowContext& context) { return new frmSamSplit(context); });
    // The page is created without a parent, so the caller of the factory has to place it.
    windows.registerPage(shell::lent::InformationMultiPrint,
                         [](shell::WindowContext& context) { return new MultiPrintPage(context); });
    windows.registerMenuEntries(shell::lent::InformationPopupEntries, AddMonitoringPrintEntries);
}

} // namespace pelmora::sampledetail::ui
