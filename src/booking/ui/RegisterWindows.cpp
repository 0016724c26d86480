/*
 * Ties the booking form names to a title, a window kind and a factory that builds the widget from
 * the WindowContext handed to it. The two number-booking forms share the class frmReserveNumbers
 * and differ in their series letter and in whether batch numbers are typed. The edit dialog is the
 * one TopLevel window here; the others are Child windows.
 */
#include "booking/ui/RegisterWindows.h"

#include "booking/ui/frmMenuBatchReserve.h"
#include "booking/ui/frmReserveEdit.h"
#include "booking/ui/frmReserveList.h"
#include "booking/ui/frmReserveNumbers.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistrar.h"
#include "shell/WindowRegistry.h"

namespace pelmora::booking::ui {

// The factories capture nothing and draw on the context alone, so they stay valid after this
// function has returned.
void registerWindows(shell::WindowRegistrar& windows)
{
    using shell::WindowContext;
    using shell::WindowKind;
    // The main screens' catalogue declares these four; the booking module replaces their placeholders.
    windows.registerWindow({shell::forms::frmMenuBatchReserve, QStringLiteral("MENU"), WindowKind::Child, true},
                           [](WindowContext& c) { return new frmMenuBatchReserve(c); });
    windows.registerWindow({shell::forms::frmReserveJBL, QStringLiteral("Booking JBL Number"), WindowKind::Child, true},
                           [](WindowContext& c) {
                               // The letter is the series key: the booking list searches with the
                               // same "L" for its JBL button and "I" for JBI.
                               return new frmReserveNumbers(c,
                                                            {.kind = QStringLiteral("L"), .typedBatchNumbers = false});
                           });
    windows.registerWindow({shell::forms::frmReserveJBI, QStringLiteral("Booking JBI Number"), WindowKind::Child, true},
                           [](WindowContext& c) {
                               return new frmReserveNumbers(c,
                                                            {.kind = QStringLiteral("I"), .typedBatchNumbers = true});
                           });
    windows.registerWindow({shell::forms::frmReserveList, QStringLiteral("Booking List For Batch No. / Sample ID"),
                            WindowKind::Child, true},
                           [](WindowContext& c) { return new frmReserveList(c); });
    // Opened by the booking list with a ReserveEditRequest (shell/ModalExchange.h).
    windows.registerWindow({shell::forms::frmReserveEdit, QStringLiteral("Edit Batch No"), WindowKind::TopLevel},
                           [](WindowContext& c) { return new frmReserveEdit(c); });
}

} // namespace pelmora::booking::ui
