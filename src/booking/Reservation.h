#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::booking {

enum class ReservationOutcome {
    Booked,
    // A number to book is taken already (its unique index refused it); nothing was booked. The
    // booking window shows its "already existed" text.
    AlreadyExisted,
};

// What one SAVE of a booking window booked: the numbers in order, and the group that the sample
// IDs booked without a batch share.
struct Reservation {
    ReservationOutcome outcome = ReservationOutcome::Booked;
    QStringList numbers;
    std::optional<qint64> groupNo;
};

} // namespace pelmora::booking
