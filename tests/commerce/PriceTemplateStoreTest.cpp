/*
 * Runs the price template store against a test database and checks how it lists, loads and deletes
 * templates. The constructor of the test class stores one template, PL001, with three rows: a
 * single item, a group and one member of that group. Tests add further templates when they need
 * them. The fixture and the store share one database, so the store reads exactly what the fixture
 * inserted, and a delete is judged by both its result and the rows left behind.
 */
#include "commerce/PriceTemplateStore.h"
#include "PriceListFixture.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/RefusedWrites.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::commerce;

namespace {

class PriceTemplateStoreTest : public test::DbTest {
protected:
    PriceTemplateStoreTest() : fixture(db()), store(db())
    {
        const qint64 metals = fixture.addCategory(QStringLiteral("Metals"));
        lead = fixture.addItem(QStringLiteral("PB-01"), QStringLiteral("Lead"), metals, 1234.5);
        arsenic = fixture.addItem(QStringLiteral("AS-01"), QStringLiteral("Arsenic"), metals);
        heavy = fixture.addGroup(QStringLiteral("LT-GRP0001"), QStringLiteral("Heavy metals"), std::nullopt,
                                 QStringLiteral("Y"), {lead, arsenic});
        creator = fixture.addStaff(QStringLiteral("RC07"), QStringLiteral("Creator Seven"));
        other = fixture.addStaff(QStringLiteral("RC08"), QStringLiteral("Other Eight"));
        templateId = fixture.addTemplate(QStringLiteral("PL001"), creator, QStringLiteral("N"));
        fixture.addItemRow(templateId, lead, QStringLiteral("per lot"));
        const qint64 groupRow = fixture.addGroupRow(templateId, heavy);
        // The group holds lead and arsenic, but the template gets a member row for arsenic alone.
        // A load that took the members from the catalogue instead of the template would give four
        // rows, not three.
        fixture.addMemberRow(templateId, groupRow, heavy, arsenic);
    }
    qint64 rowsOfTemplate(qint64 id)
    {
        // One arg() call fills both places of %1. PL001 counts 3 here: its item, its group and the
        // group's member.
        return count(QStringLiteral("SELECT (SELECT count(*) FROM price_group WHERE template_id = %1)"
                                    " + (SELECT count(*) FROM price_detail WHERE template_id = %1)")
                         .arg(id));
    }

    test::PriceListFixture fixture;
    PriceTemplateStore store;
    qint64 lead = 0, arsenic = 0, heavy = 0, creator = 0, other = 0, templateId = 0;
};

} // namespace

TEST_F(PriceTemplateStoreTest, TheListShowsTheLastChangerElseTheCreatorActiveFirst)
{
    // PL000 has the lowest code but is inactive, so its place at the end of the list shows that
    // the status sorts before the code.
    fixture.addTemplate(QStringLiteral("PL000"), creator, QStringLiteral("Y"), QStringLiteral("N"));
    const qint64 changed = fixture.addTemplate(QStringLiteral("PL002"), creator);
    // Only PL002 gets a changer. The other two have none and must fall back to the creator's name
    // in update_s.
    db::execute(
        db(),
        QStringLiteral(
            "UPDATE price_template SET update_staff = :other, update_date = '2016-01-05 10:00:00' WHERE id = :id"),
        {{":other", other}, {":id", changed}});
    db::Query q = store.listQuery(false);
    QStringList rows;
    while (q.next())
        rows << QStringList{q.text("code"), q.text("default_f"), q.text("status"), q.text("update_s")}.join('|');
    EXPECT_EQ(rows, (QStringList{"PL001|Temp|Active|Creator Seven", "PL002|Default|Active|Other Eight",
                                 "PL000|Default|Inactive|Creator Seven"}));
    // With true the inactive PL000 drops out, which leaves PL001 and PL002.
    db::Query active = store.listQuery(true);
    int activeRows = 0;
    while (active.next())
        ++activeRows;
    EXPECT_EQ(activeRows, 2);
}

TEST_F(PriceTemplateStoreTest, TheRowsLoadInLoadOrderWithTheirCatalogueTexts)
{
    const QList<PriceRow> rows = store.loadRows(templateId);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).key(), QStringLiteral("i-%1").arg(lead));
    EXPECT_EQ(rows.at(0).note, QStringLiteral("per lot"));
    EXPECT_EQ(rows.at(0).price, 1234.5);
    EXPECT_EQ(rows.at(1).key(), QStringLiteral("g-%1").arg(heavy));
    EXPECT_EQ(rows.at(1).category, QStringLiteral("N/A"));
    // With group 3 and item 2 the key would be "gd3d-2". It names the group as well as the item,
    // unlike the "i-" key of a single item.
    EXPECT_EQ(rows.at(2).key(), QStringLiteral("gd%1d-%2").arg(heavy).arg(arsenic));
    EXPECT_EQ(rows.at(2).groupName, QStringLiteral("Heavy metals"));
    // Arsenic itself is filed under Metals, so "N/A" can only come from the group, which was added
    // without a category.
    EXPECT_EQ(rows.at(2).category, QStringLiteral("N/A")) << "a member takes its group's category";
}

TEST_F(PriceTemplateStoreTest, DeleteIsForTheCreatorAndSystemSupport)
{
    struct Case {
        const char* name;
        PriceListUser user;
        TemplateWrite expected;
    };
    const QList<Case> cases{
        {"another user, whatever the screen showed",
         {other, pelmora::common::Role::fromStored(QStringLiteral("RC"))},
         TemplateWrite::ChangedByOthers},
        {"the creator", {creator, pelmora::common::Role::fromStored(QStringLiteral("RC"))}, TemplateWrite::Done},
        {"system support", {other, pelmora::common::Role::fromStored(QStringLiteral("SSD"))}, TemplateWrite::Done},
    };
    for (const Case& c : cases) {
        // The loop variable is a reference into the list, so the pointer difference is the case's
        // index. The codes become PL005, PL006 and PL007, clear of the PL001 from the constructor.
        const qint64 id = fixture.addTemplate(
            QStringLiteral("PL%1").arg(int(&c - cases.data()) + 5, 3, 10, QLatin1Char('0')), creator);
        fixture.addItemRow(id, lead);
        EXPECT_EQ(store.remove(id, c.user), c.expected) << c.name;
        // A refused delete must leave the template and its one item row; a finished one must leave
        // neither.
        const bool kept = c.expected != TemplateWrite::Done;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM price_template WHERE id = %1").arg(id)), kept ? 1 : 0)
            << c.name;
        EXPECT_EQ(rowsOfTemplate(id), kept ? 1 : 0) << c.name;
    }
}

TEST_F(PriceTemplateStoreTest, AFailedDeleteKeepsTheTemplateWhole)
{
    // The refusal covers the template's own row but not its detail rows. All three of those must
    // still be there afterwards, so a partly done delete has to be undone.
    test::refuseWrites(db(), QStringLiteral("DELETE"), QStringLiteral("price_template"));
    EXPECT_THROW(store.remove(templateId, {creator, pelmora::common::Role::fromStored(QStringLiteral("RC"))}),
                 db::DbError);
    EXPECT_EQ(rowsOfTemplate(templateId), 3);
    test::dropRefusal(db(), QStringLiteral("price_template"));
    // The same call succeeds once the refusal is lifted, so the failed attempt left nothing behind
    // that blocks a later delete.
    EXPECT_EQ(store.remove(templateId, {creator, pelmora::common::Role::fromStored(QStringLiteral("RC"))}),
              TemplateWrite::Done);
    EXPECT_EQ(rowsOfTemplate(templateId), 0);
}
