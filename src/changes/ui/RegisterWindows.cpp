#include "changes/ui/RegisterWindows.h"

#include "changes/ui/FrmChang.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::changes::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({QStringLiteral("FrmChang"), QStringLiteral("LOQ "), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new FrmChang(context); });
}

} // namespace pelmora::changes::ui
