/*
 * Drives the price grid in memory, with no database behind it. Small builders make rows, load or
 * add puts them into the grid, ticks and button-like calls change it, and the row keys in display
 * order show the outcome. Add receives only ids, so a fake catalogue supplies the rows for them.
 * The fixture gives each test its own grid and catalogue; inside a test the order of calls
 * matters, since removing and note setting work on the rows ticked before.
 */
#include "commerce/PriceTemplateRows.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace pelmora::commerce;

namespace {

// The method text is the same in each row built here, so it cannot account for a difference in
// order between two rows.
PriceRow row(PriceRowKind kind, qint64 itemId, qint64 groupId, const QString& groupName, const QString& name,
             const QString& category, double price)
{
    PriceRow r;
    r.kind = kind;
    r.itemId = itemId;
    r.groupId = groupId;
    r.groupName = groupName;
    r.name = name;
    r.category = category;
    r.method = QStringLiteral("M1-->AOAC");
    r.price = price;
    return r;
}

// Group id 0 and an empty group name mark a row that stands outside any group; its key reads like
// i-57.
PriceRow item(qint64 id, const QString& name, const QString& category = QStringLiteral("Chemistry"))
{
    return row(PriceRowKind::Item, id, 0, {}, name, category, 100.0);
}

// The name goes in twice, as the group's name and as the row's own name, and the item id stays 0.
PriceRow group(qint64 id, const QString& name, const QString& category = QStringLiteral("Chemistry"))
{
    return row(PriceRowKind::Group, 0, id, name, name, category, 500.0);
}

// The group's name is passed beside its id because two groups may share a name; only the id tells
// their members apart.
PriceRow member(qint64 groupId, const QString& groupName, qint64 itemId, const QString& name,
                const QString& category = QStringLiteral("Chemistry"))
{
    return row(PriceRowKind::Member, itemId, groupId, groupName, name, category, 50.0);
}

// The catalogue as Add reads it: items and groups by id, members of a group.
class FakeCatalogue : public PriceRowSource {
public:
    QHash<qint64, PriceRow> items;
    QHash<qint64, GroupRow> groups;
    QList<PriceRow> itemRows(const QList<qint64>& ids) override
    {
        // Ids missing from the catalogue are skipped, so the result can be shorter than the
        // request, but it keeps the requested order.
        QList<PriceRow> rows;
        for (qint64 id : ids)
            if (items.contains(id))
                rows << items.value(id);
        return rows;
    }
    std::optional<GroupRow> groupRow(qint64 id) override
    {
        // An empty result stands for a group that no longer exists, which the case with group 99
        // relies on.
        return groups.contains(id) ? std::optional(groups.value(id)) : std::nullopt;
    }
    QList<PriceRow> memberRows(qint64 groupId, const QList<qint64>& ids) override
    {
        QList<PriceRow> rows;
        // An unknown item id still yields a row here, with an empty name, because QHash::value
        // falls back to a default row. The group name stays empty too, so the expected order after
        // an add cannot rest on one delivered with the member.
        for (qint64 id : ids)
            rows << member(groupId, {}, id, items.value(id).name);
        return rows;
    }
};

// Gives the display order. The grid's own keys() keeps the load order instead, so the two lists
// can differ.
QStringList keysInOrder(const PriceTemplateGrid& grid)
{
    QStringList keys;
    for (const PriceRow& row : grid.rows())
        keys << row.key();
    return keys;
}

class PriceTemplateGridTest : public ::testing::Test {
protected:
    PriceTemplateGridTest()
    {
        catalogue.items.insert(57, item(57, QStringLiteral("Moisture")));
        catalogue.items.insert(58, item(58, QStringLiteral("Arsenic")));
        catalogue.items.insert(59, item(59, QStringLiteral("Lead")));
        // The flag beside the group row says whether the group is shown with its members. Group 14
        // has it off, so adding it brings in the group row alone.
        catalogue.groups.insert(12, {group(12, QStringLiteral("Heavy metals")), true});
        catalogue.groups.insert(13, {group(13, QStringLiteral("Pesticides")), true});
        catalogue.groups.insert(14, {group(14, QStringLiteral("Package")), false});
    }
    // Ticks through click, the way a user does. A key that is not in the grid is passed over
    // silently, so a misspelt key leaves nothing ticked.
    void tickAll(const QStringList& keys)
    {
        for (int i = 0; i < grid.rows().size(); ++i)
            if (keys.contains(grid.rows().at(i).key()))
                grid.click(i, kTickColumn);
    }

    FakeCatalogue catalogue;
    PriceTemplateGrid grid;
};

} // namespace

TEST(PriceGridCellTest, RowTextsOfTheThreeKinds)
{
    PriceRow loose = item(57, QStringLiteral("Moisture"), QStringLiteral("N/A"));
    loose.price = 1234.5;
    EXPECT_EQ(PriceGridCell(loose, kCategoryColumn), QStringLiteral(" N/A"));
    EXPECT_EQ(PriceGridCell(loose, kCatOrderColumn), QStringLiteral("2"));
    EXPECT_EQ(PriceGridCell(loose, kPriceColumn), QStringLiteral(" 1,234.50"));
    EXPECT_EQ(PriceGridCell(loose, kItemColumn), QStringLiteral(" Moisture"));
    // A missing price and a price of zero must stay distinguishable: the first shows a lone blank,
    // the second 0.00.
    loose.price.reset();
    EXPECT_EQ(PriceGridCell(loose, kPriceColumn), QStringLiteral(" "));
    loose.price = 0.0;
    EXPECT_EQ(PriceGridCell(loose, kPriceColumn), QStringLiteral(" 0.00"));

    // A member's key joins both ids, here group 12 and item 59 as gd12d-59, so one item can stand
    // under several groups without a clash.
    const PriceRow lead = member(12, QStringLiteral("Heavy metals"), 59, QStringLiteral("Lead"));
    EXPECT_EQ(PriceGridCell(lead, kItemColumn), QStringLiteral("      \u2022   Lead"));
    EXPECT_EQ(PriceGridCell(lead, kCatOrderColumn), QStringLiteral("1"));
    EXPECT_EQ(PriceGridCell(lead, kOrderDetailColumn), QStringLiteral("2"));
    EXPECT_EQ(lead.key(), QStringLiteral("gd12d-59"));
    EXPECT_EQ(group(12, QStringLiteral("x")).key(), QStringLiteral("g-12"));
    EXPECT_EQ(PriceGridHeadings().size(), kPriceGridColumns);
}

TEST_F(PriceTemplateGridTest, ALoadSortsItemsThenEachGroupWithItsMembersAndKeepsKeysInLoadOrder)
{
    grid.load({item(58, QStringLiteral("Arsenic")), item(57, QStringLiteral("Moisture")),
               group(12, QStringLiteral("Heavy metals")),
               member(12, QStringLiteral("Heavy metals"), 59, QStringLiteral("Lead")),
               member(12, QStringLiteral("Heavy metals"), 58, QStringLiteral("Arsenic")),
               item(60, QStringLiteral("Ash"), QStringLiteral("Basics"))});
    // Basics sorts before Chemistry, so Ash comes first although it was loaded last. Within
    // Chemistry the loose items go by name ahead of the group, and the members Arsenic (58) and
    // Lead (59) swap their load order.
    EXPECT_EQ(keysInOrder(grid), (QStringList{"i-60", "i-58", "i-57", "g-12", "gd12d-58", "gd12d-59"}));
    EXPECT_EQ(grid.keys(), (QStringList{"i-58", "i-57", "g-12", "gd12d-59", "gd12d-58", "i-60"}));
    EXPECT_EQ(grid.countText(), QStringLiteral("Total : 6 Items"));
}

TEST_F(PriceTemplateGridTest, TwoGroupsOfOneNameKeepTheirOwnMembers)
{
    // Sorting by group name and item name alone would interleave the members as A-item, B-item,
    // C-item. The group id has to separate them, which leaves B-item under 12 and the other two
    // under 13.
    grid.load({group(12, QStringLiteral("Metals")), group(13, QStringLiteral("Metals")),
               member(13, QStringLiteral("Metals"), 57, QStringLiteral("A-item")),
               member(12, QStringLiteral("Metals"), 58, QStringLiteral("B-item")),
               member(13, QStringLiteral("Metals"), 59, QStringLiteral("C-item"))});
    EXPECT_EQ(keysInOrder(grid), (QStringList{"g-12", "gd12d-58", "g-13", "gd13d-57", "gd13d-59"}));
}

TEST_F(PriceTemplateGridTest, AddTakesWhatIsNotListedYet)
{
    struct Case {
        const char* name;
        QList<PriceRow> loaded;
        TickedCatalogue ticked;
        QStringList expected;
    };
    const QString cat = QStringLiteral("Chemistry");
    // Added members go after the loaded ones and are not sorted in: Arsenic (58) ends up behind
    // Lead (59) despite its name. Duplicates are judged by key, not by item, so item 57 can appear
    // as i-57, gd12d-57 and gd13d-57 at once.
    const QList<Case> cases{
        {"an item already listed adds nothing", {item(57, QStringLiteral("Moisture"))}, {{57}, {}}, {"i-57"}},
        {"a member under a loaded group follows the loaded members",
         {group(12, QStringLiteral("Heavy metals")),
          member(12, QStringLiteral("Heavy metals"), 59, QStringLiteral("Lead"))},
         {{}, {{cat, 12, true, {58}}}},
         {"g-12", "gd12d-59", "gd12d-58"}},
        {"a group added again adds only its missing members",
         {group(12, QStringLiteral("Heavy metals")),
          member(12, QStringLiteral("Heavy metals"), 59, QStringLiteral("Lead"))},
         {{}, {{cat, 12, true, {59, 57}}}},
         {"g-12", "gd12d-59", "gd12d-57"}},
        {"one item as item row and as member of two groups",
         {},
         {{57}, {{cat, 12, true, {57}}, {cat, 13, true, {57}}}},
         {"i-57", "g-12", "gd12d-57", "g-13", "gd13d-57"}},
        {"a group not shown with members comes alone", {}, {{}, {{cat, 14, true, {57}}}}, {"g-14"}},
        {"a group deleted meanwhile is passed over", {}, {{}, {{cat, 99, false, {}}}}, {}},
    };
    for (const Case& c : cases) {
        PriceTemplateGrid g;
        g.load(c.loaded);
        g.add(c.ticked, catalogue);
        EXPECT_EQ(keysInOrder(g), c.expected) << c.name;
        // Added rows must arrive unticked, otherwise the next remove would take them along.
        EXPECT_TRUE(std::none_of(g.rows().cbegin(), g.rows().cend(), [](const PriceRow& r) { return r.ticked; }))
            << c.name;
    }
}

TEST_F(PriceTemplateGridTest, RemoveTakesGroupsWithMembersAndLastMembersWithTheirGroup)
{
    struct Case {
        const char* name;
        QStringList ticked;
        QStringList left;
    };
    // Item 57 is both a loose row and the only member of group 13. Ticking gd13d-57 therefore
    // empties that group and takes g-13 with it, while i-57 stays; group 12 survives losing 58
    // because 59 remains.
    const QList<Case> cases{
        {"a group row takes its members", {"g-12"}, {"i-57", "g-13", "gd13d-57"}},
        {"one of two members leaves the group", {"gd12d-58"}, {"i-57", "g-12", "gd12d-59", "g-13", "gd13d-57"}},
        {"a last member takes its group row", {"gd13d-57"}, {"i-57", "g-12", "gd12d-58", "gd12d-59"}},
        {"an item row", {"i-57"}, {"g-12", "gd12d-58", "gd12d-59", "g-13", "gd13d-57"}},
    };
    for (const Case& c : cases) {
        // The fixture's grid lives through all cases, so it is emptied to let each case start from
        // the same six rows.
        grid.clear();
        grid.load({item(57, QStringLiteral("Moisture")), group(12, QStringLiteral("Heavy metals")),
                   member(12, QStringLiteral("Heavy metals"), 58, QStringLiteral("Arsenic")),
                   member(12, QStringLiteral("Heavy metals"), 59, QStringLiteral("Lead")),
                   group(13, QStringLiteral("Pesticides")),
                   member(13, QStringLiteral("Pesticides"), 57, QStringLiteral("Moisture"))});
        tickAll(c.ticked);
        grid.removeTicked();
        EXPECT_EQ(keysInOrder(grid), c.left) << c.name;
        // The key list runs in load order and the expectation in display order, so both are sorted
        // and compared by content only.
        QStringList listed = grid.keys();
        listed.sort();
        QStringList left = c.left;
        left.sort();
        EXPECT_EQ(listed, left) << c.name << ": the keys follow the rows";
        EXPECT_FALSE(grid.showsBlankRow()) << c.name;
    }
}

TEST_F(PriceTemplateGridTest, RemovingEveryRowLeavesTheBlankRowUntilTheNextAdd)
{
    grid.load({item(57, QStringLiteral("Moisture")), group(12, QStringLiteral("Heavy metals")),
               member(12, QStringLiteral("Heavy metals"), 59, QStringLiteral("Lead"))});
    grid.setAllTicked(true);
    grid.removeTicked();
    EXPECT_TRUE(grid.rows().isEmpty());
    EXPECT_TRUE(grid.showsBlankRow());
    EXPECT_FALSE(grid.hasData());
    EXPECT_TRUE(grid.keys().isEmpty());
    EXPECT_EQ(grid.countText(), QStringLiteral("Total : 0 Items"));

    grid.setAllTicked(true); // Select All on an empty grid
    // The blank row has no data row behind index 0, so a click on it must return nothing instead
    // of reading a note.
    EXPECT_EQ(grid.click(0, kTickColumn), std::nullopt);

    grid.add({{57}, {}}, catalogue);
    EXPECT_FALSE(grid.showsBlankRow());
    EXPECT_EQ(keysInOrder(grid), QStringList{"i-57"}) << "a removed key can be added again";
}

TEST_F(PriceTemplateGridTest, NotesGoTrimmedIntoTheTickedRowsAndAClickShowsThem)
{
    grid.load({item(57, QStringLiteral("Moisture")), item(58, QStringLiteral("Arsenic"))});
    tickAll({"i-57"});
    grid.setNoteOfTicked(QStringLiteral("  per lot  "));
    // Arsenic sorts before Moisture, so item 57 sits at index 1 although it was loaded first.
    EXPECT_EQ(grid.rows().at(1).note, QStringLiteral("per lot"));
    // Setting a note uses up the tick, which is why the row is ticked again before the second note
    // below.
    EXPECT_FALSE(grid.rows().at(1).ticked);
    EXPECT_EQ(grid.rows().at(0).note, QString());

    EXPECT_EQ(grid.click(1, kItemColumn), QStringLiteral("per lot"));
    EXPECT_FALSE(grid.rows().at(1).ticked) << "only the tick column ticks";
    tickAll({"i-57"});
    grid.setNoteOfTicked(QStringLiteral("   "));
    EXPECT_EQ(grid.rows().at(1).note, QString()) << "blanks empty the note";
}
