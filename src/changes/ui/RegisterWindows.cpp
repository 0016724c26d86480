/*
 * Ties each change-request form name to a caption, a window kind and a factory, and hands them to
 * the registrar. No window is built while this runs: a form comes into being when its factory is
 * called with a WindowContext. The menu, the request grid, the two approval lists and the status
 * list are registered as Child windows, the edit and show dialogs as TopLevel.
 */
#include "changes/ui/RegisterWindows.h"

#include "changes/ui/FrmApprovedRull.h"
#include "changes/ui/FrmAstatus.h"
#include "changes/ui/FrmChang.h"
#include "changes/ui/FrmEditMethod.h"
#include "changes/ui/FrmMenuEdit.h"
#include "changes/ui/FrmeditResult.h"
#include "changes/ui/Frmmethodshow.h"
#include "changes/ui/frmApproveMethod.h"
#include "changes/ui/frmResultshow.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::changes::ui {

// The factories capture nothing, so they can outlive this call; all they need arrives through the
// context. Each returns a bare new object without passing a parent, so whoever calls the factory
// has to take over its ownership.
void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({shell::forms::FrmMenuEdit, QStringLiteral("MENU"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new FrmMenuEdit(context); });
    windows.registerWindow({shell::forms::FrmChang, QStringLiteral("LOQ "), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new FrmChang(context); });
    windows.registerWindow(
        {shell::forms::FrmApprovedRull, QStringLiteral("Assistant GM Approve"), shell::WindowKind::Child, true},
        [](shell::WindowContext& context) { return new FrmApprovedRull(context); });
    windows.registerWindow({shell::forms::frmApproveMethod, QStringLiteral("xxxx"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmApproveMethod(context); });
    windows.registerWindow(
        {shell::forms::FrmAstatus, QStringLiteral("Status of Change Request"), shell::WindowKind::Child, true},
        [](shell::WindowContext& context) { return new FrmAstatus(context); });
    windows.registerWindow(
        {shell::forms::FrmeditResult, QStringLiteral("Edit Result"), shell::WindowKind::TopLevel, true},
        [](shell::WindowContext& context) { return new FrmeditResult(context); });
    windows.registerWindow(
        {shell::forms::FrmEditMethod, QStringLiteral("Edit Method"), shell::WindowKind::TopLevel, true},
        [](shell::WindowContext& context) { return new FrmEditMethod(context); });
    // This entry and the next leave out the fourth value and so take its default, unlike the ones
    // above. They also share one caption, so only the form name tells the two apart.
    windows.registerWindow(
        {shell::forms::frmResultshow, QStringLiteral("Show Change of Request"), shell::WindowKind::TopLevel},
        [](shell::WindowContext& context) { return new frmResultshow(context); });
    windows.registerWindow(
        {shell::forms::Frmmethodshow, QStringLiteral("Show Change of Request"), shell::WindowKind::TopLevel},
        [](shell::WindowContext& context) { return new Frmmethodshow(context); });
}

} // namespace pelmora::changes::ui
