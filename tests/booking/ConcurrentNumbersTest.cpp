#include "booking/BookingStore.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace pelmora;

namespace {

// One booking window on its own connection: reserves a batch number and a sample ID at a time.
struct Booker {
    QStringList numbers;
    int refused = 0;
    QString failure;

    void run(const db::ConnectionSettings& settings, int rounds)
    {
        try {
            db::Database connection(settings);
            connection.open();
            booking::BookingStore store(connection);
            for (int i = 0; i < rounds; ++i) {
                for (const booking::Reservation& reservation :
                     {store.reserveBatchNumbers("L", QDate(2016, 1, 28), 1, 1),
                      store.reserveSampleIds("L", QDate(2016, 1, 28), 2, std::nullopt, 1)}) {
                    if (reservation.outcome == booking::ReservationOutcome::AlreadyExisted)
                        ++refused;
                    numbers << reservation.numbers;
                }
            }
        } catch (const db::DbError& error) {
            failure = error.logText();
        }
    }
};

// Two users book from the same series at the same moment, each on a connection of their own: the
// series lock serialises them, so no number is handed out twice and no insert meets a duplicate.
TEST(ConcurrentNumbersTest, TwoConnectionsNeverReceiveTheSameNumber)
{
    // SQLite: a database file, so that the two connections lock it as two programs would.
    QTemporaryDir folder;
    std::unique_ptr<test::TestDatabase> server;
    db::ConnectionSettings settings;
    if (test::engineUnderTest() == db::Engine::Sqlite) {
        settings.engine = db::Engine::Sqlite;
        settings.sqlitePath = folder.filePath("numbers.sqlite");
        db::Database setup(settings);
        setup.open();
        db::Migrations::apply(setup);
    } else {
        server = std::make_unique<test::TestDatabase>();
        settings = server->settings();
    }

    constexpr int kRounds = 15;
    Booker first;
    Booker second;
    std::thread a([&] { first.run(settings, kRounds); });
    std::thread b([&] { second.run(settings, kRounds); });
    a.join();
    b.join();

    ASSERT_TRUE(first.failure.isEmpty()) << first.failure.toStdString();
    ASSERT_TRUE(second.failure.isEmpty()) << second.failure.toStdString();
    EXPECT_EQ(first.refused + second.refused, 0);
    const QStringList all = first.numbers + second.numbers;
    EXPECT_EQ(all.size(), 2 * kRounds * 3);
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), all.size()) << all.join(' ').toStdString();
    EXPECT_TRUE(all.contains("62/00030") && all.contains("62-00060")) << "the numbers are consecutive";

    db::Database check(settings);
    check.open();
    db::Query groups(check, "SELECT count(DISTINCT group_no) FROM booking WHERE group_no IS NOT NULL");
    EXPECT_EQ(groups.scalar()->toInt(), 2 * kRounds);
}

} // namespace
