#pragma once

#include <QDate>
#include <QString>

namespace pelmora::db {

// The numbering year of a date: the fiscal year runs from 1 April to 31 March, and the one that
// began on 1 April 2005 has the code 52. A date on or after 1 April of its year Y gives
// 52 + (Y - 2005), a date before it 52 + (Y - 1 - 2005): 31-03-2016 gives 62, 01-04-2016 gives 63.
// Computed from the date alone (the date a screen shows or a job was received), never from a clock.
int fiscalYearCode(const QDate& date);

// The two characters that numbers of the date's fiscal year begin with ("62"). Throws DbError,
// naming the series, for a date whose code has no two-character form (before 1 April 1963 or
// after 31 March 2053).
QString fiscalYearPart(const QDate& date, const QString& seriesName);

} // namespace pelmora::db
