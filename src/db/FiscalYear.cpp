/*
 * Derives the two-digit year code of a number series from a date, for fiscal years that start on 1
 * April.
 */
#include "db/FiscalYear.h"

#include "db/DbError.h"

namespace pelmora::db {

namespace {

constexpr int kFirstCode = 52;
constexpr int kFirstYear = 2005;

} // namespace

int fiscalYearCode(const QDate& date)
{
    // 31 March 2026 still counts to 2025 and gives 52 + 20 = 72; 1 April 2026 gives 73.
    const int startYear = date >= QDate(date.year(), 4, 1) ? date.year() : date.year() - 1;
    return kFirstCode + (startYear - kFirstYear);
}

QString fiscalYearPart(const QDate& date, const QString& seriesName)
{
    if (!date.isValid())
        throw DbError(QStringLiteral("hand out a number of the series %1").arg(seriesName),
                      QStringLiteral("no valid date was given for its year code"));
    const int code = fiscalYearCode(date);
    // Codes 10 to 99 stand for the fiscal years 1963 to 2052, so the part is two digits wide.
    if (code < 10 || code > 99)
        throw DbError(QStringLiteral("hand out a number of the series %1").arg(seriesName),
                      QStringLiteral("the date %1 lies in the fiscal year %2, which has no two-digit year code")
                          .arg(date.toString(Qt::ISODate))
                          .arg(code));
    return QString::number(code);
}

} // namespace pelmora::db
