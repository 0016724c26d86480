/*
 * Checks how typed text becomes a date, how dates move by months and weeks, where the fiscal year
 * code turns, and whose clock the server dates follow. The first tests work on fixed moments built
 * by at(), so their results do not depend on the day they run. The last one reads the database's
 * clock and compares it with the program's, by one route for PostgreSQL and another for the
 * embedded database.
 */
#include "common/DateTexts.h"
#include "common/ServerDates.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora::common;

namespace {

// The hour defaults to noon, so a case that names only a day stays well clear of midnight, where
// the date and the fiscal year turn.
QDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

} // namespace

TEST(DateTexts, TypedDatesAreCheckedAgainstTheCalendar)
{
    struct Case {
        QString typed;
        bool valid;
    };
    // Both ends of the accepted range are here: 01-01-1753 passes and the day before it fails. A
    // half-filled input mask counts as no date, and a year needs four digits, while slashes pass
    // as well as dashes.
    const std::vector<Case> cases = {
        {"17-06-2015", true},  {"29-02-2016", true},  {"29-02-2015", false}, {"31-02-2015", false},
        {"31-04-2015", false}, {"01-13-2015", false}, {"00-01-2015", false}, {"1_-06-2015", false},
        {"__-__-____", false}, {"", false},           {"--", false},         {"01-01-1753", true},
        {"31-12-1752", false}, {"31-12-9999", true},  {"17-06-15", false},   {"17/06/2015", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidDate(DateLiteral(c.typed)), c.valid) << c.typed.toStdString();
}

TEST(DateTexts, ConversionsOfTypedDates)
{
    EXPECT_EQ(DateLiteral("17-06-2015"), QDate(2015, 6, 17));
    EXPECT_EQ(DateLiteral("17-06-2015 trailing"), QDate(2015, 6, 17));
    EXPECT_FALSE(DateLiteral("").isValid());
    EXPECT_EQ(ScreenDate(QDate(2015, 6, 7)), "07-06-2015");
}

TEST(ServerDates, MovesByMonthsAndWeeksClampingToMonthEnd)
{
    struct Case {
        QDateTime now;
        int months;
        QString expected;
    };
    // The day is clamped once, in the target month: 31 May less two months is 31 March, whereas
    // stepping through April would give the 30th.
    const std::vector<Case> monthCases = {
        {at(2015, 3, 31), 0, "31-03-2015"},  {at(2015, 3, 31), -1, "28-02-2015"}, {at(2016, 3, 31), -1, "29-02-2016"},
        {at(2015, 5, 31), -2, "31-03-2015"}, {at(2015, 1, 15), -2, "15-11-2014"}, {at(2015, 8, 31), 1, "30-09-2015"},
    };
    for (const Case& c : monthCases)
        EXPECT_EQ(ServerDateAddMonths(c.now, c.months), c.expected)
            << c.now.toString().toStdString() << " " << c.months;
    EXPECT_EQ(ServerDateAddMonths(at(2015, 6, 17), 0), ServerDate(at(2015, 6, 17)));

    EXPECT_EQ(ServerDateAddWeeks(at(2015, 1, 10), -2), "27-12-2014");
    EXPECT_EQ(ServerDateAddWeeks(at(2015, 6, 17), 1), "24-06-2015");
}

TEST(ServerDates, FiscalYearTurnsJustAfterTheFirstOfApril)
{
    struct Case {
        QDateTime now;
        QString code;
    };
    // In these cases the code is the year in which the fiscal year began less 1953: 1 March 2005
    // belongs to the year begun in 2004 and gives 51. Midnight of 1 April itself still counts to
    // the old year; one millisecond later the new one begins.
    const std::vector<Case> cases = {
        {at(2016, 3, 31, 23, 59), "62"},
        {at(2016, 3, 31, 23, 59, 59, 999), "62"},
        {at(2016, 4, 1, 0, 0, 0, 0), "62"},
        {at(2016, 4, 1, 0, 0, 0, 1), "63"},
        {at(2016, 4, 1, 0, 0, 1), "63"},
        {at(2016, 1, 1, 0, 0), "62"},
        {at(2015, 4, 1, 8, 0), "62"},
        {at(2005, 4, 2), "52"},
        {at(2005, 3, 1), "51"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FiscalYearCode(c.now), c.code) << c.now.toString(Qt::ISODateWithMs).toStdString();
}

TEST(ServerDates, YearInRangeIsTheCurrentYearAndOneEitherSide)
{
    // Only the years are compared, so the whole of 2014 to 2016 passes whatever the day in June.
    const QDateTime now = at(2015, 6, 17);
    EXPECT_FALSE(IsYearInRange(now, QDate(2013, 12, 31)));
    EXPECT_TRUE(IsYearInRange(now, QDate(2014, 1, 1)));
    EXPECT_TRUE(IsYearInRange(now, QDate(2015, 6, 17)));
    EXPECT_TRUE(IsYearInRange(now, QDate(2016, 12, 31)));
    EXPECT_FALSE(IsYearInRange(now, QDate(2017, 1, 1)));
    EXPECT_FALSE(IsYearInRange(now, DateLiteral("__-__-____")));
}

class ServerClock : public pelmora::test::DbTest {};

// The server dates are the database's, not the client's: a PostgreSQL session in a time zone 14
// hours ahead of UTC and one 12 hours behind read dates 26 hours apart; the embedded SQLite
// database keeps the program's local time.
TEST_F(ServerClock, DatesComeFromTheDatabaseClock)
{
    if (!isPostgres()) {
        // A second of slack on either side leaves room for a server time with coarser fractions
        // than the client's.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QDateTime serverNow = db().serverNow();
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        EXPECT_LE(before, serverNow);
        EXPECT_LE(serverNow, after);
        EXPECT_EQ(ServerDate(db()), ScreenDate(serverNow.date()));
        return;
    }
    struct ZoneCase {
        const char* zone;
        int hoursFromUtc;
    };
    // Zone names of this kind carry the inverted POSIX sign, so "GMT-14" lies ahead of UTC. As the
    // two zones are more than a day apart, their dates always differ and the client's own date
    // cannot satisfy both rounds.
    for (const ZoneCase c : {ZoneCase{"Etc/GMT-14", 14}, ZoneCase{"Etc/GMT+12", -12}}) {
        SCOPED_TRACE(c.zone);
        // SET takes no bound parameters in PostgreSQL, so the zone name is written into the
        // statement.
        pelmora::db::Query(db(), QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(c.zone))).exec();
        const QDateTime there = QDateTime::currentDateTimeUtc().addSecs(c.hoursFromUtc * 3600);
        // Rebuilding the value from its date and time drops the UTC mark, so wall clocks are
        // compared and not instants.
        EXPECT_LE(qAbs(db().serverNow().secsTo(QDateTime(there.date(), there.time()))), 5);
        EXPECT_EQ(ServerDate(db()), ScreenDate(there.date()));
        EXPECT_EQ(ServerYear(db()), QString::number(there.date().year()));
        EXPECT_LE(qAbs(ServerDateTimeLiteral(db()).secsTo(QDateTime(there.date(), there.time()))), 5);
    }
}
