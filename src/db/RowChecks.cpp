/*
 * Answers both checks with a single-value query whose table name is checked and whose values are
 * bound.
 */
#include "db/RowChecks.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"
#include "db/SqlIdentifier.h"

namespace pelmora::db {

bool rowExists(Database& db, const QString& table, const SqlConditions& conditions)
{
    // The CASE gives 1 or 0 on either engine, so the result is compared as a number and not as an
    // engine's own boolean.
    Query q(db, QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM ") + checkedIdentifier(table)
                    + conditions.whereText() + QStringLiteral(") THEN 1 ELSE 0 END"));
    conditions.bindTo(q);
    return q.scalar().value_or(QVariant(0)).toInt() == 1;
}

bool lockRowById(Database& db, const QString& table, qint64 id)
{
    Query q(db, QStringLiteral("SELECT id FROM ") + checkedIdentifier(table) + QStringLiteral(" WHERE id = :id")
                    + db.dialect().lockRowsForUpdateClause());
    // No row gives no value, so a missing id returns false.
    return q.bind(QStringLiteral(":id"), id).scalar().has_value();
}

} // namespace pelmora::db
