/*
 * Hands out the next item or group code by drawing one number from a number series inside the
 * caller's transaction. An item code first needs its category's code, read through the same
 * transaction, to form the prefix; a group code has a fixed one.
 */
#include "catalogue/CatalogueCodes.h"

#include "db/DbError.h"
#include "db/NumberSeries.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::catalogue {

namespace {

// The query of groupCodes repeats this text and its length of 6, so they must change together.
const QString kGroupPrefix = QStringLiteral("LT-GRP");
constexpr int kItemPrefixLength = 6;

} // namespace

const db::NumberSeries& itemCodes()
{
    // Built on first use and then shared; the final 2 is the step between numbers.
    static const db::NumberSeries series = db::NumberSeries::codes(
        QStringLiteral("item code"), 4,
        QStringLiteral(
            "SELECT code FROM item_maintance WHERE item_type_id = :type OR substr(code, 1, :length) = :prefix"),
        2);
    return series;
}

QString NextItemCode(db::Transaction& writing, qint64 itemTypeId)
{
    db::Query type(writing.database(), QStringLiteral("SELECT code FROM item_type WHERE id = :id"));
    const std::optional<QVariant> code = type.bind(QStringLiteral(":id"), itemTypeId).scalar();
    if (!code)
        throw db::DbError(QStringLiteral("hand out an item code"),
                          QStringLiteral("the item category %1 no longer exists").arg(itemTypeId));
    // "ABCDEFGH" gives "ABCDEF-", while a short "AB" gives "AB-". The query therefore gets the
    // prefix's real length, 7 or 3, instead of a constant.
    const QString prefix = code->toString().trimmed().left(kItemPrefixLength) + QLatin1Char('-');
    const db::NumberSeries::Scope scope{prefix,
                                        prefix,
                                        {{QStringLiteral(":type"), itemTypeId},
                                         {QStringLiteral(":length"), prefix.size()},
                                         {QStringLiteral(":prefix"), prefix}}};
    return itemCodes().allocate(writing, scope, 1).text(0);
}

const db::NumberSeries& groupCodes()
{
    static const db::NumberSeries series = db::NumberSeries::codes(
        QStringLiteral("group code"), 4,
        QStringLiteral("SELECT code FROM group_item_maintance WHERE substr(code, 1, 6) = 'LT-GRP'"));
    return series;
}

QString NextGroupCode(db::Transaction& writing)
{
    return groupCodes().allocate(writing, {kGroupPrefix, kGroupPrefix, {}}, 1).text(0);
}

} // namespace pelmora::catalogue
