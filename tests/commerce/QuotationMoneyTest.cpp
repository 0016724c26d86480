#include "commerce/QuotationMoney.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

using namespace pelmora::commerce;

TEST(QuotationMoneyTest, EachFigureComesFromTheShownFigureBeforeIt)
{
    struct Case {
        Cents total;
        QString samples, discount, vat;
        QuotationTotals expected;
    };
    const QList<Case> cases = {
        // Two samples, 10 % discount and 7 % VAT on 1,000.00.
        {100000, "2", "10", "7", {"1,000.00", "2,000.00", "1,800.00", "126.00", "1,926.00", "200.00"}},
        // Half a cent goes up: 0.05 less 10 % is 0.045 (so nothing is taken off); 7 % of 1.50 is 0.105.
        {5, "1", "10", "", {"0.05", "0.05", "0.05", "0.00", "0.05", "0.00"}},
        {150, "1", "0", "7", {"1.50", "1.50", "1.50", "0.11", "1.61", "0.00"}},
        // Empty boxes: one sample, no discount, no VAT.
        {12345, "", "", "", {"123.45", "123.45", "123.45", "0.00", "123.45", "0.00"}},
        // A discount with a fraction of a percent.
        {100000, "3", "12.5", "7", {"1,000.00", "3,000.00", "2,625.00", "183.75", "2,808.75", "375.00"}},
        {0, "1", "0.00", "7", {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeQuotationTotals(c.total, c.samples, c.discount, c.vat), c.expected)
            << c.total << " " << c.discount.toStdString();
}

TEST(QuotationMoneyTest, NumberBoxesAreReadStrictly)
{
    for (const QString text : {"", " ", "10", "12.5", ".5", "007"})
        EXPECT_TRUE(IsQuotationNumber(text)) << text.toStdString();
    for (const QString text : {"1.2.3", "1,000", "abc", "5%", "1e999"})
        EXPECT_FALSE(IsQuotationNumber(text)) << text.toStdString();
}

TEST(QuotationMoneyTest, AmountsBecomeCentsHalfAwayFromZero)
{
    EXPECT_EQ(ToCents(0.285), 29);
    EXPECT_EQ(ToCents(0.125), 13);
    EXPECT_EQ(ToCents(-0.125), -13);
    EXPECT_EQ(ToCents(4500), 450000);
    EXPECT_EQ(CentsText(123456789), "1,234,567.89");
    EXPECT_EQ(CentsText(-5), "-0.05");
}
