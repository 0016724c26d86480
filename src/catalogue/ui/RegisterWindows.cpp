#include "catalogue/ui/RegisterWindows.h"

#include "catalogue/ui/frmEditItem.h"
#include "catalogue/ui/frmItemMRL.h"
#include "catalogue/ui/frmitem.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::catalogue::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({shell::forms::frmitem, QStringLiteral("ANALYSIS ITEMS"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmitem(context); });
    windows.registerWindow(
        {shell::forms::frmEditItem, QStringLiteral("Multiple Update Item"), shell::WindowKind::Child, true},
        [](shell::WindowContext& context) { return new frmEditItem(context); });
    windows.registerWindow({shell::forms::frmItemMRL, QStringLiteral("MANAGE MRL"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmItemMRL(context); });
}

} // namespace pelmora::catalogue::ui
