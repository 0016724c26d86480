/*
 * Checks how bookingCount reads a typed total: halves go to the even neighbour, so 2.5 gives 2 and
 * 3.5 gives 4.
 */
#include "booking/BookingCount.h"

#include <gtest/gtest.h>

using pelmora::booking::bookingCount;

namespace {

TEST(BookingCountTest, ATotalIsReadAsANumberAndRoundedHalfToEven)
{
    // 0.4 rounds to 0 and is refused like a negative number; 99999 is the largest total accepted
    // here.
    const struct {
        const char* total;
        std::optional<int> count;
    } cases[] = {
        {"3", 3},
        {" 2 ", 2},
        {"2.5", 2},
        {"3.5", 4},
        {"1e2", 100},
        {"99999", 99999},
        {"0.4", std::nullopt},
        {"00", std::nullopt},
        {"-3", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1,000", std::nullopt},
        {"100000", std::nullopt},
        {"40000000000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bookingCount(c.total), c.count) << c.total;
}

} // namespace
