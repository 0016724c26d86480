/*
 * Gives the shell's registrar a factory for the information window and for each of its two report
 * pages.
 */
#include "information/ui/RegisterWindows.h"

#include "information/ui/InternalReportTab.h"
#include "information/ui/SalesSummaryTab.h"
#include "information/ui/frmInformation.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"
#include "shell/WindowRegistry.h"

namespace pelmora::information::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow(
        {shell::forms::frmInformation, QStringLiteral("Information"), shell::WindowKind::Child, true},
        [](shell::WindowContext& context) { return new frmInformation(context); });
    // The pages are registered under shell::lent names and get only the application state, without
    // a parent, while the window above receives the whole context.
    windows.registerPage(shell::lent::InformationInternalReport,
                         [](shell::WindowContext& context) { return new InternalReportTab(context.state); });
    windows.registerPage(shell::lent::InformationSalesSummary,
                         [](shell::WindowContext& context) { return new SalesSummaryTab(context.state); });
}

} // namespace pelmora::information::ui
