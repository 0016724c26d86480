/*
 * Passes the kind to the modal pick list and takes the number back through the shared AppState, so
 * the kind is set before the window opens.
 */
#include "booking/ui/BatchNumberPick.h"

#include "common/AppState.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"

namespace pelmora::booking::ui {

std::optional<QString> pickBatchNumber(common::AppState& state, shell::WindowRegistry& windows, const QString& kind)
{
    state.handOff.BookingRegisFlag = kind;
    if (!windows.showModal(shell::forms::frmReserveBatchno))
        return std::nullopt;
    return state.PickedReservedBatchNo;
}

} // namespace pelmora::booking::ui
