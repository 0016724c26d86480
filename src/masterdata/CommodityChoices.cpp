#include "masterdata/CommodityChoices.h"

#include "db/Query.h"

namespace pelmora::masterdata {

QList<std::pair<qint64, QString>> activeCommodityChoices(db::Database& db)
{
    QList<std::pair<qint64, QString>> choices{{0, QStringLiteral("")}};
    db::Query q(db, QStringLiteral("SELECT id, bkk_code || ' ' || name FROM commodity WHERE active = 'A' ORDER BY bkk_code"));
    q.exec();
    while (q.next())
        choices.append({q.int64(0), q.text(1)});
    return choices;
}

} // namespace pelmora::masterdata
