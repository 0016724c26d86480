/*
 * Registers the configuration window together with a factory that creates a new frmconfig on each
 * call and hands it back as a raw pointer.
 */
#include "config/ui/RegisterWindows.h"

#include "config/ui/frmconfig.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::config::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({shell::forms::frmconfig, QStringLiteral("Configuration"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmconfig(context); });
}

} // namespace pelmora::config::ui
