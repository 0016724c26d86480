/*
 * Hands out quotation numbers from a series counted per fiscal year, inside the caller's
 * transaction.
 */
#include "commerce/QuotationNumbers.h"

#include "db/FiscalYear.h"
#include "db/NumberSeries.h"

namespace pelmora::commerce {

namespace {

const db::NumberSeries& quotationNumbers()
{
    static const db::NumberSeries series(
        QStringLiteral("quotation number"), 5,
        QStringLiteral("SELECT qt_no FROM quotation WHERE qt_no >= :low AND qt_no <= :high"
                       " ORDER BY qt_no DESC LIMIT 1"));
    return series;
}

} // namespace

QString NextQuotationNo(db::Transaction& writing, const QDate& quotationDate)
{
    // The year part is both the key of the series and, with a slash, the prefix of the number.
    const QString yy = db::fiscalYearPart(quotationDate, quotationNumbers().name());
    return quotationNumbers()
        .allocate(writing, {.key = yy, .prefix = yy + QStringLiteral("/"), .values = {}}, 1)
        .text(0);
}

} // namespace pelmora::commerce
