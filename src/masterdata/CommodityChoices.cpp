/*
 * Reads the id and text pairs that fill the choice boxes of the master-data screens. The public
 * functions differ in their SQL and share one helper that runs the query, so a new list must
 * select the id first and the text second.
 */
#include "masterdata/CommodityChoices.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QDateTime>

namespace pelmora::masterdata {

namespace {

// The blank entry first, then the rows of the query as (id, text).
workflow::MasterChoices choices(db::Query& q, QVariant blankId)
{
    workflow::MasterChoices entries{{std::move(blankId), QStringLiteral("")}};
    q.exec();
    while (q.next())
        entries.append({q.value(0), q.text(1)});
    return entries;
}

} // namespace

workflow::MasterChoices activeCommodityChoices(db::Database& db)
{
    db::Query q(
        db, QStringLiteral("SELECT id, bkk_code || ' ' || name FROM commodity WHERE active = 'A' ORDER BY bkk_code"));
    return choices(q, QVariant());
}

workflow::MasterChoices unitChoices(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT id, name FROM unit ORDER BY name"));
    return choices(q, QVariant());
}

workflow::MasterChoices expiringCommodityChoices(db::Database& db)
{
    db::Query q(
        db, QStringLiteral(
                "SELECT id, bkk_code || ' ' || name FROM commodity WHERE expiration_date < :before ORDER BY bkk_code"));
    // The bound is exclusive, and addMonths() falls back to the last day of a shorter month. With
    // a server date of 31 January 2024 it is 29 February: an expiry on 28 February is listed, one
    // on 29 February is not. Rows without an expiry date do not match.
    q.bind(QStringLiteral(":before"), db.serverNow().date().addMonths(1));
    return choices(q, QVariant());
}

workflow::MasterChoices inactiveCommodityChoices(db::Database& db)
{
    db::Query q(
        db, QStringLiteral("SELECT id, bkk_code || ' ' || name FROM commodity WHERE active = 'N' ORDER BY bkk_code"));
    return choices(q, QVariant());
}

} // namespace pelmora::masterdata
