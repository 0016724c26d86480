#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::booking {

enum class ReservationOutcome {
    Booked,
    // A number to book is in use already in the series (or its unique index refused it); nothing
    // was booked. The booking window shows its "already existed" text.
    AlreadyExisted,
    // The batch number for which sample IDs were to be booked is not in use in the series.
    BatchNotExisted,
    // The series of the booking year has fewer numbers left than were asked for.
    NotEnoughNumbers,
};

// What one SAVE of a booking window booked: the numbers in order, and the group that the sample
// IDs booked without a batch share.
struct Reservation {
    ReservationOutcome outcome = ReservationOutcome::Booked;
    QStringList numbers;
    std::optional<qint64> groupNo;
};

} // namespace pelmora::booking
