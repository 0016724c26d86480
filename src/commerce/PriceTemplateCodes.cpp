/*
 * Hands out the codes of new price templates through two number series, one for default and one
 * for temporary templates. Each series finds the highest code in use with its own statement,
 * inside the caller's writing transaction.
 */
#include "commerce/PriceTemplateCodes.h"

#include "db/NumberSeries.h"

namespace pelmora::commerce {

namespace {

const QString kDefaultPrefix = QStringLiteral("PL");

// The digits after "PL" of every code, temporary ones included (they carry their base's digits).
const db::NumberSeries& defaultTemplateCodes()
{
    // Only the first five characters are compared, so "PL003-0001" counts as 003. The maximum of
    // texts is the highest number because the digits have a fixed width.
    static const db::NumberSeries series(
        QStringLiteral("price template"), 3,
        QStringLiteral(
            "SELECT 'PL' || max(substr(code, 3, 3)) FROM price_template WHERE substr(code, 1, 5) BETWEEN :low AND :high"));
    return series;
}

const db::NumberSeries& temporaryTemplateCodes()
{
    static const db::NumberSeries series(
        QStringLiteral("temporary price template"), 4,
        QStringLiteral(
            "SELECT code FROM price_template WHERE code >= :low AND code <= :high ORDER BY code DESC LIMIT 1"));
    return series;
}

} // namespace

QString NextDefaultTemplateCode(db::Transaction& writing)
{
    return defaultTemplateCodes()
        .allocate(writing, {.key = kDefaultPrefix, .prefix = kDefaultPrefix, .values = {}}, 1)
        .text(0);
}

QString NextTemporaryTemplateCode(db::Transaction& writing, const QString& baseCode)
{
    // A copy of a temporary template stays with the same base: "PL003-0002" gives the prefix
    // "PL003-", just as "PL003" does.
    const QString prefix = baseCode.left(5) + QStringLiteral("-");
    return temporaryTemplateCodes()
        .allocate(writing, {.key = baseCode.left(5), .prefix = prefix, .values = {}}, 1)
        .text(0);
}

} // namespace pelmora::commerce
