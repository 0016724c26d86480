/*
 * Tests the single stored date from which prices take effect, kept in the price_update row with id
 * 1 together with the staff number that wrote it. set() stores a given date and stamp() the
 * server's present time; both must work whether or not the row exists, and both join a transaction
 * that is already open. The last test lets two connections write at once.
 */
#include "workflow/PriceEffectiveDate.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/ConcurrentDatabase.h"
#include "support/TestDatabase.h"

#include <barrier>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace pelmora;

namespace {

class PriceEffectiveDateTest : public test::DbTest {
protected:
    qint64 stampedStaff() { return count("SELECT system_staff FROM price_update WHERE id = 1"); }
};

} // namespace

TEST_F(PriceEffectiveDateTest, ADateSetIsReadBackWithItsUser)
{
    workflow::PriceEffectiveDate date(db());
    EXPECT_EQ(date.read(), std::nullopt) << "the seeded row holds no date";
    date.set(QDate(2016, 1, 5), 7);
    EXPECT_EQ(date.read(), QDate(2016, 1, 5));
    EXPECT_EQ(stampedStaff(), 7);
    EXPECT_EQ(count("SELECT count(*) FROM price_update"), 1);
}

TEST_F(PriceEffectiveDateTest, AStampTakesTheServerClockAndCreatesTheMissingRow)
{
    // Removes the seeded row, so that stamp() has to insert where it would otherwise update.
    db::execute(db(), "DELETE FROM price_update");
    workflow::PriceEffectiveDate date(db());
    date.stamp(3);
    EXPECT_EQ(date.read(), db().serverNow().date());
    EXPECT_EQ(stampedStaff(), 3);
    db::Query time(db(), "SELECT update_date FROM price_update WHERE id = 1");
    EXPECT_TRUE(db::Query::toDateTime(*time.scalar()).isValid()) << "a stamp keeps the time of day";
}

TEST_F(PriceEffectiveDateTest, AStampInsideASaveThatFailsIsUndoneWithIt)
{
    workflow::PriceEffectiveDate date(db());
    date.set(QDate(2015, 3, 1), 1);
    {
        // The block ends without a commit, so the destructor of save rolls back. Both the date and
        // the staff number must return to the values set before it.
        db::Transaction save(db());
        date.stamp(2);
        EXPECT_EQ(date.read(), db().serverNow().date()) << "the save sees its own stamp";
    }
    EXPECT_EQ(date.read(), QDate(2015, 3, 1));
    EXPECT_EQ(stampedStaff(), 1);
}

// The row is deleted first, so both users compete to create it as well as to update it.
TEST_F(PriceEffectiveDateTest, TwoUsersSettingTheDateAtOnceLeaveOneRow)
{
    db::execute(db(), "DELETE FROM price_update");
    test::ConcurrentDatabase shared(database());
    std::barrier start(2);
    std::mutex failuresLock;
    QStringList failures;
    auto user = [&](int staff) {
        const auto connection = shared.connect();
        workflow::PriceEffectiveDate date(*connection);
        // Each thread connects before it waits here, so the time taken to connect does not keep
        // the first calls of set() apart.
        start.arrive_and_wait();
        for (int i = 0; i < 5; ++i) {
            try {
                date.set(QDate(2016, 1, 5 + i), staff);
            } catch (const std::exception& e) {
                // Both threads append to the same list, which needs the lock. The messages are
                // collected and checked after the joins.
                const std::lock_guard guard(failuresLock);
                failures << QString::fromUtf8(e.what());
            }
        }
    };
    std::thread first(user, 1);
    std::thread second(user, 2);
    first.join();
    second.join();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // A count of 1 with a highest id of 1 means that the one row left has the fixed id. The date
    // itself is not checked, since either user may have written last.
    db::Query rows(shared.db(), "SELECT count(*), max(id) FROM price_update");
    rows.exec();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.int64(0), 1);
    EXPECT_EQ(rows.int64(1), 1);
}
