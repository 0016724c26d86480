#pragma once

#include <QString>
#include <optional>

namespace pelmora::booking {

// How many numbers a total box of a booking window asks for: its text read as a number (C locale)
// and rounded half to even (2.5 books 2, 3.5 books 4). Nothing when the text is no number, or the
// count is below 1 or above the numbers that one year of a series holds.
std::optional<int> bookingCount(const QString& total);

} // namespace pelmora::booking
