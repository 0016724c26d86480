/*
 * Tests how BuildReceiptList turns a job into the flat rows and the total of the receipt list.
 * Each test builds a job in memory, passes it with an optional currency rate and compares whole
 * columns of cell texts, so that a missing, extra or misplaced row shows up as well as a wrong
 * text. The helpers fill in the fields that the cells depend on: amount, status and active flag.
 */
#include "registration/ReceiptListRows.h"
#include "JobModelFixtures.h"

#include <gtest/gtest.h>

using namespace pelmora::registration;
using namespace pelmora::workflow;
using namespace pelmora::registration::test;

namespace {

TestLineRecord priced(TestLineRecord line, double amount, const QString& status = QStringLiteral("SE"))
{
    line.Amount = amount;
    line.Status = status;
    // Names that are not active get a "##" prefix, so lines are made active here to keep the
    // expected names plain.
    line.Active = QStringLiteral("A");
    return line;
}

TestDetailRecord activeMember(qint64 itemId, const QString& name)
{
    TestDetailRecord detail = member(itemId, name);
    detail.Active = QStringLiteral("A");
    return detail;
}

JobModel jobOf(QList<SampleRecord> samples)
{
    JobModel model;
    model.JobSamples = std::move(samples);
    return model;
}

QStringList column(const ReceiptList& list, ReceiptColumn which)
{
    QStringList cells;
    for (const ReceiptRow& row : list.rows)
        cells << row.cell(which);
    return cells;
}

} // namespace

TEST(ReceiptListRowsTest, AnEmptyJobTotalsZeroWithoutARate)
{
    // With nothing to convert, the missing rate does not matter and the total is 0. A job with
    // lines and no usable rate has no total at all.
    const ReceiptList list = BuildReceiptList(jobOf({sample("no lines yet", {})}), std::nullopt);
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_EQ(list.total, 0.0);
}

TEST(ReceiptListRowsTest, LinesThenTheirMembersWithTheSampleOnItsFirstRowOnly)
{
    SampleRecord first = sample(
        "Jasmine rice", {priced(itemLine(1, "Moisture"), 100),
                         priced(groupLine(9, "Pesticides", {activeMember(2, "Lead"), activeMember(3, "Zinc")}), 300)});
    first.SampleNo = QStringLiteral("59-00001");
    first.CustomerReference = QStringLiteral("Lot 7");
    // This sample gets no number, and its SampleId cell therefore reads "N/A" rather than an empty
    // text.
    SampleRecord second = sample("Parboiled rice", {priced(itemLine(1, "Moisture"), 100)});
    const ReceiptList list = BuildReceiptList(jobOf({first, second}), 1.0);

    EXPECT_EQ(column(list, ReceiptColumn::SampleDescription),
              (QStringList{"Jasmine rice", "", "", "", "Parboiled rice"}));
    EXPECT_EQ(column(list, ReceiptColumn::SampleId), (QStringList{"59-00001", "", "", "", "N/A"}));
    EXPECT_EQ(column(list, ReceiptColumn::ItemName),
              (QStringList{"Moisture", "Pesticides", QStringLiteral("       \u2022      Lead"),
                           QStringLiteral("       \u2022      Zinc"), "Moisture"}));
    // A member's price cell is a single blank, not an empty text.
    EXPECT_EQ(column(list, ReceiptColumn::Price), (QStringList{"100.00", "300.00", " ", " ", "100.00"}));
    EXPECT_EQ(column(list, ReceiptColumn::RowNumber), (QStringList{"1", "2", "3", "4", "5"}));
    // The index columns count samples and members from 1, with 0 as the detail index of a line
    // itself. The row's source counts from 0: Zinc has "2" in its cell but 1 in source.detail.
    EXPECT_EQ(column(list, ReceiptColumn::SampleIndex), (QStringList{"1", "1", "1", "1", "2"}));
    EXPECT_EQ(column(list, ReceiptColumn::DetailIndex), (QStringList{"0", "0", "1", "2", "0"}));
    EXPECT_EQ(list.rows.at(3).source.detail, 1);
    EXPECT_EQ(list.rows.at(4).source.sample, 1);
    // The group adds only its own amount; its members carry no price.
    EXPECT_EQ(list.total, 500.0);
}

TEST(ReceiptListRowsTest, CanceledLinesShowInRedAndAreNotTotalled)
{
    // The blanks around the C are deliberate: the status must still count as canceled, while the
    // CanceledStatus cell keeps the text as stored.
    TestLineRecord canceledGroup = priced(groupLine(9, "Metals", {member(2, "Lead")}), 50, QStringLiteral(" C "));
    canceledGroup.Details[0].Status = QStringLiteral("C");
    const ReceiptList list =
        BuildReceiptList(jobOf({sample("s", {priced(itemLine(1, "Moisture"), 80), canceledGroup})}), 1.0);
    EXPECT_EQ(column(list, ReceiptColumn::CanceledStatus), (QStringList{"", " C ", "C"}));
    EXPECT_EQ(column(list, ReceiptColumn::Status), (QStringList{"Sample Entered", "Canceled", "Canceled"}));
    EXPECT_FALSE(list.rows.at(0).canceled);
    EXPECT_TRUE(list.rows.at(1).canceled);
    // A canceled line still shows its price of 50.00, but only the 80 of the other line is
    // totalled.
    EXPECT_EQ(column(list, ReceiptColumn::Price), (QStringList{"80.00", "50.00", " "}));
    EXPECT_EQ(list.total, 80.0);
}

TEST(ReceiptListRowsTest, PricesAreDividedByAUsableRateOnly)
{
    const JobModel job = jobOf({sample("s", {priced(itemLine(1, "Moisture"), 1234.5), priced(itemLine(2, "Ash"), 0)})});
    const ReceiptList atTwo = BuildReceiptList(job, 2.0);
    // 1234.5 divided by 2 gives 617.25. A zero amount is written without a leading zero, as ".00".
    EXPECT_EQ(column(atTwo, ReceiptColumn::Price), (QStringList{"617.25", ".00"}));
    EXPECT_EQ(atTwo.total, 617.25);
    // No rate, zero and a negative rate are treated alike: the price cells are empty and the total
    // has no value, so it cannot be mistaken for a total of 0.
    for (const std::optional<double> rate :
         {std::optional<double>(), std::optional<double>(0.0), std::optional<double>(-1.0)}) {
        const ReceiptList unusable = BuildReceiptList(job, rate);
        EXPECT_EQ(column(unusable, ReceiptColumn::Price), (QStringList{"", ""}));
        EXPECT_EQ(unusable.total, std::nullopt);
    }
}

TEST(ReceiptListRowsTest, InactiveNamesAndAnalysts)
{
    TestLineRecord line = priced(itemLine(1, "Moisture"), 10);
    line.Active = QStringLiteral("N");
    line.AnalystName = QStringLiteral("N/A");
    TestLineRecord group = priced(groupLine(9, "Metals", {member(2, "Lead")}), 10);
    group.AnalystName = QStringLiteral("ANALYST ONE");
    // A null flag counts as inactive, just as the "N" of the line above does.
    group.Details[0].Active = QString();
    group.Details[0].AnalystName = QStringLiteral("N/A");
    const ReceiptList list = BuildReceiptList(jobOf({sample("s", {line, group})}), 1.0);
    // On a member the "##" stands after the bullet and takes the place of one of the six blanks,
    // leaving five.
    EXPECT_EQ(column(list, ReceiptColumn::ItemName),
              (QStringList{"##Moisture", "Metals", QStringLiteral("       \u2022     ##Lead")}));
    // "N/A" is dropped on a line but kept on a member, where it goes through the same change of
    // case as a name: first letter upper, the rest lower.
    EXPECT_EQ(column(list, ReceiptColumn::Analysts), (QStringList{"", "Analyst one", "N/a"}));
}
