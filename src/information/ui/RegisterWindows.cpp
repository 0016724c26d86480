#include "information/ui/RegisterWindows.h"

#include "information/ui/frmInformation.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::information::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({QStringLiteral("frmInformation"), QStringLiteral("Information"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmInformation(context); });
}

} // namespace pelmora::information::ui
