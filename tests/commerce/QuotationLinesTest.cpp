/*
 * Checks how quotation lines turn into grid rows, a total and an item count, how a grid row leads
 * back to its line, and what removing a member or a line does to the rest. The two helpers build
 * lines in memory, so no stored quotation is involved. A group is charged by its own amount, and
 * the prices of its members count only once one of them is removed.
 */
#include "commerce/QuotationLines.h"
#include "commerce/QuotationMoney.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

using namespace pelmora::commerce;
using namespace pelmora::workflow;

namespace {

TestLineRecord item(const QString& name, double amount, const QString& method = QStringLiteral("ICP-MS"))
{
    TestLineRecord line;
    line.Flag = QStringLiteral("i");
    line.Name = name;
    line.MethodDetail = method;
    line.Amount = amount;
    return line;
}

TestLineRecord group(const QString& name, double amount, const QString& type, const QList<qint64>& memberPrices)
{
    TestLineRecord line;
    line.Flag = QStringLiteral("g");
    line.Name = name;
    line.MethodDetail = QStringLiteral("N/A");
    line.Amount = amount;
    line.PirceGroupType = type;
    int n = 0;
    for (qint64 price : memberPrices) {
        TestDetailRecord member;
        // The counter goes up before use, so the names run from "member 1".
        member.ItemName = QStringLiteral("%1 member %2").arg(name).arg(++n);
        member.MethodDetail = QStringLiteral("N/A");
        member.Amount = price;
        line.Details.append(member);
    }
    return line;
}

} // namespace

TEST(QuotationLinesTest, NoLinesShowOneEmptyRowAndNothingToPay)
{
    const QList<TestLineRecord> none;
    EXPECT_EQ(QuotationGridRows(none), QList<QuotationGridRow>{QuotationGridRow{}});
    EXPECT_EQ(ItemCountText(none), " Total 0 items ");
    EXPECT_EQ(LinesTotal(none), 0);
    // The empty row is only for show: row 1 leads to no line.
    EXPECT_EQ(PositionOfRow(none, 1), std::nullopt);
}

TEST(QuotationLinesTest, AnItemAndAGroupOfThreeShowFiveRowsAndFourItems)
{
    // One row for the item, one for the group and three for its members make five. The count text
    // leaves out the group's own row and says four. The members add up to 310, but the total is
    // 100 + 250 = 350.
    const QList<TestLineRecord> lines = {item("Moisture", 100, "N/A"), group("Heavy metals", 250, "Y", {100, 120, 90})};
    const QList<QuotationGridRow> rows = QuotationGridRows(lines);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], (QuotationGridRow{" Moisture", "", "100.00"})) << "a line's N/A method is left empty";
    EXPECT_EQ(rows[1], (QuotationGridRow{" Heavy metals", "", "250.00"}));
    EXPECT_EQ(rows[2], (QuotationGridRow{QStringLiteral("       \u2022      Heavy metals member 1"), " N/A", "100.00"}))
        << "a member's N/A is shown";
    EXPECT_EQ(rows[4].price, "90.00");
    EXPECT_EQ(CentsText(LinesTotal(lines)), "350.00") << "a group counts its charged amount, not its members";
    EXPECT_EQ(ItemCountText(lines), " Total 4 items ");
}

TEST(QuotationLinesTest, GridRowsLeadToTheirLineAndMember)
{
    const QList<TestLineRecord> lines = {group("Metals", 500, "Y", {100, 200}), item("Moisture", 100),
                                         group("Dyes", 300, "N", {150})};
    // Rows count from 1, lines and members from 0. Metals takes rows 1 to 3, Moisture row 4 and
    // Dyes rows 5 and 6, so 0 and 7 lie just outside.
    struct Case {
        int row;
        std::optional<LinePosition> position;
    };
    const QList<Case> cases = {
        {1, LinePosition{0, std::nullopt}},
        {2, LinePosition{0, 0}},
        {3, LinePosition{0, 1}},
        {4, LinePosition{1, std::nullopt}},
        {5, LinePosition{2, std::nullopt}},
        {6, LinePosition{2, 0}},
        {7, std::nullopt},
        {0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionOfRow(lines, c.row), c.position) << "row " << c.row;
}

TEST(QuotationLinesTest, RemovingAMemberChargesTheGroupByItsItems)
{
    struct Case {
        QList<qint64> prices;
        double expectedAmount;
    };
    // A "Y" group charged 500 loses its first member (100): the rest cost 300, or 600.
    const QList<Case> cases = {{{100, 100, 200}, 300}, {{100, 300, 300}, 500}};
    for (const Case& c : cases) {
        QList<TestLineRecord> lines = {group("Metals", 500, "Y", c.prices), item("Moisture", 100)};
        // The group pays the lower of its old charge and the sum of the remaining members: 300 is
        // below 500 and replaces it, while 600 is above and leaves 500. The price type becomes "N"
        // in both cases.
        DeleteGroupMember(lines, 0, 0);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].Amount, c.expectedAmount);
        EXPECT_EQ(lines[0].PirceGroupType, "N");
        EXPECT_EQ(lines[0].DetailCount(), 2);
    }
}

TEST(QuotationLinesTest, TheLastMemberTakesItsLineAndTheNextLinesMoveUp)
{
    QList<TestLineRecord> lines = {group("Dyes", 300, "N", {150}), group("Metals", 500, "Y", {100, 200}),
                                   item("Moisture", 100)};
    // Dyes has a single member, so its whole line goes and Metals moves from index 1 to 0.
    DeleteGroupMember(lines, 0, 0);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Name, "Metals");
    EXPECT_EQ(lines[0].PirceGroupType, "Y") << "the lines after it keep their price types";
    // Moisture has moved up to index 1 by now, so this removes it and not Metals.
    DeleteQuotationLine(lines, 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Name, "Metals");
}
