/*
 * Checks how the catalogue turns item and group rows into category trees and grid rows. Before
 * each test the constructor seeds two categories, four items and four groups, and the expected
 * texts follow from those inserts. Trees are compared through outline, which flattens categories,
 * nodes and members to one line per category, so order, nesting and omissions are checked
 * together. Later tests look at node texts and at the rows fetched by id.
 */
#include "commerce/PriceCatalogue.h"
#include "PriceListFixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora;
using commerce::GroupTreeMode;
using commerce::PriceTreeCategory;

namespace {

// A tree as "category: node[member member], node" lines.
QStringList outline(const QList<PriceTreeCategory>& tree)
{
    // A node without members is printed as its bare name, so a group whose members are held back
    // and a group that has none look alike here. With members the names follow in brackets, as in
    // "Heavy metals[Arsenic Lead]".
    QStringList lines;
    for (const PriceTreeCategory& category : tree) {
        QStringList nodes;
        for (const commerce::PriceTreeNode& node : category.nodes) {
            QStringList members;
            for (const commerce::PriceTreeNode& member : node.members)
                members << member.name;
            nodes << (members.isEmpty() ? node.name : node.name + "[" + members.join(' ') + "]");
        }
        lines << category.name + ": " + nodes.join(", ");
    }
    return lines;
}

// Fixture and catalogue share the database of DbTest, so the catalogue reads what the fixture has
// just inserted. The ids start at 0 and are filled in the constructor body, after all members are
// initialised.
class PriceCatalogueTest : public test::DbTest {
protected:
    PriceCatalogueTest() : fixture(db()), catalogue(db())
    {
        const qint64 metals = fixture.addCategory(QStringLiteral("Metals"));
        const qint64 basics = fixture.addCategory(QStringLiteral("Basics"));
        lead = fixture.addItem(QStringLiteral("PB-01"), QStringLiteral("Lead"), metals, 1234.5);
        // Without a price the column is NULL, which lets the node text test see an empty last
        // part.
        arsenic = fixture.addItem(QStringLiteral("AS-01"), QStringLiteral("Arsenic"), metals, std::nullopt);
        // Mercury is stored with active 'N' and is expected in no tree, so its id is not kept.
        fixture.addItem(QStringLiteral("HG-01"), QStringLiteral("Mercury"), metals, 80.0, QStringLiteral("N"));
        moisture = fixture.addItem(QStringLiteral("MO-01"), QStringLiteral("Moisture"), basics, 100.0);
        heavy = fixture.addGroup(QStringLiteral("LT-GRP0001"), QStringLiteral("Heavy metals"), metals,
                                 QStringLiteral("Y"), {lead, arsenic});
        // Lead belongs to this group too, but with price_visible 'N' the node is expected without
        // members; the package below, with NULL, behaves the same way.
        fixture.addGroup(QStringLiteral("LT-GRP0002"), QStringLiteral("Metal screen"), metals, QStringLiteral("N"),
                         {lead});
        fixture.addGroup(QStringLiteral("PK-0001"), QStringLiteral("Basic package"), basics, QString(), {moisture});
        fixture.addGroup(QStringLiteral("LT-GRP0003"), QStringLiteral("Loose group"), std::nullopt, QStringLiteral("Y"),
                         {moisture});
    }

    test::PriceListFixture fixture;
    commerce::PriceCatalogue catalogue;
    qint64 lead = 0, arsenic = 0, moisture = 0, heavy = 0;
};

} // namespace

TEST_F(PriceCatalogueTest, TreesByModeAndSearch)
{
    struct Case {
        const char* name;
        GroupTreeMode mode;
        commerce::PriceCatalogueSearch search;
        QStringList expected;
    };
    // The search holds a code pattern and then a name pattern, and an empty one adds no condition.
    // In the "Le%" case Arsenic drops out of Heavy metals, while Metal screen stays because it
    // contains Lead, though its members are not shown. Groups holding just Moisture disappear.
    const QList<Case> cases{
        {"every group, N/A last, members only of price-visible groups",
         GroupTreeMode::Group,
         {},
         {"Basics: Basic package", "Metals: Heavy metals[Arsenic Lead], Metal screen", "N/A: Loose group[Moisture]"}},
        {"groups by code pattern",
         GroupTreeMode::Group,
         {QStringLiteral("LT-GRP%"), {}},
         {"Metals: Heavy metals[Arsenic Lead], Metal screen", "N/A: Loose group[Moisture]"}},
        {"a code without a wildcard is the whole code, any case",
         GroupTreeMode::Group,
         {QStringLiteral("lt-grp0002"), {}},
         {"Metals: Metal screen"}},
        {"members by name pattern",
         GroupTreeMode::ItemInGroup,
         {{}, QStringLiteral("Le%")},
         {"Metals: Heavy metals[Lead], Metal screen"}},
        {"nothing found", GroupTreeMode::Group, {QStringLiteral("ZZ%"), {}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outline(catalogue.groupTree(c.mode, c.search)), c.expected) << c.name;
}

TEST_F(PriceCatalogueTest, AGroupWithoutCategoryNeedsAMemberForTheNACategory)
{
    // This group has neither category nor members. Searched for alone it gives an empty tree; with
    // "LT-GRP000%" it is listed, because Loose group brings in Moisture and with it the N/A
    // category.
    fixture.addGroup(QStringLiteral("LT-GRP0009"), QStringLiteral("Empty loose"), std::nullopt, QStringLiteral("Y"),
                     {});
    EXPECT_EQ(outline(catalogue.groupTree(GroupTreeMode::Group, {QStringLiteral("LT-GRP0009"), {}})), QStringList{});
    EXPECT_EQ(outline(catalogue.groupTree(GroupTreeMode::Group, {QStringLiteral("LT-GRP000%"), {}})).last(),
              QStringLiteral("N/A: Empty loose, Loose group[Moisture]"));
}

TEST_F(PriceCatalogueTest, NodeTextsAndTheItemTree)
{
    const QList<PriceTreeCategory> items = catalogue.itemTree();
    EXPECT_EQ(outline(items), (QStringList{"Basics: Moisture", "Metals: Arsenic, Lead"}));
    // Categories and nodes are in name order, so index 1 is Metals and its nodes are Arsenic at 0
    // and Lead at 1.
    EXPECT_EQ(items.at(1).nodes.at(1).text, QStringLiteral("PB-01 > Lead > ... > AOAC-->AOAC 999.10 > 1234.5"));
    EXPECT_EQ(items.at(1).nodes.at(0).text, QStringLiteral("AS-01 > Arsenic > ... > AOAC-->AOAC 999.10 > "));

    const QList<PriceTreeCategory> groups = catalogue.groupTree(GroupTreeMode::Group);
    EXPECT_EQ(groups.at(1).nodes.at(0).text,
              QStringLiteral("LT-GRP0001 > Heavy metals > ... > AOAC-->AOAC 999.10 > 500"));
    // A member has blanks in the third part where a node of the first level has "...".
    EXPECT_EQ(groups.at(1).nodes.at(0).members.at(1).text,
              QStringLiteral("PB-01 > Lead >   > AOAC-->AOAC 999.10 > 1234.5"));
    EXPECT_EQ(groups.at(1).nodes.at(0).id, heavy);
}

TEST_F(PriceCatalogueTest, AddReadsItemsGroupsAndMembers)
{
    const QList<commerce::PriceRow> items = catalogue.itemRows({lead, moisture});
    // The size is asserted first because at() must not be called with an index outside the list.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).category, QStringLiteral("Metals"));
    EXPECT_EQ(items.at(0).method, QStringLiteral("AOAC-->AOAC 999.10"));
    EXPECT_EQ(items.at(0).price, 1234.5);
    const auto group = catalogue.groupRow(heavy);
    // An unknown id gives nullopt, so the value is tested before it is dereferenced.
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->priceVisible);
    EXPECT_EQ(group->row.name, QStringLiteral("Heavy metals"));
    EXPECT_EQ(catalogue.groupRow(99999), std::nullopt);
    EXPECT_EQ(catalogue.memberRows(heavy, {lead, moisture}).size(), 1) << "only members of the group";
}
