/*
 * Turns a typed total into a whole count, or nothing.
 */
#include "booking/BookingCount.h"

#include "booking/JobNumbers.h"
#include "common/ValueChecks.h"

#include <cmath>

namespace pelmora::booking {

std::optional<int> bookingCount(const QString& total)
{
    const std::optional<double> number = common::ParseNumber(total.trimmed());
    if (!number)
        return std::nullopt;
    const double count = std::nearbyint(*number); // the default rounding: half to even
    // Checked as a double after rounding: 0.5 becomes 0 and is refused, and a huge value is
    // refused before the cast to int.
    if (count < 1 || count > double(JobNumbers::batchNumbers().last()))
        return std::nullopt;
    return int(count);
}

} // namespace pelmora::booking
