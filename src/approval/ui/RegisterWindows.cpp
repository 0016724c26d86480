/*
 * Hands the registrar three windows, each as a description paired with a factory that creates the
 * form from a WindowContext. The factories capture nothing, so they can be kept and called after
 * registerWindows has returned.
 */
#include "approval/ui/RegisterWindows.h"

#include "approval/ui/frmApprove.h"
#include "approval/ui/frmitemreworks.h"
#include "approval/ui/frmremarks.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"
#include "shell/WindowRegistry.h"

namespace pelmora::approval::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    // The main screens' catalogue and the shell declare the windows; their factories live here.
    windows.registerWindow({shell::forms::frmApprove, QStringLiteral("Approval"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmApprove(context); });
    windows.registerWindow({shell::forms::frmremarks, QStringLiteral("Remark (Reworked)"), shell::WindowKind::TopLevel},
                           [](shell::WindowContext& context) { return new frmremarks(context); });
    // Shares its title with frmApprove, so the form name, not the title, tells the two apart.
    windows.registerWindow({shell::forms::frmitemreworks, QStringLiteral("Approval"), shell::WindowKind::TopLevel},
                           [](shell::WindowContext& context) { return new frmitemreworks(context); });
}

} // namespace pelmora::approval::ui
