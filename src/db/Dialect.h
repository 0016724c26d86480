#pragma once

#include "db/ConnectionSettings.h"

#include <QMetaType>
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
    // Ends a SELECT that locks the rows it reads until the end of the transaction as a delete of
    // them would (PostgreSQL: FOR UPDATE: a new row that refers to one of them waits for it too);
    // empty on SQLite, where BEGIN IMMEDIATE already holds the write lock of the whole database.
    QString lockRowsForUpdateClause() const;
    // Ends a SELECT that locks the rows it reads until the end of the transaction as an update of
    // their columns other than the key would (PostgreSQL: FOR NO KEY UPDATE, which waits for a
    // FOR UPDATE lock and for another of its own, but a new row that refers to one of them does not
    // wait for it); empty on SQLite, as lockRowsForUpdateClause.
    QString lockRowsForNoKeyUpdateClause() const;
    // A query with the bound value :name that counts the tables of that name in the schema that
    // the connection works in.
    QString tableCountQuery() const;
    // A statement that gathers the planner's statistics of the program's own tables, those of the
    // schema that the connection works in. PostgreSQL's bare ANALYZE also visits the server's own
    // catalogues and warns of each one that only a superuser may analyse; SQLite's covers the
    // file's tables.
    QString analyzeOwnTablesStatement() const;
    // A list of values for "x IN (...)": SQLite takes it as one value, a JSON array, because it
    // prepares a statement of many placeholders slowly (each new name is looked up among those
    // before it); PostgreSQL takes a placeholder per value, and plans the list as a condition on
    // the column's index, where a set of rows would join only after the whole of a wide view.
    bool bindsListAsOneValue() const { return !isPostgres(); }
    // The set of count values bound as placeholder (one value) or each as its listValuePlaceholder:
    // "(...)" for IN and NOT IN, "(NULL)" for none.
    QString listSet(const QString& placeholder, qsizetype count) const;
    static QString listValuePlaceholder(const QString& placeholder, qsizetype index)
    {
        return placeholder + QString::number(index);
    }

    // The direction of an ORDER BY term that places empty values below every value: first in an
    // ascending order, last in a descending one (" DESC", or nothing for ascending, with what the
    // engine needs: SQLite orders NULLs so by itself, PostgreSQL is told). Such a term is sorted
    // whole by the database; a walk through an index orders by whether the value is empty first.
    QString directionEmptyLowest(bool descending) const;
    // An ascending ORDER BY term over a column that orders its values alike on both engines,
    // whatever collation the database was made with: empty values first, texts by the code points
    // of their characters, numbers, dates and times by value. type is the column's type as the
    // driver reports it; PostgreSQL orders a column that the driver reads as text by its text
    // form, which also orders a type without an order of its own (json, point).
    QString orderedAlike(const QString& column, QMetaType type) const;
    // The LIKE operator that ignores case: PostgreSQL's ILIKE; SQLite's LIKE already ignores the
    // case of ASCII letters.
    QString caseInsensitiveLike() const;

    // How a page that walks an index in the list's order and keeps the rows that meet a search is
    // written so that the planner stops after the page. Joined: the rows are joined and the walk
    // limited (SQLite walks the index through the join and stops at the limit). Tested: each row
    // of the walk is tested for a matching row (EXISTS), a shape that PostgreSQL stops after the
    // page whatever its estimates, where a join with low estimates would be sorted whole.
    enum class PageWalk { Joined, Tested };
    PageWalk pageWalk() const { return isPostgres() ? PageWalk::Tested : PageWalk::Joined; }
    // Whether the engine shares one scan of a large table among parallel workers (PostgreSQL): a
    // condition checked within the scan runs in parallel, one checked after a grouping of its
    // rows runs in one process.
    bool scansInParallel() const { return isPostgres(); }

    // Replaces the DDL tokens {{identity}}, {{blob}} and {{now}} of a migration script.
    QString expandDdl(QString script) const;

    // A value as it is bound: dates and times in the stored text forms ('YYYY-MM-DD',
    // 'YYYY-MM-DD HH:MM:SS.SSS'); everything else unchanged.
    QVariant toDb(const QVariant& value) const;

private:
    Engine m_engine;
};

} // namespace pelmora::db
