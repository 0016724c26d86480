/*
 * Runs the catalogue queries of CatalogueBrowser against a test database and compares their
 * results as short texts. SetUp writes the same five items and two groups for each test through
 * CatalogueFixture; names() then flattens a group tree and listed() an item query, so that a whole
 * result fits into one expected list. Two members of Metals must stay out of the results, one
 * because it is inactive and one because its analyst is, and the expected lists depend on both.
 */
#include "registration/CatalogueBrowser.h"
#include "CatalogueFixture.h"
#include "support/TestDatabase.h"

using namespace pelmora::registration;
using namespace pelmora::registration::test;
using pelmora::test::DbTest;

namespace {

class CatalogueBrowserTest : public DbTest {
protected:
    void SetUp() override
    {
        CatalogueFixture& c = catalogue;
        malee = c.addStaff("MALEE", "MALEE somsri");
        const qint64 retired = c.addStaff("OLD", "Retired", "N");
        icp = c.addMethod("ICP-01", "ICP-OES", std::nullopt);
        lead = c.addItem(
            {.name = "Lead", .price = 300, .methodId = icp, .staffId = malee, .code = "ABC-0001", .description = "Pb"});
        iron = c.addItem({.name = "Iron", .price = 12.5, .methodId = icp, .staffId = malee, .code = "ABX-0002"});
        oldItem = c.addItem(
            {.name = "Arsenic", .price = 50, .methodId = icp, .staffId = malee, .active = "N", .code = "ZZZ-0003"});
        // Tin is active itself and only its analyst is not. Its code shares the ABC prefix with
        // Lead, so a search for "ABC%" that finds Lead alone also proves the analyst filter.
        orphan = c.addItem({.name = "Tin", .price = 40, .methodId = icp, .staffId = retired, .code = "ABC-0004"});
        quoted =
            c.addItem({.name = "Baker's yeast", .price = 80, .methodId = icp, .staffId = malee, .code = "YST-0005"});
        metals = c.addGroup("Metals", 1000, icp, malee, {lead, iron, oldItem, orphan});
        // The group's own analyst is inactive, yet the tree is expected to show Minerals: the
        // analyst filter is for members, not for groups.
        minerals = c.addGroup("Minerals", 500, icp, retired, {iron});
    }

    static QStringList names(const QList<CatalogueTreeGroup>& tree)
    {
        QStringList texts;
        for (const CatalogueTreeGroup& group : tree) {
            QStringList members;
            for (const CatalogueEntry& member : group.members)
                members << member.name;
            // An exclamation mark stands for hasInactiveMember, as in "Metals!(Iron,Lead)".
            texts << group.name + (group.hasInactiveMember ? "!" : "") + "(" + members.join(',') + ")";
        }
        return texts;
    }

    QStringList listed(const CatalogueSearch& search, std::optional<qint64> matrix = std::nullopt)
    {
        pelmora::db::Query q = CatalogueBrowser(db()).itemList(search, matrix);
        QStringList texts;
        // The unit is added only when the row has an MRL, so an item without values in the matrix
        // gives its bare name.
        while (q.next())
            texts << q.text("name") + (q.isNull("mrl") ? QString() : " " + q.text("unit"));
        return texts;
    }

    // Built together with the test object, before SetUp, so the item types its constructor inserts
    // are there for the first addItem.
    CatalogueFixture catalogue{db()};
    qint64 malee = 0, icp = 0, lead = 0, iron = 0, oldItem = 0, orphan = 0, quoted = 0, metals = 0, minerals = 0;
};

TEST_F(CatalogueBrowserTest, TreeShowsActiveMembersWithActiveAnalystsUnderEachOfTheirGroups)
{
    CatalogueBrowser browser(db());
    const QList<CatalogueTreeGroup> tree = browser.groupTree({}, GroupSearchBy::Group);
    EXPECT_EQ(names(tree), QStringList({"Metals!(Iron,Lead)", "Minerals(Iron)"}));
    // Members come sorted by name, which puts Iron at 0 and Lead at 1.
    const CatalogueEntry& first = tree[0].members[1];
    EXPECT_EQ(first.code, "ABC-0001");
    EXPECT_EQ(first.description, "Pb");
    EXPECT_EQ(first.method, "ICP-01-->ICP-OES");
    EXPECT_EQ(first.analyst, "MALEE somsri");
    EXPECT_EQ(first.price, 300);
    EXPECT_EQ(tree[0].members[0].description, "");
}

TEST_F(CatalogueBrowserTest, SearchesAreLikePatternsAsTyped)
{
    CatalogueBrowser browser(db());
    struct Case {
        CatalogueSearch search;
        QStringList items;
    };
    // Without a wildcard the text must equal the whole code, so "ABC" finds nothing. "AB_-000%"
    // fits ABC-0001 and ABX-0002; it also fits Tin's ABC-0004, which its inactive analyst keeps
    // out.
    const QList<Case> cases{
        {{}, {"Baker's yeast", "Iron", "Lead"}},
        {{"ABC%", ""}, {"Lead"}},
        {{"abc%", ""}, {"Lead"}},
        {{"ABC", ""}, {}},
        {{"AB_-000%", ""}, {"Iron", "Lead"}},
        {{"", "Baker's yeast"}, {"Baker's yeast"}},
        {{" ABC% ", " Lead "}, {"Lead"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.search), c.items) << c.search.code.toStdString() << "/" << c.search.name.toStdString();

    // The items here bring their own codes, so the fixture's counter serves the groups alone:
    // LT-GRP0001 for Metals and LT-GRP0002 for Minerals.
    EXPECT_EQ(names(browser.groupTree({"LT-GRP%", "Min%"}, GroupSearchBy::Group)), QStringList{"Minerals(Iron)"});
    // By member: a group is found through any member, active or not.
    EXPECT_EQ(names(browser.groupTree({"ZZZ%", ""}, GroupSearchBy::MemberItem)), QStringList{"Metals!(Iron,Lead)"});
    EXPECT_EQ(names(browser.groupTree({"", "Iron"}, GroupSearchBy::MemberItem)),
              QStringList({"Metals!(Iron,Lead)", "Minerals(Iron)"}));
    EXPECT_TRUE(browser.groupTree({"NONE%", ""}, GroupSearchBy::Group).isEmpty());
}

TEST_F(CatalogueBrowserTest, ItemListCarriesTheValuesOfTheSamplesMatrix)
{
    const qint64 matrix = catalogue.addMatrix("Japan rice");
    const qint64 other = catalogue.addMatrix("EU rice");
    catalogue.addItemValues(matrix, lead, {.mrl = 0.1, .unit = "mg/kg"});
    // Iron has values only in the other matrix. It must still be listed for the first one, but
    // without a unit.
    catalogue.addItemValues(other, iron, {.mrl = 0.2, .unit = "ppm"});
    EXPECT_EQ(listed({}, matrix), QStringList({"Baker's yeast", "Iron", "Lead mg/kg"}));
    EXPECT_EQ(listed({}), QStringList({"Baker's yeast", "Iron", "Lead"}));
}

TEST_F(CatalogueBrowserTest, ActiveIsoMarksByTheirShownName)
{
    catalogue.addIsoMark("TISI", "b", 1);
    catalogue.addIsoMark("ANAB", "c", 2);
    // With order number 0 this mark would be easy to spot in the result if the status were not
    // filtered.
    catalogue.addIsoMark("GONE", "x", 0, "Inactive");
    pelmora::db::Query q = CatalogueBrowser(db()).activeIsoMarks();
    QStringList shown;
    while (q.next())
        shown << q.text("short_name") + "/" + q.text("specify");
    // ANAB comes first despite its higher order number, so the order follows the shown name.
    EXPECT_EQ(shown, QStringList({"ANAB(c)/c", "TISI(b)/b"}));
}

} // namespace
