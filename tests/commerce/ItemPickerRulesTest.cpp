/*
 * Checks the rules for choosing, pricing, deleting and copying quotation lines, and the values a
 * quotation passes to its printed report. The tests work on records built in memory; most rules
 * change the list or line they are given, and the result is then compared. Two rules run through
 * the pricing: a complete group costs its group price, and a partial one is charged no more than
 * its members add up to.
 */
#include "commerce/ItemPickerRules.h"
#include "commerce/QuotationPrint.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

using namespace pelmora::commerce;
using namespace pelmora::workflow;

namespace {

// groupRows is the number of members a group has in the catalogue, against which a choice is
// measured as complete or partial; for a single item it stays 0.
CatalogueEntry entry(qint64 id, const QString& name, double price, qint64 groupRows = 0, bool active = true)
{
    CatalogueEntry e;
    e.id = id;
    e.name = name;
    e.method = QStringLiteral("ICP-MS");
    e.price = price;
    e.groupRows = groupRows;
    e.active = active;
    return e;
}

// A group line of the given members (id, price).
TestLineRecord groupLine(qint64 id, double amount, const QString& type, const QList<std::pair<qint64, qint64>>& members)
{
    // PriceGroup is not set here, so priced() shows 0 in third place until a rule fills it in.
    TestLineRecord line;
    line.Flag = QStringLiteral("g");
    line.ItemId = id;
    line.Name = QStringLiteral("Group %1").arg(id);
    line.Amount = amount;
    line.PirceGroupType = type;
    for (const auto& [memberId, price] : members) {
        TestDetailRecord member;
        member.NumericId = memberId;
        member.ItemName = QStringLiteral("Item %1").arg(memberId);
        member.Amount = price;
        line.Details.append(member);
    }
    return line;
}

// Flag "i" marks a line picked in the window, while a test passes "I" for a loaded one.
TestLineRecord itemLine(qint64 id, double amount, const QString& flag = QStringLiteral("i"))
{
    TestLineRecord line;
    line.Flag = flag;
    line.ItemId = id;
    line.Name = QStringLiteral("Item %1").arg(id);
    line.Amount = amount;
    return line;
}

// Joins four values so that one comparison covers them: "3300.5 N 4000 2" is 3300.5 charged for
// two members of a group priced at 4000, with price type N for a partial group.
QString priced(const TestLineRecord& line)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(line.Amount)
        .arg(line.PirceGroupType)
        .arg(line.PriceGroup)
        .arg(line.DetailCount());
}

const CatalogueEntry lead = entry(11, "Lead", 1500);
// The half in this price makes rounding visible, since a member's own amount is rounded and an
// item line's is not.
const CatalogueEntry cadmium = entry(12, "Cadmium", 1800.5);
const CatalogueEntry arsenic = entry(13, "Arsenic", 1200);

} // namespace

TEST(ItemPickerRulesTest, AGroupIsPricedByHowManyOfItsMembersAreChosen)
{
    struct Case {
        const char* what;
        CatalogueEntry group;
        QList<CatalogueEntry> members;
        QString expected;
    };
    // All three members come to 4500.5, but the complete group costs 4000 and gets type Y. Lead
    // and cadmium come to 3300.5, so they are charged 3000 in a group priced at 3000 and 3300.5 in
    // one priced at 4000. Two members of a group with three rows stay type N, whatever the reason
    // the third is missing.
    const QList<Case> cases = {
        {"all three", entry(1, "Metals", 4000, 3), {lead, cadmium, arsenic}, "4000 Y 4000 3"},
        {"two above the group price", entry(1, "Metals", 3000, 3), {lead, cadmium}, "3000 N 3000 2"},
        {"two below it, summed as read", entry(1, "Metals", 4000, 3), {lead, cadmium}, "3300.5 N 4000 2"},
        {"an inactive third member never completes it", entry(1, "Metals", 2000, 3), {lead, arsenic}, "2000 N 2000 2"},
    };
    for (const Case& c : cases) {
        QList<TestLineRecord> lines;
        ASSERT_TRUE(AddGroupLine(lines, c.group, c.members)) << c.what;
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(priced(lines[0]), c.expected) << c.what;
        EXPECT_EQ(lines[0].Flag, "g");
    }
    QList<TestLineRecord> lines;
    AddGroupLine(lines, entry(1, "Metals", 4000, 3), {cadmium});
    // 1800.5 lies halfway between two whole numbers and goes to the even one; rounding halves up
    // would give 1801.
    EXPECT_EQ(lines[0].Details[0].Amount, 1800) << "a member's price to the even whole number";
}

TEST(ItemPickerRulesTest, AGroupAlreadyChosenReceivesItsNewMembersAndIsPricedAgain)
{
    QList<TestLineRecord> lines = {itemLine(11, 1500), groupLine(1, 999, "N", {{11, 1500}})};
    ASSERT_TRUE(AddGroupLine(lines, entry(1, "Metals", 4000, 3), {lead, cadmium}));
    ASSERT_EQ(lines.size(), 2) << "an item may be both a line and a member";
    // Lead is already a member and is not added twice. The sum is 1500 + 1800 = 3300 and not
    // 3300.5, because pricing again adds up the rounded amounts stored with the members.
    EXPECT_EQ(priced(lines[1]), "3300 N 4000 2") << "the amount set in the window is replaced";
    ASSERT_TRUE(AddGroupLine(lines, entry(1, "Metals", 4000, 3), {arsenic}));
    // The third member completes the group, so its price of 4000 replaces the sum of 4500.
    EXPECT_EQ(priced(lines[1]), "4000 Y 4000 3");
}

TEST(ItemPickerRulesTest, AGroupWithoutMembersAndAnItemChosenBeforeAreNotAdded)
{
    QList<TestLineRecord> lines = {itemLine(11, 1500, "I")};
    EXPECT_FALSE(AddGroupLine(lines, entry(2, "Empty", 500, 0), {}));
    EXPECT_FALSE(AddItemLine(lines, lead)) << "a loaded line counts like a picked one";
    EXPECT_TRUE(AddItemLine(lines, cadmium));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].Flag, "i");
    // On a line of its own an item keeps its price unrounded, unlike a member of a group.
    EXPECT_EQ(lines[1].Amount, 1800.5);
}

TEST(ItemPickerRulesTest, DeleteRemovesTheMarkedRowsAsTheyStood)
{
    // In the grid these lines take eight rows: 0 is Group 1 with its members in 1 and 2, 3 is Item
    // 13, and 4 is Group 2 with its members in 5 to 7. The marks below go by these positions.
    const QList<TestLineRecord> lines = {groupLine(1, 500, "Y", {{11, 100}, {12, 200}}), itemLine(13, 50),
                                         groupLine(2, 900, "Y", {{14, 400}, {15, 300}, {16, 100}})};
    struct Case {
        const char* what;
        QList<bool> marks;
        QStringList expected; // line: amount type members
    };
    // A mark means the row as it stood before anything was removed: in the second case mark 7 is
    // still Item 16, although rows 0 to 3 go in the same call. An empty list of marks removes
    // nothing.
    const QList<Case> cases = {
        {"a marked group row takes its members",
         {true, false, false, false, false, false, false, false},
         {"Item 13", "Group 2"}},
        {"marks after a removed line follow it", {true, false, false, true, false, false, false, true}, {"Group 2"}},
        {"every member row marked removes the group",
         {false, true, true, false, false, false, false, false},
         {"Item 13", "Group 2"}},
        {"one member of a Y group",
         {false, false, false, false, false, true, false, false},
         {"Group 1", "Item 13", "Group 2"}},
        {"nothing marked", {}, {"Group 1", "Item 13", "Group 2"}},
    };
    for (const Case& c : cases) {
        QList<TestLineRecord> left = lines;
        DeleteMarkedRows(left, c.marks);
        QStringList names;
        for (const TestLineRecord& line : left)
            names << line.Name;
        EXPECT_EQ(names, c.expected) << c.what;
    }
    QList<TestLineRecord> left = lines;
    // Row 5 is Item 14 at 400, so Group 2 keeps members at 300 and 100 under its old amount of
    // 900.
    DeleteMarkedRows(left, {false, false, false, false, false, true, false, false});
    EXPECT_EQ(priced(left[2]), "900 Y 0 2") << "Delete itself changes no price";
    // The second argument gives the number of active members by group id. Group 2 holds two of
    // three, so its 900 falls to 300 + 100 = 400. Group 1 holds both of its two and keeps 500,
    // although they add up to only 300.
    RepricePartialGroups(left, {{1, 2}, {2, 3}});
    EXPECT_EQ(priced(left[2]), "400 Y 0 2") << "a partial group is charged no more than its members";
    EXPECT_EQ(priced(left[0]), "500 Y 0 2") << "a group holding all its active members keeps its amount";
}

TEST(ItemPickerRulesTest, TheChosenGridShowsMembersUnderTheirGroup)
{
    TestLineRecord na = itemLine(13, 0);
    na.MethodDetail = QStringLiteral("N/A");
    const QList<ChosenGridRow> rows = ChosenGridRows({groupLine(1, 4500, "Y", {{11, 0}}), na});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].price, " 4,500.00");
    EXPECT_EQ(rows[1].item, QStringLiteral("      \u2022   Item 11"));
    // A member with amount zero shows " .00", while the zero line with method "N/A" below shows
    // blanks for both method and price.
    EXPECT_EQ(rows[1].price, " .00");
    EXPECT_EQ(rows[2].method, " ");
    EXPECT_EQ(rows[2].price, " ");
}

TEST(QuotationCopyTest, CopyTakesTodaysCatalogueAndChargesNoMoreThanTheMembers)
{
    struct Case {
        double groupPrice;
        QList<double> memberPrices;
        double expected;
    };
    // The first prices add up to 4500, less than the group price of 5000, so 4500 is charged; the
    // second add up to 6000, so the group price holds. Arsenic is inactive but still counts:
    // without its 1800 the first sum would be 2700.
    for (const Case& c : {Case{5000, {1200, 1500, 1800}, 4500}, Case{5000, {1500, 2000, 2500}, 5000}}) {
        TestLineRecord line = groupLine(1, 3000, "N", {{11, 0}, {12, 0}, {13, 0}});
        const QHash<qint64, CatalogueEntry> groups = {{1, entry(1, "Heavy metals", c.groupPrice)}};
        const QHash<qint64, CatalogueEntry> items = {{11, entry(11, "Lead", c.memberPrices[0])},
                                                     {12, entry(12, "Cadmium", c.memberPrices[1])},
                                                     {13, entry(13, "Arsenic", c.memberPrices[2], 0, false)}};
        CopyFromCatalogue(line, items, groups);
        EXPECT_EQ(line.Amount, c.expected);
        EXPECT_EQ(line.PirceGroupType, "N") << "the price type stays";
        EXPECT_EQ(line.Name, "Heavy metals");
        // An inactive member stays in the copied group and is marked with ## before its name.
        EXPECT_EQ(line.Details[2].ItemName, "## Arsenic");
    }
    TestLineRecord gone = itemLine(99, 250);
    CopyFromCatalogue(gone, {}, {});
    EXPECT_EQ(gone.Amount, 250) << "a line whose entry left the catalogue stays as it was";
    EXPECT_EQ(gone.Name, "Item 99");
}

TEST(QuotationPrintTest, TheDenoteIsSplitAfter200AndLineBreaksBecomeMarkers)
{
    // A text of 255 characters stays in one part. From 256 on the cut comes after 200, which
    // leaves 56 for the second part here.
    const QString a255(255, QLatin1Char('a'));
    EXPECT_EQ(SplitDenote(a255), (DenoteParts{a255, ""}));
    const QString a256(256, QLatin1Char('a'));
    EXPECT_EQ(SplitDenote(a256), (DenoteParts{QString(200, QLatin1Char('a')), QString(56, QLatin1Char('a'))}));
    struct Case {
        QString text;
        QString marked;
    };
    // A carriage return with its line feed counts as one break and gives one marker, so a blank
    // line between two texts gives two markers in a row.
    for (const Case& c :
         {Case{"a\r\nb", "a#NS#b"}, Case{"a\r\n\r\nb", "a#NS##NS#b"}, Case{"a\nb", "a#NS#b"}, Case{"", ""}})
        EXPECT_EQ(SplitDenote(c.text).first, c.marked) << c.text.toStdString();
}

TEST(QuotationPrintTest, ThePrintSelectsTheQuotationAndPassesTheWindowsFigures)
{
    // The figures arrive as finished texts and are passed on unchanged. They fit together, with
    // 2,000.00 less 200.00 giving 1,800.00 and 126.00 more giving 1,926.00, and they all differ,
    // so a mix-up between two fields would show.
    const pelmora::reporting::BatchDocument document = QuotationDocument(
        42, "Note", true, {"1,000.00", "2,000.00", "1,800.00", "126.00", "1,926.00", "200.00"}, "10", "7", "2");
    EXPECT_EQ(document.reportName, "RepQuotation.rpt");
    EXPECT_EQ(document.selection.formulaText(), "{view_quotation.quotation_id} = 42");
    // Collected by name, so the checks do not depend on the order in which the document lists its
    // formulas.
    QHash<QString, QVariant> fields;
    for (const auto& [name, value] : document.formulas)
        fields.insert(name, value);
    EXPECT_EQ(fields.value("vPrint_mdl"), "Y");
    EXPECT_EQ(fields.value("vDenote"), "Note");
    EXPECT_EQ(fields.value("vGrandTotal"), "1,926.00");
    EXPECT_EQ(fields.value("vDiscountAmount"), "200.00");
    EXPECT_EQ(fields.value("vSamples"), "2");
}
