#include "db/Transaction.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/DriverTransaction.h"
#include "db/Query.h"

#include <QDebug>
#include <QScopeGuard>

namespace pelmora::db {

namespace {

QString savepointName(int level)
{
    return QStringLiteral("sp_level_%1").arg(level);
}

} // namespace

Transaction::Transaction(Database& db) : m_db(db), m_level(db.m_transactionDepth + 1)
{
    if (m_level == 1) {
        m_db.reconnectIfLost();
        m_db.beginOutermost();
    } else {
        // On SQLite a savepoint outside a transaction would begin one of its own, past the writers'
        // turns, and its release would commit it.
        m_db.refuseWhileBusy();
        m_db.refuseInLostTransaction("open savepoint", {});
        m_db.execRaw(QStringLiteral("SAVEPOINT ") + savepointName(m_level), "open savepoint");
    }
    m_db.m_transactionDepth = m_level;
    m_open = true;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        rollback();
    } catch (const DbError& e) {
        qWarning().noquote() << "rollback failed:" << e.logText();
    }
}

void Transaction::commit()
{
    if (!m_open)
        throw DbError(QStringLiteral("commit transaction"), QStringLiteral("the transaction is no longer open"));
    if (m_db.m_transactionDepth != m_level)
        throw DbError(QStringLiteral("commit transaction"), QStringLiteral("an inner transaction is still open"));
    if (isLost()) {
        const DbError lost = m_db.transactionLost(m_level == 1 ? "commit transaction" : "release savepoint");
        rollback();
        throw lost;
    }
    m_open = false;
    m_db.m_transactionDepth = m_level - 1;
    const auto turnOver = qScopeGuard([this] {
        if (m_level == 1)
            m_db.leaveWriters();
    });
    try {
        if (m_level == 1)
            m_db.commitOutermost();
        else
            m_db.execRaw(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_level), "release savepoint");
    } catch (...) {
        // A COMMIT that the database refused may leave its transaction open (SQLite's): it is
        // rolled back, so that the connection is usable again. (A connection opened again to ask
        // how an unanswered COMMIT ended holds none.)
        if (m_level == 1 && isOpenTransaction(m_db.driverTransaction())) {
            m_db.settingsRolledBack();
            try {
                m_db.execRaw(QStringLiteral("ROLLBACK"), "roll back transaction");
            } catch (const DbError&) {
            }
        }
        throw;
    }
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_db.m_transactionDepth = m_level - 1;
    m_db.settingsRolledBack();
    const auto turnOver = qScopeGuard([this] {
        if (m_level == 1)
            m_db.leaveWriters();
    });
    if (m_db.driverTransaction() == DriverTransaction::Outside)
        return; // the database rolled it back already
    if (m_level == 1)
        m_db.execRaw(QStringLiteral("ROLLBACK"), "roll back transaction");
    else {
        m_db.execRaw(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(m_level), "roll back to savepoint");
        m_db.execRaw(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_level), "release savepoint");
        // A failure inside the savepoint no longer holds the transaction that it belongs to.
        m_db.m_transactionLoss.clear();
    }
}

bool Transaction::isLost() const
{
    return m_open && m_db.transactionIsLost();
}

void Transaction::lockSeries(const QString& seriesKey)
{
    if (!m_db.dialect().isPostgres())
        return;
    // Named in full: --init-db takes a lock before it knows that the schema holds no object of
    // others, such as a pg_advisory_xact_lock(integer) that would match better than the catalogue's.
    Query q(m_db, QStringLiteral("SELECT pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext(CAST(:key AS "
                                 "pg_catalog.text)))"));
    q.bind(QStringLiteral(":key"), seriesKey).exec();
}

} // namespace pelmora::db
