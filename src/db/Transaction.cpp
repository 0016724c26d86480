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

DbError lostTransaction(const char* operation)
{
    return DbError(
        QString::fromLatin1(operation),
        QStringLiteral("the database rolled the transaction back after an error: nothing of it was written"));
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
        if (engineHasNoTransaction(m_db))
            throw lostTransaction("open savepoint");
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
        rollback();
        throw lostTransaction(m_level == 1 ? "commit transaction" : "release savepoint");
    }
    m_open = false;
    m_db.m_transactionDepth = m_level - 1;
    const auto turnOver = qScopeGuard([this] {
        if (m_level == 1)
            m_db.leaveWriters();
    });
    try {
        if (m_level == 1)
            m_db.execRaw(QStringLiteral("COMMIT"), "commit transaction");
        else
            m_db.execRaw(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_level), "release savepoint");
    } catch (...) {
        // A failed COMMIT leaves nothing applied; make sure the connection is usable again.
        if (m_level == 1) {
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
    if (engineHasNoTransaction(m_db))
        return; // the database rolled it back already
    if (m_level == 1)
        m_db.execRaw(QStringLiteral("ROLLBACK"), "roll back transaction");
    else {
        m_db.execRaw(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(m_level), "roll back to savepoint");
        m_db.execRaw(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_level), "release savepoint");
    }
}

bool Transaction::isLost() const
{
    return m_open && engineHasNoTransaction(m_db);
}

bool Transaction::engineHasNoTransaction(Database& db)
{
    db.refuseWhileBusy();
    return DriverTransactionOf(db.handle()) == DriverTransaction::Outside;
}

void Transaction::lockSeries(const QString& seriesKey)
{
    if (!m_db.dialect().isPostgres())
        return;
    Query q(m_db, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:key))"));
    q.bind(QStringLiteral(":key"), seriesKey).exec();
}

} // namespace pelmora::db
