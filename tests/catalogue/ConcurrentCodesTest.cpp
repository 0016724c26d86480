/*
 * Checks that two catalogue windows saving at once do not share a code or mix up ids. A database
 * with one method and one category is prepared first, then two threads run the same rounds, each
 * over its own connection, and write ids, codes and any failure into their own CatalogueUser.
 * After both threads are joined the test counts the distinct codes, then reads the rows back by id
 * over a fresh connection.
 */
#include "catalogue/GroupStore.h"
#include "catalogue/ItemStore.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/InsertReturningId.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace pelmora;

namespace {

struct Catalogue {
    qint64 methodId = 0;
    qint64 categoryId = 0;
};

// One catalogue window on its own connection: saves new items of one category and new groups.
struct CatalogueUser {
    // Item and group ids alternate: round i puts the item at 2 * i and the group at 2 * i + 1, and
    // the final check relies on that order.
    QList<qint64> ids;
    QStringList codes;
    QString failure;

    void run(const db::ConnectionSettings& settings, const Catalogue& catalogue, const QString& who, int rounds)
    {
        // An exception that leaves a thread's function ends the whole process, so a database error
        // is turned into text here and asserted on after the join.
        try {
            db::Database connection(settings);
            connection.open();
            catalogue::ItemStore items(connection, {pelmora::common::Role::fromStored(QStringLiteral("RC")), 1});
            catalogue::GroupStore groups(connection, {pelmora::common::Role::fromStored(QStringLiteral("RC")), 1});
            for (int i = 0; i < rounds; ++i) {
                catalogue::ItemRecord item;
                item.name = who + QString::number(i);
                item.price = QStringLiteral("10");
                item.method.id = catalogue.methodId;
                item.staff.id = 1;
                item.itemType.id = catalogue.categoryId;
                const catalogue::CatalogueSaveOutcome savedItem = items.save(item, std::nullopt);
                catalogue::GroupRecord group;
                group.name = who + QString::number(i);
                group.price = QStringLiteral("10");
                group.method.id = catalogue.methodId;
                group.members = {savedItem.id};
                const catalogue::CatalogueSaveOutcome savedGroup = groups.save(group, std::nullopt);
                for (const catalogue::CatalogueSaveOutcome& outcome : {savedItem, savedGroup}) {
                    if (outcome.result != catalogue::CatalogueSaveOutcome::Result::Saved)
                        failure = QStringLiteral("refused ") + who;
                    ids << outcome.id;
                    codes << outcome.code;
                }
            }
        } catch (const db::DbError& error) {
            failure = error.logText();
        }
    }
};

// Two users save new items of one category and new groups at the same moment: the code series
// lock serialises them, so every code is handed out once and each user keeps the ids of their own
// rows.
TEST(ConcurrentCodesTest, TwoConnectionsSavingNewItemsAndGroupsGetDistinctCodesAndTheirOwnIds)
{
    QTemporaryDir folder;
    // Declared out here because the server database has to outlast the branch that creates it,
    // down to the last connection below.
    std::unique_ptr<test::TestDatabase> server;
    db::ConnectionSettings settings;
    if (test::engineUnderTest() == db::Engine::Sqlite) {
        settings.engine = db::Engine::Sqlite;
        // A file, since two connections to an in-memory SQLite database would ordinarily see two
        // separate databases. folder is declared before the connections, so it is removed after
        // they are gone.
        settings.sqlitePath = folder.filePath("codes.sqlite");
        db::Database setup(settings);
        setup.open();
        db::Migrations::apply(setup);
    } else {
        server = std::make_unique<test::TestDatabase>();
        settings = server->settings();
    }
    Catalogue catalogue;
    {
        db::Database setup(settings);
        setup.open();
        catalogue.methodId = db::insertReturningId(
            setup, "method", {{"code", "PES01"}, {"name", "Pesticides"}, {"short_name", "P"}, {"active", "A"}});
        catalogue.categoryId = db::insertReturningId(setup, "item_type", {{"code", "CHEM01"}, {"name", "Chemistry"}});
    }

    constexpr int kRounds = 10;
    CatalogueUser first;
    CatalogueUser second;
    std::thread a([&] { first.run(settings, catalogue, QStringLiteral("first "), kRounds); });
    std::thread b([&] { second.run(settings, catalogue, QStringLiteral("second "), kRounds); });
    // The users are plain objects without a lock, so their fields may be read only once both
    // threads have ended.
    a.join();
    b.join();

    ASSERT_TRUE(first.failure.isEmpty()) << first.failure.toStdString();
    ASSERT_TRUE(second.failure.isEmpty()) << second.failure.toStdString();
    const QStringList codes = first.codes + second.codes;
    // Two users, ten rounds, one item and one group in a round: 40 codes, and a duplicate would
    // make the set smaller.
    EXPECT_EQ(QSet<QString>(codes.cbegin(), codes.cend()).size(), 4 * kRounds) << codes.join(' ').toStdString();
    EXPECT_TRUE(codes.contains("CHEM01-0039") && codes.contains("LT-GRP0020"));

    db::Database check(settings);
    check.open();
    for (const auto& [user, name] :
         {std::pair{&first, QStringLiteral("first ")}, std::pair{&second, QStringLiteral("second ")}}) {
        for (int i = 0; i < kRounds; ++i) {
            db::Query item(check, "SELECT name FROM item_maintance WHERE id = :id");
            // The stored name tells whose row it is: if second were handed an id belonging to
            // first, the name read back would start with "first" and the comparison would fail.
            EXPECT_EQ(item.bind(":id", user->ids.at(2 * i)).scalar()->toString(), name + QString::number(i));
            db::Query group(check, "SELECT name FROM group_item_maintance WHERE id = :id");
            EXPECT_EQ(group.bind(":id", user->ids.at(2 * i + 1)).scalar()->toString(), name + QString::number(i));
        }
    }
}

} // namespace
