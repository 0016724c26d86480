#include "db/DemoData.h"

#include "db/Database.h"
#include "db/FiscalYear.h"
#include "db/Migrations.h"
#include "db/PasswordHash.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QDir>

namespace pelmora::db {

namespace {

const QString kFolder = QStringLiteral(":/demo");

// Staff rows that every database has from its first migration: the placeholder and the
// administrator. Anything else is site or demo staff.
const QString kOtherThanSeededStaff = QStringLiteral("id <> 0 AND code <> 'ADMIN'");

} // namespace

void DemoData::load(Database& db)
{
    // One hash for every demo login: hashing is deliberately slow.
    const QString hash = PasswordHash::hash(demoPassword());

    // Numbers of the demo rows (batch numbers, sample IDs) belong to the fiscal year of today.
    const QHash<QString, QString> tokens = {
        {QStringLiteral("{{year_code}}"), QString::number(fiscalYearCode(db.serverNow().date()))},
    };

    Transaction tx(db);
    // Every script of the demo folder, in name order: master data first, then the work of the
    // screens that came later, each in a file of its own.
    const QStringList scripts = QDir(kFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : scripts)
        Migrations::runScript(db, kFolder + QLatin1Char('/') + name, QStringLiteral("load demo data %1").arg(name), tokens);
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
