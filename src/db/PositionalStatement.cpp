/*
 * Prepares one statement on construction, then runs it repeatedly with values bound by position.
 * Preparing and running both ready the connection first, mark it in use during the driver call,
 * and turn a failure into a DbError.
 */
#include "db/PositionalStatement.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QSqlError>

namespace pelmora::db {

PositionalStatement::PositionalStatement(Database& db, QString sql, QString operation)
    : m_db(db), m_query(db.connectionForStatement()), m_sql(std::move(sql)), m_operation(std::move(operation))
{
    useConnection();
    bool ok = false;
    {
        const Database::InUse preparing(m_db);
        ok = m_query.prepare(m_sql);
    }
    // Thrown after the in-use scope has closed.
    if (!ok)
        fail();
}

PositionalStatement::~PositionalStatement()
{
    // PostgreSQL frees a prepared statement with a statement of its own.
    const Database::WatchedCall releasing(m_db);
    // Declared after the watch, so it is destroyed first, while the watch still holds.
    const QSqlQuery released = std::move(m_query);
}

void PositionalStatement::exec()
{
    useConnection();
    bool ok = false;
    {
        const Database::InUse running(m_db);
        ok = m_query.exec();
    }
    if (!ok)
        fail();
}

void PositionalStatement::useConnection()
{
    m_db.refuseWhileBusy();
    m_db.freeConnection(nullptr);
    // Checked last, because freeing the connection may reveal its loss.
    m_db.refuseLostConnection(m_operation, m_sql);
}

void PositionalStatement::fail()
{
    throw DbError(m_operation, m_db.noteFailedStatement(m_query.lastError().text()), m_sql);
}

} // namespace pelmora::db
