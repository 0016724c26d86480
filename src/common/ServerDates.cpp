/*
 * Derives screen dates, the year and the fiscal-year code from the database server's clock. The
 * overloads that take a Database read the clock and pass the value on; those that take serverNow
 * are pure calculation and can be tried with any fixed time. Each Database call is a separate
 * reading, so code that needs several values to agree across midnight should read once and use the
 * serverNow forms.
 */
#include "common/ServerDates.h"

#include "common/DateTexts.h"
#include "db/Database.h"

namespace pelmora::common {

namespace {

// These two belong together: they anchor the numbering, and changing one alone shifts every
// fiscal-year code.
constexpr int FirstFiscalCode = 52;
constexpr int FirstFiscalYear = 2005;

} // namespace

QString ServerDate(const QDateTime& serverNow)
{
    return ScreenDate(serverNow.date());
}

QString ServerDate(db::Database& db)
{
    return ServerDate(db.serverNow());
}

QString ServerYear(db::Database& db)
{
    return QString::number(db.serverNow().date().year());
}

QDateTime ServerDateTimeLiteral(db::Database& db)
{
    return db.serverNow();
}

QString ServerDateAddMonths(const QDateTime& serverNow, int months)
{
    return ScreenDate(serverNow.date().addMonths(months));
}

QString ServerDateAddMonths(db::Database& db, int months)
{
    return ServerDateAddMonths(db.serverNow(), months);
}

QString ServerDateAddWeeks(const QDateTime& serverNow, int weeks)
{
    // Widened to 64 bits before the multiplication, so a large week count cannot overflow int.
    return ScreenDate(serverNow.date().addDays(qint64(weeks) * 7));
}

QString ServerDateAddWeeks(db::Database& db, int weeks)
{
    return ServerDateAddWeeks(db.serverNow(), weeks);
}

bool IsYearInRange(const QDateTime& serverNow, const QDate& date)
{
    if (!date.isValid())
        return false;
    // Compares year numbers, not a span of twelve months: on 31 December 2015, 1 January 2014
    // still passes and 1 January 2017 does not.
    return qAbs(date.year() - serverNow.date().year()) <= 1;
}

bool IsYearInRange(db::Database& db, const QDate& date)
{
    return IsYearInRange(db.serverNow(), date);
}

QString FiscalYearCode(const QDateTime& serverNow)
{
    // Compared as calendar date and clock time, so that no time-zone rule can move the boundary.
    const QDate today = serverNow.date();
    const QDate fiscalStart(today.year(), 4, 1);
    // On 1 April itself the clock time decides, and it must be strictly later than midnight.
    const bool afterStart = today > fiscalStart || (today == fiscalStart && serverNow.time() > QTime(0, 0));
    const int startYear = afterStart ? today.year() : today.year() - 1;
    // On 31 March 2015 the start year is 2014, giving 52 + 9 = 61; on 2 April 2015 it is 2015,
    // giving 62.
    return QString::number(FirstFiscalCode + (startYear - FirstFiscalYear));
}

QString FiscalYearCode(db::Database& db)
{
    return FiscalYearCode(db.serverNow());
}

} // namespace pelmora::common
