/*
 * Makes the table and the statement with which tests keep an engine busy long enough to cancel it.
 */
#include "SlowStatement.h"

#include "db/Query.h"

namespace pelmora::test {

void createSlowRows(db::Database& db)
{
    db::execute(db, "CREATE TABLE slow_rows (n INTEGER)");
    db::execute(
        db,
        "INSERT INTO slow_rows (n) WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000) SELECT n FROM c");
}

QString slowCount(const db::Database& db)
{
    // Other than on Postgres the time comes from counting: :seconds = 2 recurses up to 6,000,000,
    // without reading slow_rows.
    return db.dialect().isPostgres()
               ? QStringLiteral("SELECT count(*) FROM slow_rows, (SELECT pg_sleep(:seconds)) s")
               : QStringLiteral(
                   "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < :seconds * 3000000)"
                   " SELECT count(*) FROM c");
}

} // namespace pelmora::test
