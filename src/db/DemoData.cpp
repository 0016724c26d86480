#include "db/DemoData.h"

#include "db/Database.h"
#include "db/FiscalYear.h"
#include "db/Migrations.h"
#include "db/PasswordHash.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QDir>
#include <QScopeGuard>
#include <exception>
#include <thread>
#include <vector>

namespace pelmora::db {

namespace {

const QString kFolder = QStringLiteral(":/demo");

// Staff rows that every database has from its first migration: the placeholder and the
// administrator. Anything else is site or demo staff.
const QString kOtherThanSeededStaff = QStringLiteral("id <> 0 AND code <> 'ADMIN'");

// A hash of the demo password for each of count logins, each with its own salt. Hashing is slow
// on purpose (and takes 64 MB each), so a few are made at once.
std::vector<QString> demoPasswordHashes(qsizetype count)
{
    std::vector<QString> hashes(static_cast<size_t>(count));
    const qsizetype threads = qMin<qsizetype>(count, 4);
    std::vector<std::exception_ptr> failures(static_cast<size_t>(threads));
    std::vector<std::thread> workers;
    for (qsizetype t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            try {
                for (qsizetype i = t; i < count; i += threads)
                    hashes[size_t(i)] = PasswordHash::hash(DemoData::demoPassword());
            } catch (...) {
                failures[size_t(t)] = std::current_exception();
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return hashes;
}

} // namespace

void DemoData::load(Database& db)
{
    // Numbers of the demo rows (batch numbers, sample IDs) belong to the fiscal year of today.
    const QHash<QString, QString> tokens = {
        {QStringLiteral("{{year_code}}"), QString::number(fiscalYearCode(db.serverNow().date()))},
    };

    Transaction tx(db);
    // Every script of the demo folder, in name order: master data first, then the work of the
    // screens that came later, each in a file of its own.
    const QStringList scripts = QDir(kFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : scripts)
        Migrations::runScript(db, kFolder + QLatin1Char('/') + name, QStringLiteral("load demo data %1").arg(name),
                              tokens);
    // Each login its own salt: one shared hash would tell that the logins share a password.
    QList<qint64> logins;
    Query staff(db, QStringLiteral("SELECT id FROM staff WHERE passwd IS NULL AND ") + kOtherThanSeededStaff);
    staff.exec();
    while (staff.next())
        logins << staff.int64(0);
    const std::vector<QString> hashes = demoPasswordHashes(logins.size());
    for (qsizetype i = 0; i < logins.size(); ++i)
        execute(db, QStringLiteral("UPDATE staff SET passwd = :hash WHERE id = :id"),
                {{QStringLiteral(":hash"), hashes[size_t(i)]}, {QStringLiteral(":id"), logins[i]}});
    tx.commit();
}

bool DemoData::loadIfMissing(Database& db, const std::function<void(Database&)>& alsoLoad)
{
    if (isLoaded(db))
        return false;
    // Hashing a password for every demo login takes seconds; clients starting meanwhile wait.
    db.setLockWait(Database::kLongLockWaitMs);
    const auto restoreLockWait = qScopeGuard([&db] { db.setLockWait(Database::kLockWaitMs); });
    Transaction tx(db);
    tx.lockSeries(QStringLiteral("pelmora demo data"));
    // Asked again under the lock: another client may have loaded them while this one waited.
    const bool loading = !isLoaded(db);
    if (loading) {
        load(db);
        if (alsoLoad)
            alsoLoad(db);
    }
    tx.commit();
    return loading;
}

bool DemoData::isLoaded(Database& db)
{
    Query q(db, QStringLiteral("SELECT count(*) FROM staff WHERE ") + kOtherThanSeededStaff);
    return q.scalar()->toLongLong() > 0;
}

} // namespace pelmora::db
