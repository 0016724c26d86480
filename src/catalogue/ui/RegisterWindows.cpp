#include "catalogue/ui/RegisterWindows.h"

#include "catalogue/ui/frmEditItem.h"
#include "catalogue/ui/frmItemMRL.h"
#include "catalogue/ui/frmitem.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::catalogue::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({QStringLiteral("frmitem"), QStringLiteral("ANALYSIS ITEMS"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmitem(context); });
    windows.registerWindow({QStringLiteral("frmEditItem"), QStringLiteral("Multiple Update Item"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmEditItem(context); });
    windows.registerWindow({QStringLiteral("frmItemMRL"), QStringLiteral("MANAGE MRL"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmItemMRL(context); });
}

} // namespace pelmora::catalogue::ui
