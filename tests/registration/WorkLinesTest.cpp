/*
 * Pins how work lines are numbered and laid out as rows, how a group line gets its amount, and how
 * its status follows its members. The layout tests build lists of item and group lines, change
 * them in place and read the numbers and labels back. The pricing tests set up group lines case by
 * case and check the fields that the call has written.
 */
#include "JobModelFixtures.h"
#include "registration/WorkLineLayout.h"
#include "workflow/GroupLinePricing.h"

#include <gtest/gtest.h>

using namespace pelmora::registration;
using namespace pelmora::workflow;
using namespace pelmora::registration::test;

namespace {

QList<TestLineRecord> itemGroupItem()
{
    return {itemLine(1, "Lead"), groupLine(7, "Metals", {member(2, "Iron"), member(3, "Zinc")}), itemLine(4, "Ash")};
}

TEST(WorkLineLayout, NumbersLabelsAndRowsOfItemGroupItem)
{
    QList<TestLineRecord> lines = itemGroupItem();
    RenumberWorkLines(lines);
    SetPositionLabels(lines);

    EXPECT_EQ(lines[0].OrderNo, 1);
    // A group with members takes no number and has 0; its members use up the running count, so the
    // line after the group gets 4. Labels count differently: the group is position 2 and its
    // members are numbered below it.
    EXPECT_EQ(lines[1].OrderNo, 0);
    EXPECT_EQ(lines[1].Details[0].OrderNo, 2);
    EXPECT_EQ(lines[1].Details[1].OrderNo, 3);
    EXPECT_EQ(lines[2].OrderNo, 4);
    EXPECT_EQ(lines[0].PositionLabel, "1");
    EXPECT_EQ(lines[1].PositionLabel, "2");
    EXPECT_EQ(lines[1].Details[0].PositionLabel, "2.1");
    EXPECT_EQ(lines[1].Details[1].PositionLabel, "2.2");
    EXPECT_EQ(lines[2].PositionLabel, "3");

    // A row pairs a line index with an optional member index, both from 0. The group's own row {1,
    // nullopt} comes before its member rows {1, 0} and {1, 1}.
    const QList<WorkLineRow> rows{{0, std::nullopt}, {1, std::nullopt}, {1, 0}, {1, 1}, {2, std::nullopt}};
    EXPECT_EQ(WorkLineRows(lines), rows);
}

TEST(WorkLineLayout, GroupLineWithoutMembersIsNumberedLikeAnItem)
{
    QList<TestLineRecord> lines{groupLine(7, "Metals", {}), itemLine(4, "Ash")};
    RenumberWorkLines(lines);
    EXPECT_EQ(lines[0].OrderNo, 1);
    EXPECT_EQ(lines[1].OrderNo, 2);
}

TEST(GroupLinePricing, RoundsHalvesToEven)
{
    // Exact halves go to the even neighbour, so 10.5 and 12.5 go down while 11.5 goes up; 13.4 and
    // 13.6 round to the nearest as usual.
    EXPECT_EQ(RoundHalfToEven(10.5), 10);
    EXPECT_EQ(RoundHalfToEven(11.5), 12);
    EXPECT_EQ(RoundHalfToEven(12.5), 12);
    EXPECT_EQ(RoundHalfToEven(13.5), 14);
    EXPECT_EQ(RoundHalfToEven(13.4), 13);
    EXPECT_EQ(RoundHalfToEven(13.6), 14);
}

TEST(GroupLinePricing, CompleteGroupsAtTheGroupPricePartialOnesAtTheSmaller)
{
    struct Case {
        const char* name;
        qint64 countGroup;
        int members;
        double memberSum;
        double amount;
        const char* type;
    };
    // With 2 of 2 members the group price 1000 holds although the members sum to 1500. With 2 of 4
    // the smaller of price and sum counts, and the type stays N even where the amount comes out as
    // 1000.
    const Case cases[] = {
        {"complete", 2, 2, 1500, 1000, "Y"},
        {"partial, sum below", 4, 2, 900, 900, "N"},
        {"partial, sum above", 4, 2, 1300, 1000, "N"},
        {"partial, sum equal", 4, 2, 1000, 1000, "N"},
    };
    for (const Case& c : cases) {
        TestLineRecord line = groupLine(7, "G", {});
        line.CountGroup = c.countGroup;
        for (int i = 0; i < c.members; ++i)
            line.Details << member(i + 1, "m");
        PriceGroupLine(line, 1000, c.memberSum);
        EXPECT_EQ(line.Amount, c.amount) << c.name;
        EXPECT_EQ(line.PirceGroupType, c.type) << c.name;
        EXPECT_EQ(line.PriceGroup, 1000) << c.name;
    }
}

TEST(GroupLinePricing, RollUpGivesTheCodeWhenEveryMemberHasItOrIsCancelled)
{
    struct Case {
        QStringList members;
        QString before;
        QString after;
    };
    // One member with another code leaves the group as it was. Members that are all "C" do not
    // block the code, and blanks around a status do not count.
    const QList<Case> cases{
        {{"A", "C", "C"}, "SE", "A"},
        {{"A", "SE"}, "SE", "SE"},
        {{"C", "C"}, "SE", "A"},
        {{" A ", "A"}, "SE", "A"},
    };
    for (const Case& c : cases) {
        TestLineRecord line = groupLine(7, "G", {});
        line.Status = c.before;
        for (const QString& status : c.members) {
            TestDetailRecord detail = member(1, "m");
            detail.Status = status;
            line.Details << detail;
        }
        // The plain item must keep its status: the roll-up touches group lines and passes over
        // lines without members.
        QList<TestLineRecord> lines{line, itemLine(1, "item")};
        lines[1].Status = "SE";
        RollUpGroupStatus(lines, "A");
        EXPECT_EQ(lines[0].Status, c.after) << c.members.join(',').toStdString();
        EXPECT_EQ(lines[1].Status, "SE");
    }
}

TEST(GroupLinePricing, RollUpSequenceEndsWithTheLastCodeThatEveryMemberHas)
{
    TestLineRecord cancelled = groupLine(1, "G1", {member(1, "a"), member(2, "b")});
    cancelled.Details[0].Status = cancelled.Details[1].Status = "C";
    TestLineRecord finalApproved = groupLine(2, "G2", {member(1, "a"), member(2, "b")});
    finalApproved.Details[0].Status = "FA";
    finalApproved.Details[1].Status = "C";
    QList<TestLineRecord> lines{cancelled, finalApproved};
    // The codes are applied in order, each call able to overwrite the one before. The group with
    // only "C" members accepts each code and ends at the last, "F"; the other one matches at "FA"
    // and is not moved on by "F".
    for (const char* code : {"P", "RE", "RR", "RM", "RJ", "AR", "A", "FA", "F"})
        RollUpGroupStatus(lines, code);
    EXPECT_EQ(lines[0].Status, "F");
    EXPECT_EQ(lines[1].Status, "FA");
}

} // namespace
