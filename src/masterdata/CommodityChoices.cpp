#include "masterdata/CommodityChoices.h"

#include "db/Query.h"

namespace pelmora::masterdata {

workflow::MasterChoices activeCommodityChoices(db::Database& db)
{
    workflow::MasterChoices choices{{qint64(0), QStringLiteral("")}};
    db::Query q(db, QStringLiteral("SELECT id, bkk_code || ' ' || name FROM commodity WHERE active = 'A' ORDER BY bkk_code"));
    q.exec();
    while (q.next())
        choices.append({q.value(0), q.text(1)});
    return choices;
}

} // namespace pelmora::masterdata
