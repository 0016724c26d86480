#include "registration/ui/RegisterWindows.h"

#include "registration/ui/frmGroupitemList.h"
#include "registration/ui/frmSample_regisJBL.h"
#include "shell/WindowRegistrar.h"
#include "shell/WindowRegistry.h"

namespace pelmora::registration::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    // The main screens' catalogue declares the window; the registration replaces its placeholder.
    windows.registerWindow({QStringLiteral("frmSample_regisJBL"), QStringLiteral("JBL"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmSample_regisJBL(context); });
    // The analysis selection of one sample, opened by the registration window through
    // ChooseSampleAnalyses() with its request.
    windows.registerWindow({QStringLiteral("frmGroupitemList"), QStringLiteral("Items"), shell::WindowKind::TopLevel},
                           [](shell::WindowContext& context) { return new frmGroupitemList(context); });
}

} // namespace pelmora::registration::ui
