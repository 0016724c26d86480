/*
 * Ties the name of each registration window to its title, its kind and a factory, and hands them
 * to the registrar one after another. The factories capture nothing and take all they need from
 * the context passed to them, so a window is built only when its factory is called.
 */
#include "registration/ui/RegisterWindows.h"

#include "registration/ui/frmCustomerList.h"
#include "registration/ui/frmGroupitemList.h"
#include "registration/ui/frmReserveBatchno.h"
#include "registration/ui/frmReserveSample.h"
#include "registration/ui/frmSample.h"
#include "registration/ui/frmSample_BatchNo.h"
#include "registration/ui/frmSample_regisJBL.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"
#include "shell/WindowRegistry.h"

namespace pelmora::registration::ui {

// Only the main window is a child window and sets the fourth field; the others are top-level and
// leave that field out.
void registerWindows(shell::WindowRegistrar& windows)
{
    using shell::WindowContext;
    using shell::WindowKind;
    // The main screens' catalogue declares the window; the registration replaces its placeholder.
    windows.registerWindow({shell::forms::frmSample_regisJBL, QStringLiteral("JBL"), WindowKind::Child, true},
                           [](WindowContext& context) { return new frmSample_regisJBL(context); });
    // The analysis selection of one sample, opened by the registration window through
    // ChooseSampleAnalyses() with its request.
    windows.registerWindow({shell::forms::frmGroupitemList, QStringLiteral("Items"), WindowKind::TopLevel},
                           [](WindowContext& context) { return new frmGroupitemList(context); });
    // The pickers, opened modally by name (WindowRegistry::showModal); they hand back Picked*.
    windows.registerWindow({shell::forms::frmCustomerList, QStringLiteral("Customer "), WindowKind::TopLevel},
                           [](WindowContext& c) { return new frmCustomerList(c); });
    // The factory keeps no pointer to the window it makes, so nothing here deletes it.
    windows.registerWindow({shell::forms::frmSample, QStringLiteral("Sample "), WindowKind::TopLevel},
                           [](WindowContext& c) { return new frmSample(c); });
    // The name and the class in the factory must belong together: a mixed-up pair would still
    // compile and open the wrong window under this name.
    windows.registerWindow({shell::forms::frmSample_BatchNo, QStringLiteral("JB"), WindowKind::TopLevel},
                           [](WindowContext& c) { return new frmSample_BatchNo(c); });
    windows.registerWindow({shell::forms::frmReserveBatchno, QStringLiteral("BATCH NO"), WindowKind::TopLevel},
                           [](WindowContext& c) { return new frmReserveBatchno(c); });
    // The batch number and sample ID pickers are separate windows, each under its own name.
    windows.registerWindow({shell::forms::frmReserveSample, QStringLiteral("Sample ID"), WindowKind::TopLevel},
                           [](WindowContext& c) { return new frmReserveSample(c); });
}

} // namespace pelmora::registration::ui
