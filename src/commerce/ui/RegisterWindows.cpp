#include "commerce/ui/RegisterWindows.h"

#include "commerce/ui/frmQuotation.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::commerce::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({QStringLiteral("frmQuotation"), QStringLiteral("Quotation"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmQuotation(context); });
    windows.registerWindow({QStringLiteral("frmItemList"), QStringLiteral("Group-Item Maintanance List"), shell::WindowKind::TopLevel});
}

} // namespace pelmora::commerce::ui
