/*
 * Registers frmMaster as a child window together with a factory; registering makes no form, since
 * one is created when the factory is called.
 */
#include "masterdata/ui/RegisterWindows.h"

#include "masterdata/ui/frmMaster.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::masterdata::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({shell::forms::frmMaster, QStringLiteral("SAMPLE"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmMaster(context); });
}

} // namespace pelmora::masterdata::ui
