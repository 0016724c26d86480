/*
 * Leaves the whole version comparison to the WHERE clause, so the mere presence of a row is the
 * answer.
 */
#include "workflow/VersionGate.h"

#include "db/Query.h"

namespace pelmora::workflow {

bool VersionGate::passes(db::Database& db, const QString& programVersion)
{
    db::Query q(db,
                QStringLiteral("SELECT id FROM company_version WHERE id = 1 AND (pelmora = '' OR pelmora = :version)"));
    q.bind(QStringLiteral(":version"), programVersion).exec();
    return q.next();
}

} // namespace pelmora::workflow
