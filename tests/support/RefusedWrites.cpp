/*
 * Simulates failing writes with a BEFORE trigger that raises an error, in the form each database
 * needs. The names are put into the SQL as text, since identifiers cannot be bound.
 */
#include "support/RefusedWrites.h"

#include "db/Dialect.h"
#include "db/Query.h"

namespace pelmora::test {

void refuseWrites(db::Database& db, const QString& kind, const QString& table)
{
    if (db.dialect().isPostgres()) {
        db::Query(db, QStringLiteral("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger LANGUAGE plpgsql"
                                     " AS 'BEGIN RAISE EXCEPTION ''write refused''; END'"))
            .exec();
        // The trigger is named after the table alone, so a table holds one refusal at a time,
        // whatever its kind.
        db::Query(
            db, QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_write()")
                    .arg(table, kind))
            .exec();
    } else {
        db::Query(db, QStringLiteral(
                          "CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'write refused'); END")
                          .arg(table, kind))
            .exec();
    }
}

void dropRefusal(db::Database& db, const QString& table)
{
    // PostgreSQL needs the table named to drop a trigger; the shared function stays.
    db::execute(db, QStringLiteral("DROP TRIGGER refuse_%1").arg(table)
                        + (db.dialect().isPostgres() ? QStringLiteral(" ON ") + table : QString()));
}

} // namespace pelmora::test
