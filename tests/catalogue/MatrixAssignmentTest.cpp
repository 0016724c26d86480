/*
 * Checks which items and group members are assigned to a matrix, which candidates are still
 * offered for it, and how matrices are searched. An assignment has two parts, items held alone and
 * pairs of group and member, and each part has its own table. Saving replaces the rows that the
 * tree could show and leaves those hidden by inactive items, so reading, editing and saving do not
 * lose them. The last test leaves the fixture aside and lets two threads, each with its own
 * connection, save different trees to one matrix.
 */
#include "CatalogueRows.h"
#include "catalogue/MatrixAssignmentStore.h"
#include "db/DbError.h"
#include "db/Migrations.h"

#include <QTemporaryDir>
#include <thread>

using namespace pelmora::catalogue;

namespace pelmora::test {

namespace {

// A matrix with items Lead, Zinc, Tin and the groups Metals (Lead, Zinc) and Heavy (Tin).
class MatrixAssignmentTest : public CatalogueRows {
protected:
    // The order of these saves fixes the codes: Lead 0001, Zinc 0003, Tin 0005, and the groups
    // LT-GRP0001 and LT-GRP0002. The candidate test spells them out, so another save in between
    // would change its expected texts.
    MatrixAssignmentTest()
    {
        lead = savedItem(item("Lead", chemId));
        zinc = savedItem(item("Zinc", chemId));
        tin = savedItem(item("Tin", chemId));
        metals = savedGroup(group("Metals", {lead, zinc}));
        heavy = savedGroup(group("Heavy", {tin}));
        rice = db::insertReturningId(db(), "matrix",
                                     {{"code", "RICE"},
                                      {"name", "Rice"},
                                      {"status", "A"},
                                      {"system_staff", 1},
                                      {"system_date", db().serverNow()}});
    }
    // Each call makes a new store, so what one call leaves for the next has to come from the
    // database.
    MatrixAssignmentStore store() { return MatrixAssignmentStore(db(), userId); }
    // Gives the stored rows in a fixed order, single items first and then group members, each as a
    // short text. Tests compare the whole list, so a surplus row shows as well as a missing one.
    QStringList rowsOf(qint64 matrix)
    {
        QStringList found;
        db::Query items(db(), "SELECT item_id FROM matrix_item_individual WHERE matrix_id = :m ORDER BY item_id");
        items.bind(":m", matrix).exec();
        while (items.next())
            found << QStringLiteral("i%1").arg(items.int64(0));
        db::Query members(
            db(),
            "SELECT group_item_id, item_id FROM matrix_item_group WHERE matrix_id = :m ORDER BY group_item_id, item_id");
        members.bind(":m", matrix).exec();
        while (members.next())
            found << QStringLiteral("d%1-%2").arg(members.int64(0)).arg(members.int64(1));
        return found;
    }
    QString i(qint64 id) const { return QStringLiteral("i%1").arg(id); }
    QString d(qint64 group, qint64 id) const { return QStringLiteral("d%1-%2").arg(group).arg(id); }
    void deactivate(const char* table, qint64 id)
    {
        db::execute(db(), QStringLiteral("UPDATE %1 SET active = 'N' WHERE id = :id").arg(table), {{":id", id}});
    }

    // The expected lists rely on ids rising in the order of saving, lead before zinc and metals
    // before heavy.
    qint64 lead = 0, zinc = 0, tin = 0, metals = 0, heavy = 0, rice = 0;
};

} // namespace

TEST_F(MatrixAssignmentTest, SaveWritesWhatTheTreeHoldsAndKeepsTheRowsItCannotShow)
{
    // Metals is given with Lead only, although Zinc is a member too. A tree may hold part of a
    // group, and only the pairs it names are written.
    ASSERT_TRUE(store().save(rice, {{lead, zinc}, {{metals, lead}, {heavy, tin}}}));
    EXPECT_EQ(rowsOf(rice), QStringList({i(lead), i(zinc), d(metals, lead), d(heavy, tin)}))
        << "an item alone and in a group: both tables";
    EXPECT_EQ(count("SELECT count(*) FROM matrix_item_individual WHERE system_staff = " + QString::number(userId)), 2);

    // With Zinc and Tin inactive, two of the four rows drop out of what stored returns: Zinc alone
    // and the group Heavy. Metals still appears because Lead is active.
    deactivate("item_maintance", zinc);
    deactivate("item_maintance", tin); // Heavy: every member inactive
    const MatrixContent shown = store().stored(rice);
    EXPECT_EQ(shown.items, QList<MemberEntry>({{lead, "Lead CHEM01-0001"}}));
    ASSERT_EQ(shown.groups.size(), 1) << "a group without an active member is not shown";
    EXPECT_EQ(shown.groups.at(0).group.itemId, metals);

    // A tree read now lacks Zinc and Heavy without the user having taken them out. Save must not
    // read their absence as a removal, or editing a matrix would quietly lose assignments.
    ASSERT_TRUE(store().save(rice, {}));
    EXPECT_EQ(rowsOf(rice), QStringList({i(zinc), d(heavy, tin)}))
        << "an empty tree removes only the rows it could show";
    // Unlike saving an empty tree, remove also takes the rows that are not shown.
    store().remove(rice);
    EXPECT_TRUE(rowsOf(rice).isEmpty());
    EXPECT_EQ(rows("matrix", "id", rice), 1) << "the matrix stays";
    // No matrix has this id, and save has to answer with false.
    EXPECT_FALSE(store().save(rice + 100, {{lead}, {}})) << "a matrix deleted meanwhile";
}

TEST_F(MatrixAssignmentTest, CandidatesLeaveOutWhatTheMatrixTreeHolds)
{
    const auto texts = [](const MatrixContent& content) {
        QStringList found;
        for (const MemberEntry& item : content.items)
            found << item.text;
        for (const MatrixGroup& group : content.groups) {
            found << group.group.text;
            for (const MemberEntry& member : group.members)
                found << "  " + member.text;
        }
        return found;
    };
    // Lead is held alone and Zinc as a member of Metals. Each holding hides only its own kind:
    // Zinc is still offered as a single item, and Lead still as a member of Metals.
    const MatrixAssignment held{{lead}, {{metals, zinc}}};
    struct Case {
        const char* name;
        CandidateKind kind;
        const char* code;
        const char* itemName;
        QStringList expected;
    };
    // The code is a pattern for the method, and an empty or blank text sets no limit. The name
    // means different things by kind: for Group it is the group's, so M% finds Metals, while for
    // ItemInGroup it is the member's, so T% finds Tin and lists Heavy above it.
    const Case cases[] = {
        {"items but the held one", CandidateKind::Item, "", "", {"Tin CHEM01-0005", "Zinc CHEM01-0003"}},
        {"method code pattern", CandidateKind::Item, "PES%", "  ", {"Tin CHEM01-0005", "Zinc CHEM01-0003"}},
        {"no method matches", CandidateKind::Item, "XYZ%", "", {}},
        {"name pattern as typed", CandidateKind::Item, "", "T%", {"Tin CHEM01-0005"}},
        {"apostrophe", CandidateKind::Item, "", "O'%", {}},
        {"groups, held member left out",
         CandidateKind::Group,
         "",
         "",
         {"Heavy LT-GRP0002", "  Tin CHEM01-0005", "Metals LT-GRP0001", "  Lead CHEM01-0001"}},
        {"groups by name", CandidateKind::Group, "", "M%", {"Metals LT-GRP0001", "  Lead CHEM01-0001"}},
        {"members by name", CandidateKind::ItemInGroup, "", "T%", {"Heavy LT-GRP0002", "  Tin CHEM01-0005"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(store().candidates(c.kind, c.code, c.itemName, held)), c.expected) << c.name;
}

TEST_F(MatrixAssignmentTest, MatricesAreSearchedByTrimmedPatternsOfEveryStatus)
{
    // The second matrix has another status, so the search has to return both and show each status
    // as a word.
    db::insertReturningId(db(), "matrix",
                          {{"code", "FRUIT"},
                           {"name", "Fruit"},
                           {"status", "N"},
                           {"system_staff", 1},
                           {"system_date", db().serverNow()}});
    QStringList found;
    // The blank before % has to be trimmed; kept, it would ask for codes that begin with a blank
    // and find neither matrix.
    for (db::Query q = store().search(" %", ""); q.next();)
        found << q.text("code") + ' ' + q.text("status");
    EXPECT_EQ(found, QStringList({"FRUIT Inactive", "RICE Active"}));
    db::Query exact = store().search("RI", " ");
    EXPECT_FALSE(exact.next()) << "no wildcard added";
}

// Two users save one matrix at the same moment: one save's rows remain, none twice.
TEST(MatrixAssignmentConcurrency, TwoConnectionsSavingOneMatrixEndWithOneSavesRows)
{
    // Declared before the connections, so that it is destroyed after them and the folder is
    // removed only when the database file is no longer in use.
    QTemporaryDir folder;
    std::unique_ptr<TestDatabase> server;
    db::ConnectionSettings settings;
    // Both users need a connection of their own to the same database. For SQLite that is a file,
    // which gets its tables from the migrations here; otherwise the test database gives the
    // settings, and server keeps it alive until the test ends.
    if (engineUnderTest() == db::Engine::Sqlite) {
        settings.engine = db::Engine::Sqlite;
        settings.sqlitePath = folder.filePath("matrix.sqlite");
        db::Database setup(settings);
        setup.open();
        db::Migrations::apply(setup);
    } else {
        server = std::make_unique<TestDatabase>();
        settings = server->settings();
    }
    QList<qint64> items;
    qint64 matrix = 0;
    {
        // The setup connection lives only in this block, so it is gone before the two users start.
        db::Database setup(settings);
        setup.open();
        const qint64 method = db::insertReturningId(
            setup, "method", {{"code", "M"}, {"name", "M"}, {"short_name", "M"}, {"active", "A"}});
        for (int n = 0; n < 6; ++n)
            items << db::insertReturningId(setup, "item_maintance",
                                           {{"code", QStringLiteral("I%1").arg(n)},
                                            {"name", QStringLiteral("Item %1").arg(n)},
                                            {"method_id", method},
                                            {"staff_id", 1},
                                            {"item_type_id", 1},
                                            {"active", "A"},
                                            {"system_staff", 1},
                                            {"system_date", setup.serverNow()}});
        matrix = db::insertReturningId(setup, "matrix",
                                       {{"code", "RICE"},
                                        {"name", "Rice"},
                                        {"status", "A"},
                                        {"system_staff", 1},
                                        {"system_date", setup.serverNow()}});
    }
    // The trees share items[2] and differ otherwise. If the rows of two saves were mixed, that
    // item could be stored twice, or six items could remain instead of three or four.
    const MatrixAssignment first{{items[0], items[1], items[2]}, {}};
    const MatrixAssignment second{{items[2], items[3], items[4], items[5]}, {}};
    QString failure;
    auto user = [&](const MatrixAssignment& tree) {
        // An exception that leaves a thread function ends the whole program through
        // std::terminate, so a database error has to be caught inside the thread.
        try {
            db::Database connection(settings);
            connection.open();
            MatrixAssignmentStore store(connection, 1);
            // Repeating the save makes it likelier that the two users overlap; a single save could
            // be over before the other thread starts.
            for (int round = 0; round < 8; ++round)
                store.save(matrix, tree);
        } catch (const db::DbError& error) {
            failure = error.logText();
        }
    };
    std::thread a(user, first);
    std::thread b(user, second);
    a.join();
    b.join();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    // A new connection sees only what the two users have committed.
    db::Database check(settings);
    check.open();
    db::Query q(check, "SELECT item_id FROM matrix_item_individual WHERE matrix_id = :m");
    q.bind(":m", matrix).exec();
    QSet<qint64> stored;
    // The set drops duplicates and the counter does not: items[2] stored twice beside two others
    // would give 4 rows against 3 ids.
    int rows = 0;
    while (q.next()) {
        stored.insert(q.int64(0));
        ++rows;
    }
    EXPECT_EQ(rows, stored.size()) << "no row twice";
    // Either user may come last, so both trees are valid results, while a mixture of the two
    // equals neither.
    EXPECT_TRUE(stored == first.items || stored == second.items);
}

} // namespace pelmora::test
