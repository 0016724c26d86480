/*
 * Pins the arithmetic and rules behind the registration window without opening a window or a
 * database: job totals, number texts, due dates and rights by role. The totals are compared as
 * shown text, because each amount is worked out from the rounded one before it. The due date and
 * number checks fix how odd or incomplete input is read.
 */
#include "registration/JobTotals.h"
#include "common/MoneyText.h"
#include "registration/DueDate.h"
#include "registration/RegistrationRights.h"

#include <gtest/gtest.h>

using namespace pelmora::registration;
using namespace pelmora::common;

struct TotalsCase {
    std::optional<double> lineTotal;
    // Discount and VAT are percentages given as the text of their boxes, so they may be empty or
    // hold thousands separators.
    const char* discount;
    const char* vat;
    // In the order line total, net, VAT, grand total.
    JobTotals shown;
};

class JobTotalsTest : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(JobTotalsTest, NetFromTheDiscountVatFromTheShownNetGrandFromTheShownAmounts)
{
    const TotalsCase& c = GetParam();
    EXPECT_EQ(ComputeJobTotals(c.lineTotal, c.discount, c.vat), c.shown);
}

// An empty discount or VAT counts as 0. A discount above 100 is not capped here: "1,250.000000"
// takes 1,250 off 100, leaving a net of -1,150.00, a VAT of 7% or -80.50, and a grand total of
// -1,230.50.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobTotalsTest,
    ::testing::Values(TotalsCase{1000.0, "10", "7", {"1,000.00", "900.00", "63.00", "963.00"}},
                      // The VAT of the shown 8.76 is 0.61: 9.37, not the 9.38 of the unrounded net total.
                      TotalsCase{10.0, "12.351", "7", {"10.00", "8.76", "0.61", "9.37"}},
                      TotalsCase{250.0, "", "", {"250.00", "250.00", "0.00", "250.00"}},
                      TotalsCase{100.0, "1,250.000000", "7", {"100.00", "-1,150.00", "-80.50", "-1,230.50"}},
                      TotalsCase{0.0, "0.000000", "7", {"0.00", "0.00", "0.00", "0.00"}},
                      // No usable exchange rate: nothing is divided and nothing is shown.
                      TotalsCase{std::nullopt, "10", "7", {"", "", "", ""}}));

// PriceText drops the zero before the point, while the totals above show "0.00". ShownNumber
// accepts the separators these texts contain, and returns no value for text that is not wholly a
// number.
TEST(MoneyTextTest, FormatsOfTheWindow)
{
    EXPECT_EQ(MoneyText(1234567.891), "1,234,567.89");
    EXPECT_EQ(PriceText(0), ".00");
    EXPECT_EQ(PriceText(0.5), ".50");
    EXPECT_EQ(PriceText(617.25), "617.25");
    EXPECT_EQ(PriceText(1234.5), "1,234.50");
    EXPECT_EQ(PercentText(7.5), "7.500000");
    EXPECT_EQ(PercentText(0), "0.000000");
    EXPECT_EQ(ShownNumber("1,234.500000"), 1234.5);
    EXPECT_EQ(ShownNumber("1.2."), std::nullopt);
    EXPECT_EQ(ShownNumber(""), std::nullopt);
}

// From Friday the 12th, one day gives Saturday the 13th. Two days pass over Sunday to Monday the
// 15th, or to the 16th when that Monday is a holiday. The fraction of 2.5 adds nothing.
TEST(DueDateTest, WorkingDaysSkipSundaysAndHolidaysButNotSaturdays)
{
    const QDate friday(2015, 6, 12);
    const HolidayCalendar none;
    const HolidayCalendar monday15({QDate(2015, 6, 15)});
    EXPECT_EQ(DueDateAfter(friday, 1, none), QDate(2015, 6, 13));
    EXPECT_EQ(DueDateAfter(friday, 2, none), QDate(2015, 6, 15));
    EXPECT_EQ(DueDateAfter(friday, 2, monday15), QDate(2015, 6, 16));
    EXPECT_EQ(DueDateAfter(friday, 2.5, none), QDate(2015, 6, 15));
    EXPECT_EQ(DueDateAfter(QDate(2015, 6, 13), 1, none), QDate(2015, 6, 15));
    // Below one day the due date is the receive date, whatever day that is.
    EXPECT_EQ(DueDateAfter(QDate(2015, 6, 14), 0.5, none), QDate(2015, 6, 14));
    EXPECT_EQ(DueDateAfter(friday, 0, monday15), friday);
}

// Unlike ShownNumber, this reads as far as the number goes: "1.2.3" gives 1.2, and text without
// digits gives 0.
TEST(DueDateTest, TheDaysBoxCountsItsLeadingNumber)
{
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("."), 0);
    EXPECT_EQ(LeadingNumber(".5"), 0.5);
    EXPECT_EQ(LeadingNumber("2.5"), 2.5);
    EXPECT_EQ(LeadingNumber(" 12"), 12);
    EXPECT_EQ(LeadingNumber("1.2.3"), 1.2);
}

// Checks both sides of a role's rights: the view-only flag and the table of actions. A code that
// is not known, the empty one included, ends up with viewing rights.
TEST(RegistrationRightsTest, TheLabManagerAndUnknownCodesViewOnly)
{
    using A = RegistrationAction;
    for (const char* role : {"RC", "CS", "SSD", "AsstGM"}) {
        EXPECT_FALSE(RegistrationRights::isViewOnly(pelmora::common::Role::fromStored(role))) << role;
        for (A action : {A::SaveJob, A::PickCustomer, A::PickSampleId, A::DeleteSample})
            EXPECT_TRUE(RegistrationRights::table().allows(pelmora::common::Role::fromStored(role), action)) << role;
    }
    for (const char* role : {"LM", "lm", "Guest", ""}) {
        EXPECT_TRUE(RegistrationRights::isViewOnly(pelmora::common::Role::fromStored(role))) << role;
        for (A action : {A::CopyJob, A::GenerateSampleIds, A::DeleteJob, A::PickBatchNo, A::PickCertificateCustomer})
            EXPECT_TRUE(RegistrationRights::table().denies(pelmora::common::Role::fromStored(role), action)) << role;
    }
}
