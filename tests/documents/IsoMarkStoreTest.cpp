/*
 * Checks, against a test database, how ISO bodies are marked on items, how the item searches and
 * the report list read those marks, how the scope history grows, and how the printed listings word
 * their filters. The fixture puts items, bodies and marks in with plain SQL, so what a test starts
 * from does not depend on the store it examines. A store gets its role at construction, and a
 * refused role shows in the return value rather than as an exception. The listing test at the end
 * needs no database.
 */
#include "documents/IsoMarkStore.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "documents/IsoListings.h"
#include "support/InsertedId.h"
#include "support/TestDatabase.h"

#include <QStringList>

using namespace pelmora;
using namespace pelmora::documents;
using pelmora::test::insertedId;

namespace {

// Items of two methods and three bodies; the item "Lead" carries CCCC, the item "Zinc" AAAA.
class IsoMarkStoreTest : public test::DbTest {
protected:
    IsoMarkStoreTest()
    {
        // Code and name together form the text "MET-->Metals" that the method filter takes.
        const qint64 metals =
            insertedId(db(), "INSERT INTO method (code, name, active) VALUES ('MET', 'Metals', 'A') RETURNING id");
        const qint64 water =
            insertedId(db(), "INSERT INTO method (code, name, active) VALUES ('MOI', 'Moisture', 'A') RETURNING id");
        lead = addItem("MET-01", "Lead", metals);
        zinc = addItem("MET-02", "Zinc", metals);
        moisture = addItem("MOI-01", "Moisture O'Brien", water);
        // An item with active 'N' is in no expected list below, not even under the empty filter.
        addItem("OLD-01", "Retired", water, "N");
        // The order numbers 2, 1, 3 differ from the order of insertion, so a list sorted by id
        // alone would read AAAA,BBBB,CCCC and not the expected BBBB,AAAA,CCCC.
        bodyA = addBody("Alpha", "AAAA", 2);
        bodyB = addBody("Beta", "BBBB", 1);
        bodyC = addBody("Gamma", "CCCC", 3);
        mark(lead, bodyC);
        mark(zinc, bodyA);
    }

    qint64 addItem(const QString& code, const QString& name, qint64 method, const QString& active = QStringLiteral("A"))
    {
        // The current time is an SQL expression of the dialect in use, so it is pasted in through
        // %1 and not bound. The other values are bound, which lets the apostrophe in "Moisture
        // O'Brien" through unescaped.
        return insertedId(
            db(),
            QStringLiteral(
                "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, system_staff, system_date)"
                " VALUES (:code, :name, :method, 1, 1, :active, 1, %1) RETURNING id")
                .arg(db().dialect().nowExpression()),
            {{":code", code}, {":name", name}, {":method", method}, {":active", active}});
    }
    qint64 addBody(const QString& name, const QString& shortName, int order)
    {
        // The mark is the first letter of the short name, 'A' for "AAAA", which tells it apart
        // from the short names that the specify column of the view lists.
        return insertedId(
            db(),
            "INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no) VALUES (:n, :s, :m, 'Active', :o) RETURNING id",
            {{":n", name}, {":s", shortName}, {":m", shortName.left(1)}, {":o", order}});
    }
    void mark(qint64 item, qint64 body)
    {
        db::execute(db(), "INSERT INTO iso_item (iso_master_id, item_maintance_id) VALUES (:b, :i)",
                    {{":b", body}, {":i", item}});
    }
    // "code:specify" of every row of a query over view_iso.
    static QStringList rows(db::Query q)
    {
        QStringList found;
        while (q.next())
            found << q.text("code") + ":" + q.text("specify");
        return found;
    }

    // These initialisers run after DbTest is built and before the constructor body, so db() is
    // ready here and the zeros below cannot overwrite the ids that the body stores.
    IsoMarkStore store{db(), pelmora::common::Role::fromStored(QStringLiteral("SSD"))};
    qint64 lead = 0, zinc = 0, moisture = 0, bodyA = 0, bodyB = 0, bodyC = 0;
};

TEST_F(IsoMarkStoreTest, SavingGivesEachTickedItemExactlyTheTickedBodies)
{
    // Lead already carries CCCC. Two items times three bodies must give 6 rows, so the old mark is
    // replaced and not kept beside a new one, which would make 7.
    ASSERT_TRUE(store.save({lead, moisture}, {bodyA, bodyB, bodyC}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM iso_item WHERE item_maintance_id IN (%1, %2)")
                        .arg(lead)
                        .arg(moisture)),
              6);
    EXPECT_EQ(store.bodiesOf(zinc), QList<qint64>{bodyA});
    // The marks read in the bodies' order: order number, then id.
    EXPECT_EQ(rows(store.searchItems({.itemCode = "MET-01"})), QStringList{"MET-01:BBBB,AAAA,CCCC"});

    // A failure in the middle keeps every old mark.
    EXPECT_THROW(store.save({zinc, 999999}, {bodyB}), db::DbError);
    // 999999 is no item, while Zinc is a valid one. Finding only AAAA here shows that the valid
    // part of the list is not saved on its own.
    EXPECT_EQ(store.bodiesOf(zinc), QList<qint64>{bodyA});

    ASSERT_TRUE(store.removeMarks({lead}));
    EXPECT_TRUE(store.bodiesOf(lead).isEmpty());
    EXPECT_EQ(store.bodiesOf(moisture).size(), 3);
}

TEST_F(IsoMarkStoreTest, TheSearchesFilterByListsAndBodies)
{
    // upper is what searchItems must return and lower what markedItems must return for the same
    // filter. The lower list holds marked items only, so "MOI-01:", with nothing after the colon,
    // is never in it. " All", "All" and an empty text filter nothing, the method text is matched
    // without regard to case, and % stands for any run of characters. The short name narrows the
    // upper list alone and the carried bodies the lower one alone: bodyC leaves three items above
    // and only MET-01 below.
    struct Case {
        IsoItemFilter filter;
        QStringList upper;
        QStringList lower;
    };
    const Case cases[] = {
        {{}, {"MET-01:CCCC", "MET-02:AAAA", "MOI-01:"}, {"MET-01:CCCC", "MET-02:AAAA"}},
        {{.method = " All", .itemCode = "All", .itemName = ""},
         {"MET-01:CCCC", "MET-02:AAAA", "MOI-01:"},
         {"MET-01:CCCC", "MET-02:AAAA"}},
        {{.method = "met-->metals"}, {"MET-01:CCCC", "MET-02:AAAA"}, {"MET-01:CCCC", "MET-02:AAAA"}},
        {{.itemCode = "MET-%"}, {"MET-01:CCCC", "MET-02:AAAA"}, {"MET-01:CCCC", "MET-02:AAAA"}},
        {{.itemName = "Moisture O'Brien"}, {"MOI-01:"}, {}},
        {{.itemName = "Lead%"}, {"MET-01:CCCC"}, {"MET-01:CCCC"}},
        {{.bodyShortName = "AAAA"}, {"MET-02:AAAA"}, {"MET-01:CCCC", "MET-02:AAAA"}},
        {{.carriedBodies = {bodyC}}, {"MET-01:CCCC", "MET-02:AAAA", "MOI-01:"}, {"MET-01:CCCC"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows(store.searchItems(c.filter)), c.upper)
            << c.filter.method.toStdString() << c.filter.itemName.toStdString();
        EXPECT_EQ(rows(store.markedItems(c.filter)), c.lower)
            << c.filter.method.toStdString() << c.filter.itemName.toStdString();
    }
    // One of the bodies is enough: Lead carries only CCCC and Zinc only AAAA, yet both are
    // reported.
    EXPECT_EQ(store.reportedItems({.carriedBodies = {bodyA, bodyC}}), (QList<qint64>{lead, zinc}));
    // MOI-01 matches the code but carries no mark, so there is nothing to report.
    EXPECT_TRUE(store.reportedItems({.itemCode = "MOI%"}).isEmpty());
}

TEST_F(IsoMarkStoreTest, TheLabManagerChangesNoMark)
{
    IsoMarkStore asLabManager(db(), pelmora::common::Role::fromStored(QStringLiteral("LM")));
    EXPECT_FALSE(asLabManager.save({moisture}, {bodyA}));
    EXPECT_FALSE(asLabManager.removeMarks({lead}));
    // The 2 are the marks that the constructor put on Lead and Zinc.
    EXPECT_EQ(count("SELECT count(*) FROM iso_item"), 2);
}

TEST_F(IsoMarkStoreTest, TheScopeHistoryGrowsOnlyByAChange)
{
    // Any row left by the set-up of the database would give current() a value, so the history is
    // emptied first.
    db::execute(db(), "DELETE FROM iso_spoce");
    IsoScopeStore scope(db(), pelmora::common::Role::fromStored(QStringLiteral("RC")));
    EXPECT_FALSE(scope.current());
    EXPECT_EQ(scope.save("Out Scope", 1), IsoScopeStore::SaveResult::Saved);
    EXPECT_EQ(scope.current(), "Out Scope");
    EXPECT_EQ(scope.save("Out Scope", 1), IsoScopeStore::SaveResult::Duplicate);
    // "In Scope" differs from the current "Out Scope", so the refusal comes from the role and not
    // from the duplicate check.
    EXPECT_EQ(IsoScopeStore(db(), pelmora::common::Role::fromStored("LM")).save("In Scope", 1),
              IsoScopeStore::SaveResult::NotAllowed);
    EXPECT_EQ(scope.save("In Scope", 1), IsoScopeStore::SaveResult::Saved);
    db::execute(db(),
                "INSERT INTO iso_spoce (scope, create_date, staff_id) VALUES ('Out Scope', CURRENT_TIMESTAMP, 987654)");
    db::Query history = scope.history();
    QStringList listed;
    while (history.next())
        listed << history.text("scope") + "|" + history.text("create_by");
    // A row whose staff member does not exist is not listed; newest first.
    EXPECT_EQ(listed, (QStringList{"In Scope|ADMINISTRATOR", "Out Scope|ADMINISTRATOR"}));
}

TEST(IsoListingsTest, TheListingsNameTheirFilters)
{
    const reporting::BatchDocument all = isoBodyListing({.status = "Active"});
    EXPECT_EQ(all.reportName, "Master\\iso_master.rpt");
    // value(0) yields an empty entry when the list has none, so a lost formula fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(all.formulas.value(0).second.toString(), " Status = Active; ");
    const reporting::BatchDocument some =
        isoBodyListing({.name = "Bur%", .shortName = "BL", .specifyMark = "*", .status = "active"});
    // Each filter adds a piece with a space on either side, hence the double spaces. The status is
    // compared by case: "active" is not "Active" and reads as Inactive.
    EXPECT_EQ(some.formulas.value(0).second.toString(),
              " Iso Name : Bur%;  Short Name : BL;  Specify Mark : *;  Status = Inactive; ");
    const reporting::BatchDocument items =
        isoItemListing({3, 4}, {.method = "MET-->Metals", .itemCode = " All", .itemName = "Lead", .byBodies = true});
    EXPECT_EQ(items.reportName, "Master\\iso_item.rpt");
    // The " All" code adds no piece, and byBodies adds a bare " Iso " without a semicolon.
    EXPECT_EQ(items.formulas.value(0).second.toString(), " Method : MET-->Metals;  Item Name : Lead;  Iso ");
}

} // namespace
