#include "documents/ui/RegisterWindows.h"

#include "documents/ui/frmDateEntry.h"
#include "documents/ui/frmViewPDF.h"
#include "shell/WindowRegistrar.h"
#include "shell/WindowRegistry.h"

namespace pelmora::documents::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({QStringLiteral("frmDateEntry"), QStringLiteral("Date Entry"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& c) { return new frmDateEntry(c); });
    windows.registerWindow({QStringLiteral("frmViewPDF"), QStringLiteral("VIEW PDF"), shell::WindowKind::TopLevel},
                           [](shell::WindowContext& c) { return new frmViewPDF(c); });
}

} // namespace pelmora::documents::ui
