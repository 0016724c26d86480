/*
 * Registers four top-level windows without a factory; a later registration under the same form
 * name brings the real form, so this has to run before the modules register theirs.
 */
#include "shell/SharedWindows.h"

#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::shell {

void registerSharedWindows(WindowRegistrar& windows)
{
    windows.registerWindow({shell::forms::frmShowSampleDetail, QStringLiteral(" "), WindowKind::TopLevel});
    windows.registerWindow({shell::forms::frmShowreport, QStringLiteral("Sample Detail"), WindowKind::TopLevel});
    windows.registerWindow({shell::forms::frmremarks, QStringLiteral("Remark (Reworked)"), WindowKind::TopLevel});
    windows.registerWindow({shell::forms::frmPriceDate, QStringLiteral("Price List Update"), WindowKind::TopLevel});
}

} // namespace pelmora::shell
