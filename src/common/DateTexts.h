#pragma once

#include <QDate>
#include <QString>

// Dates as users type them (dd-mm-yyyy in a "##-##-####" mask) and as they are bound. A typed date
// becomes a QDate that callers bind; it is checked here against the real calendar, never by asking
// the database.
namespace pelmora::common {

// A date as the screens show it: dd-mm-yyyy.
QString ScreenDate(const QDate& date);

// The date typed as dd-mm-yyyy: day in characters 1-2, month in 4-5, year in 7-10; the characters
// between them are not looked at and anything after the tenth is ignored. An empty, partly typed
// or impossible date (31-04-2015, 29-02-2015) gives an invalid QDate.
QDate DateLiteral(const QString& screenDate);

// True for a real calendar date in the years 1753 to 9999, the range the database keeps.
bool IsValidDate(const QDate& date);

// The warning of a date that is not valid: word + " is invalid format date ".
QString InvalidDateText(const QString& word);

// For the services that write a date the window checked: throws db::DbError for the operation, with
// InvalidDateText(word) as its reason, when the date is not valid (IsValidDate).
void RequireValidDate(const QDate& date, const QString& word, const QString& operation);

} // namespace pelmora::common
