#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace pelmora::db {

class Database;

// A statement prepared once and run again and again with new values, bound by their position as
// the driver takes them, for loads of rows that a program generates itself (datagen::BulkInsert):
// no value is looked at by its column as a Query's are. Its preparing, each run and its release are
// watched as every call that waits for the server is (Database::InUse). Runs inside the caller's
// transaction.
class PositionalStatement {
public:
    // Prepares the statement; throws DbError naming the operation when the database refuses it.
    PositionalStatement(Database& db, QString sql, QString operation);
    ~PositionalStatement();
    PositionalStatement(const PositionalStatement&) = delete;
    PositionalStatement& operator=(const PositionalStatement&) = delete;

    void bind(int position, const QVariant& value) { m_query.bindValue(position, value); }
    // Runs it with the values bound; throws DbError naming the operation.
    void exec();

private:
    // Before a call into the driver: the connection free for it, and found lost where it is.
    void useConnection();
    void fail();

    Database& m_db;
    QSqlQuery m_query;
    QString m_sql;
    QString m_operation;
};

} // namespace pelmora::db
