/*
 * Hands the shell a description and a factory for each document screen, so that a window is built
 * only when its factory is called with a context.
 */
#include "documents/ui/RegisterWindows.h"

#include "documents/ui/frmDateEntry.h"
#include "documents/ui/frmIso.h"
#include "documents/ui/frmViewPDF.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"
#include "shell/WindowRegistry.h"

namespace pelmora::documents::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    windows.registerWindow({shell::forms::frmDateEntry, QStringLiteral("Date Entry"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& c) { return new frmDateEntry(c); });
    windows.registerWindow({shell::forms::frmIso, QStringLiteral(" ISO"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& c) { return new frmIso(c); });
    // Unlike the two child windows, the PDF viewer is a top-level window and leaves the last field
    // of its description at the default.
    windows.registerWindow({shell::forms::frmViewPDF, QStringLiteral("VIEW PDF"), shell::WindowKind::TopLevel},
                           [](shell::WindowContext& c) { return new frmViewPDF(c); });
}

} // namespace pelmora::documents::ui
