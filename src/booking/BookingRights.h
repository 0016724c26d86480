#pragma once

#include "workflow/RuleTable.h"

namespace pelmora::booking {

enum class BookingAction {
    // Withdraw a booking that another staff member booked.
    WithdrawOthersBooking,
};

// The rights of the booking windows: a user withdraws his own bookings; only SystemSupport withdraws
// anyone's.
inline const workflow::RuleTable<BookingAction>& bookingRights()
{
    static const workflow::RuleTable<BookingAction> table{
        workflow::RuleTable<BookingAction>::allowOnly(BookingAction::WithdrawOthersBooking, {}),
    };
    return table;
}

} // namespace pelmora::booking
