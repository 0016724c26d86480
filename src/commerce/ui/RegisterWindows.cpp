/*
 * Gives the window registrar one entry for each of five commerce windows: a form name, a title, a
 * window kind and a function that creates the window. No window is built here; a creating function
 * makes a new one from the context it is handed whenever it is called. The quotation and price
 * list are child windows, while the other three are top-level ones.
 */
#include "commerce/ui/RegisterWindows.h"

#include "commerce/ui/frmItemList.h"
#include "commerce/ui/frmPriceDate.h"
#include "commerce/ui/frmPriceList.h"
#include "commerce/ui/frmQuotation.h"
#include "commerce/ui/frmRefQuotation.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"

namespace pelmora::commerce::ui {

void registerWindows(shell::WindowRegistrar& windows)
{
    // The creating functions capture nothing, so they stay valid after this function returns and
    // depend only on the context passed to them.
    windows.registerWindow({shell::forms::frmQuotation, QStringLiteral("Quotation"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmQuotation(context); });
    windows.registerWindow({shell::forms::frmPriceList, QStringLiteral("Price List"), shell::WindowKind::Child, true},
                           [](shell::WindowContext& context) { return new frmPriceList(context); });
    windows.registerWindow(
        {shell::forms::frmPriceDate, QStringLiteral("Price List Update"), shell::WindowKind::TopLevel},
        [](shell::WindowContext& context) { return new frmPriceDate(context); });
    windows.registerWindow(
        {shell::forms::frmItemList, QStringLiteral("Group-Item Maintanance List"), shell::WindowKind::TopLevel},
        [](shell::WindowContext& context) { return new frmItemList(context); });
    windows.registerWindow(
        {shell::forms::frmRefQuotation, QStringLiteral("Quotation Referance"), shell::WindowKind::TopLevel},
        [](shell::WindowContext& context) { return new frmRefQuotation(context); });
}

} // namespace pelmora::commerce::ui
