#pragma once

#include "db/ConnectionSettings.h"
#include "db/Dialect.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace pelmora::db {

// One database connection with its dialect. The program has one (the connection of the session);
// tests open as many as they need. Not copyable; every query and transaction names it.
class Database {
public:
    explicit Database(ConnectionSettings settings);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the connection (SQLite: WAL, foreign keys, busy timeout; PostgreSQL: statement timeout
    // of 600 s). Throws DbError when the database cannot be reached or refuses the log-on.
    void open();
    void close();
    bool isOpen() const;

    const ConnectionSettings& settings() const { return m_settings; }
    Engine engine() const { return m_settings.engine; }
    const Dialect& dialect() const { return m_dialect; }
    QSqlDatabase connection() const;

    // The database server's current local date and time.
    QDateTime serverNow();

    // Transaction nesting, kept by Transaction: 0 when none is open.
    int transactionDepth() const { return m_transactionDepth; }

private:
    friend class Transaction;
    void execRaw(const QString& sql, const char* operation);

    ConnectionSettings m_settings;
    Dialect m_dialect;
    QString m_connectionName;
    int m_transactionDepth = 0;
};

} // namespace pelmora::db
