#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace pelmora::db {
class Database;
}

// Today's date and the numbering year from the database server's clock, so that every client
// agrees whatever its own clock says. Each function that takes the Database reads the clock once
// and hands it to its counterpart that takes the server's current date and time, which does the
// calculation.
namespace pelmora::common {

// Today as a screen date (dd-mm-yyyy).
QString ServerDate(const QDateTime& serverNow);
QString ServerDate(db::Database& db);

// The current year, four digits.
QString ServerYear(db::Database& db);

// The server's current date and time, for binding.
QDateTime ServerDateTimeLiteral(db::Database& db);

// Today moved by whole months as a screen date; a day that the target month lacks becomes its
// last day (31 March moved by -1 gives the last day of February).
QString ServerDateAddMonths(const QDateTime& serverNow, int months);
QString ServerDateAddMonths(db::Database& db, int months);

// Today moved by whole weeks as a screen date.
QString ServerDateAddWeeks(const QDateTime& serverNow, int weeks);
QString ServerDateAddWeeks(db::Database& db, int weeks);

// True when the date's year lies within one year of the current year; an invalid date gives false.
bool IsYearInRange(const QDateTime& serverNow, const QDate& date);
bool IsYearInRange(db::Database& db, const QDate& date);

// The fiscal-year code of now: the fiscal year runs from 1 April to 31 March and the year that
// began on 1 April 2005 has the code 52. The instant 1 April 00:00:00.000 still belongs to the
// year before.
QString FiscalYearCode(const QDateTime& serverNow);
QString FiscalYearCode(db::Database& db);

} // namespace pelmora::common
