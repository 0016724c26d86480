/*
 * Two independent statements on master data, one that updates and one that reads, each run at once
 * on the connection passed in.
 */
#include "workflow/MasterDataLookups.h"

#include "db/Database.h"
#include "db/Query.h"

namespace pelmora::workflow {

qint64 ExpireCommodities(db::Database& db)
{
    // A NULL expiration date makes the comparison unknown, so such a commodity stays active.
    db::Query q(db, QStringLiteral("UPDATE commodity SET active = 'N' WHERE active = 'A' AND expiration_date < %1")
                        .arg(db.dialect().nowExpression()));
    return q.exec().rowsAffected();
}

QString StaffName(db::Database& db, qint64 staffId)
{
    db::Query q(db, QStringLiteral("SELECT name FROM staff WHERE id = :id"));
    q.bind(QStringLiteral(":id"), staffId).exec();
    if (!q.next() || q.isNull(0))
        return QStringLiteral("-");
    return q.text(0);
}

} // namespace pelmora::workflow
