#include "db/DemoData.h"

#include "db/Database.h"
#include "db/Migrations.h"
#include "db/PasswordHash.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::db {

namespace {

const QString kScript = QStringLiteral(":/demo/demo.sql");

// Staff rows that every database has from its first migration: the placeholder and the
// administrator. Anything else is site or demo staff.
const QString kOtherThanSeededStaff = QStringLiteral("id <> 0 AND code <> 'ADMIN'");

} // namespace

void DemoData::load(Database& db)
{
    // One hash for every demo login: hashing is deliberately slow.
    const QString hash = PasswordHash::hash(demoPassword());

    Transaction tx(db);
    Migrations::runScript(db, kScript, QStringLiteral("load demo data"));
    execute(db, QStringLiteral("UPDATE staff SET passwd = :hash WHERE passwd IS NULL AND ") + kOtherThanSeededStaff,
            {{QStringLiteral(":hash"), hash}});
    tx.commit();
}

bool DemoData::isLoaded(Database& db)
{
    Query q(db, QStringLiteral("SELECT count(*) FROM staff WHERE ") + kOtherThanSeededStaff);
    return q.scalar()->toLongLong() > 0;
}

} // namespace pelmora::db
