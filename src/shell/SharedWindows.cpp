#include "shell/SharedWindows.h"

#include "shell/WindowRegistrar.h"

namespace pelmora::shell {

void registerSharedWindows(WindowRegistrar& windows)
{
    windows.registerWindow({QStringLiteral("frmShowSampleDetail"), QStringLiteral(" "), WindowKind::TopLevel});
    windows.registerWindow({QStringLiteral("frmShowreport"), QStringLiteral("Sample Detail"), WindowKind::TopLevel});
    windows.registerWindow({QStringLiteral("frmremarks"), QStringLiteral("Remark (Reworked)"), WindowKind::TopLevel});
    windows.registerWindow({QStringLiteral("frmPriceDate"), QStringLiteral("Price List Update"), WindowKind::TopLevel});
}

} // namespace pelmora::shell
