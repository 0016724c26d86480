#pragma once

#include "db/ConnectionSettings.h"

#include <QString>
#include <QVariant>

namespace pelmora::db {

// Everything that differs between SQLite and PostgreSQL lives here; every other statement of the
// program is written once in the SQL that both engines share.
class Dialect {
public:
    explicit Dialect(Engine engine) : m_engine(engine) {}

    Engine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == Engine::Postgres; }

    // SQL expression for the server's current local date and time (the one clock of the system).
    QString nowExpression() const;
    // Column definition of an identity primary key named id.
    QString identityColumn() const;
    // Column type for picture bytes.
    QString blobType() const;

    // Statement that begins a top-level write transaction.
    QString beginStatement() const;
    // Ends a SELECT that locks the rows it reads until the end of the transaction (PostgreSQL);
    // empty on SQLite, where BEGIN IMMEDIATE already holds the write lock of the whole database.
    QString lockRowsClause() const;
    // A query with the bound value :name that counts the tables of that name in the schema that
    // the connection works in.
    QString tableCountQuery() const;
    // A list of values for "x IN (...)": SQLite takes it as one value, a JSON array, because it
    // prepares a statement of many placeholders slowly (each new name is looked up among those
    // before it); PostgreSQL takes a placeholder per value, and plans the list as a condition on
    // the column's index, where a set of rows would join only after the whole of a wide view.
    bool bindsListAsOneValue() const { return !isPostgres(); }
    // The set of count values bound as placeholder (one value) or each as its listValuePlaceholder:
    // "(...)" for IN and NOT IN, "(NULL)" for none.
    QString listSet(const QString& placeholder, qsizetype count) const;
    static QString listValuePlaceholder(const QString& placeholder, qsizetype index) { return placeholder + QString::number(index); }

    // Replaces the DDL tokens {{identity}}, {{blob}} and {{now}} of a migration script.
    QString expandDdl(QString script) const;

    // A value as it is bound: dates and times in the stored text forms ('YYYY-MM-DD',
    // 'YYYY-MM-DD HH:MM:SS.SSS'); everything else unchanged.
    QVariant toDb(const QVariant& value) const;

private:
    Engine m_engine;
};

} // namespace pelmora::db
