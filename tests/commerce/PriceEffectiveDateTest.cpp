/*
 * Exercises reading, setting and stamping of the one price_update row, against the database
 * directly. It covers an explicit date, the server's clock, a table whose row is gone, and a stamp
 * made inside a transaction that is not committed.
 */
#include "commerce/PriceEffectiveDate.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora;

namespace {

class PriceEffectiveDateTest : public test::DbTest {
protected:
    // The query returns the staff id itself, so count serves here to fetch a single number.
    qint64 stampedStaff() { return count("SELECT system_staff FROM price_update WHERE id = 1"); }
};

} // namespace

TEST_F(PriceEffectiveDateTest, ADateSetIsReadBackWithItsUser)
{
    commerce::PriceEffectiveDate date(db());
    EXPECT_EQ(date.read(), std::nullopt) << "the seeded row holds no date";
    date.set(QDate(2016, 1, 5), 7);
    EXPECT_EQ(date.read(), QDate(2016, 1, 5));
    EXPECT_EQ(stampedStaff(), 7);
    EXPECT_EQ(count("SELECT count(*) FROM price_update"), 1);
}

TEST_F(PriceEffectiveDateTest, AStampTakesTheServerClockAndCreatesTheMissingRow)
{
    // With the seeded row gone, an update alone would change nothing; stamp has to insert row 1.
    db::execute(db(), "DELETE FROM price_update");
    commerce::PriceEffectiveDate date(db());
    date.stamp(3);
    EXPECT_EQ(date.read(), db().serverNow().date());
    EXPECT_EQ(stampedStaff(), 3);
    // read() gives a date without a time, so the column is fetched raw.
    db::Query time(db(), "SELECT update_date FROM price_update WHERE id = 1");
    EXPECT_TRUE(db::Query::toDateTime(*time.scalar()).isValid()) << "a stamp keeps the time of day";
}

TEST_F(PriceEffectiveDateTest, AStampInsideASaveThatFailsIsUndoneWithIt)
{
    commerce::PriceEffectiveDate date(db());
    date.set(QDate(2015, 3, 1), 1);
    {
        // Nothing commits this transaction, so leaving the block rolls it back and both the date
        // and the staff id return to their former values.
        db::Transaction save(db());
        date.stamp(2);
        EXPECT_EQ(date.read(), db().serverNow().date()) << "the save sees its own stamp";
    }
    EXPECT_EQ(date.read(), QDate(2015, 3, 1));
    EXPECT_EQ(stampedStaff(), 1);
}
